#pragma once
// The chores mode's day: the day counter, the phase, today's plan of work minigames and how many of
// them have been started, how often each minigame has been played, and which minigame comes next.
// Everything is saved as it changes, so a restart resumes the day where it was left. The chores-mode
// controller drives it; it has no per-frame behaviour.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/day_lists_data.h"
#include "data/minigame_definition.h"
#include "data/need_resource_data.h"
#include "platform/events/static_event.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

namespace Velmora {

// Saved as its integer value, so never renumber.
enum class DayPhase : int32_t { Start = 0, Middle = 1, End = 2, NewDay = 3 };

const char* DayPhaseName(DayPhase phase);

struct MinigamePlayCount {
    std::string minigameUUID;
    int32_t playCount = 0;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("minigameUUID", minigameUUID);
        f("playCount", playCount);
    }
};

struct SaveableMinigamePlayInfo {
    std::vector<MinigamePlayCount> minigamePlayCounts;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("minigamePlayCounts", minigamePlayCounts);
    }
};

using DayEvent = Platform::StaticEvent<DayPhase>;

class DaySystem : public Platform::Component, public Platform::SingleInstance<DaySystem> {
public:
    using Template = std::shared_ptr<const MinigameTemplate>;
    // Hears each finished play, whatever its kind.
    using PlayHandler = std::function<void(const MinigameDefinition&)>;
    // The launcher's completion event lives above this layer; its owner hands over a way to join it.
    using PlaySource = std::function<Platform::Subscription(PlayHandler)>;
    // The need the chores-mode panel shows today, for groups that show a single need; set by the panel.
    using SingleNeedSource = std::function<const NeedResourceData*()>;

    static DayEvent OnPhaseChanged;

    // The authored lists by variant (see the current-list accessors for which group uses which).
    MinigameTemplates dayStartMinigames;
    MinigameTemplates workMinigames;
    MinigameTemplates needMinigames;
    MinigameTemplates dayStartMinigames2;
    MinigameTemplates workMinigames2;
    MinigameTemplates needMinigames2;
    MinigameTemplates workMinigames3;
    MinigameTemplates goToBedMinigames;
    MinigameTemplates needMinigames3;
    MinigameTemplates dayStartMinigames3;
    // Planned work minigames per day.
    int32_t numWorkTasksPerDay = 3;
    SingleNeedSource singleNeed;

    // Fills the lists from the authored names, each resolved to the built template of that name. A
    // name without a template (its code is missing from this build) is logged and left out.
    void UseLists(const DayListsData& lists, const MinigameTemplates& built);
    // Counts every finished play from the source when the group has choresImprovements1 (read now, at
    // creation, as the count is kept for the life of the component).
    void CountPlaysFrom(const PlaySource& source);

    // The variants of the current group, read at each call.
    const MinigameTemplates& DayStartMinigames() const;
    const MinigameTemplates& WorkMinigames() const;
    const MinigameTemplates& NeedMinigames() const;
    // Some current chore has the same uuid.
    bool IsNeedMinigame(const MinigameDefinition& minigame) const;
    // The current chores that restore the need, and whether there is one.
    std::vector<const MinigameTemplate*> ChoresFor(const NeedResourceData& need) const;
    bool HasChoreFor(const NeedResourceData& need) const;

    // Restores the day counter, the phase, the started-task count, today's plan and the play counts
    // from the saved game. A saved plan that does not fit the work list or the day's length is dropped,
    // to be planned afresh; a saved value out of its range is logged and replaced by its default.
    void LoadData();
    bool DataLoaded() const { return dataLoaded; }
    DayPhase CurrentPhase() const { return currentPhase; }
    bool IsMorning() const { return currentPhase == DayPhase::Start; }
    bool IsMidday() const { return currentPhase == DayPhase::Middle; }
    bool IsEndOfDay() const { return currentPhase == DayPhase::End; }
    bool IsNewDay() const { return currentPhase == DayPhase::NewDay; }
    // Days closed so far (the player sees the next number); loads the saved state first.
    int32_t CurrentDay();
    // Planned work minigames started today; loads the saved state first.
    int32_t TasksCompleted();
    int32_t NumWorkTasksCompleted() const { return numWorkTasksCompleted; }
    // Whether a need the day looks at is below half, checking first when nothing has been checked.
    bool HasLowNeed();
    // Completed plays of the minigame with this uuid (0 when none is recorded).
    int32_t PlayCount(const std::string& uuid) const;
    bool SubscribedToMinigameComplete() const { return subscribedToMinigameComplete; }

    void StartDay();
    // Closes the day after going to bed: the counter rises, the started count resets, tomorrow is planned.
    void EndDay();
    // After a result screen: moves the day on, unless the play was a chore.
    void UpdatePhase(const MinigameDefinition* prevMinigame);
    // The template to launch next: a chore restoring need, or with no need the wake-up or the next
    // planned work minigame. Null, with an error logged, when there is nothing to give, so the caller
    // launches nothing and keeps its buttons.
    const MinigameTemplate* NextMinigame(const NeedResourceData* need);
    // Entry index of today's plan (loading the saved state first, and planning the day when there is no
    // plan); null for an index outside the plan.
    const MinigameTemplate* GetWorkTask(int32_t index);
    const MinigameTemplate* GetNextWorkTask() { return GetWorkTask(numWorkTasksCompleted); }
    // Null, with an error logged, when no bedtime minigame is authored.
    const MinigameTemplate* RandomGoToBedMinigame() const;

    void CountPlay(const MinigameDefinition& minigame);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void GeneratePlan();
    void Save() const;
    void CheckLowNeeds();
    void ChangePhase(DayPhase phase);
    const MinigameTemplate* NextChore(const NeedResourceData& need);
    const MinigameTemplate* NextMorningMinigame();

    bool dataLoaded = false;
    int32_t currentDay = 0;
    int32_t numWorkTasksCompleted = 0;
    DayPhase currentPhase = DayPhase::Start;
    bool hasLowNeed = false;
    // Needs already reported low with no chore to restore them.
    std::set<std::string> needsWithoutChoreLogged;
    bool hasPreviouslyCheckedNeeds = false;
    bool subscribedToMinigameComplete = false;
    Platform::Subscription playSubscription;
    // Absent until the first completion or load.
    std::optional<std::map<std::string, int32_t>> workTaskPlayInfo;
    // Absent until loaded or planned. What is saved is each entry's place in the work list.
    std::optional<MinigameTemplates> plannedWorkTasks;
    std::optional<std::vector<int32_t>> plannedWorkTaskIndices;
};

}  // namespace Velmora
