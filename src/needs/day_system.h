#pragma once
// The chores mode's day. For now it holds what the minigame framework and the day checklist ask of it:
// which minigames count as chores that restore a need, the phase of the day, and today's planned work
// minigames as the saved game has them.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/minigame_definition.h"
#include "platform/events/static_event.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

namespace Velmora {

// Saved as its integer value, so never renumber.
enum class DayPhase : int32_t { Start = 0, Middle = 1, End = 2, NewDay = 3 };

class DaySystem : public Platform::Component, public Platform::SingleInstance<DaySystem> {
public:
    // The phase the day has just entered.
    static Platform::StaticEvent<DayPhase> OnPhaseChanged;

    // The work minigames a plan picks from, by template.
    MinigameTemplates workMinigames;
    // The need chores of the current group, by template.
    MinigameTemplates needMinigames;
    // Planned work minigames per day.
    int32_t numWorkTasksPerDay = 3;

    const MinigameTemplates& WorkMinigames() const { return workMinigames; }
    const MinigameTemplates& NeedMinigames() const { return needMinigames; }
    // Some need chore has the same uuid.
    bool IsNeedMinigame(const MinigameDefinition& minigame) const;

    // Restores the day counter, the phase, the started-task count and today's plan from the saved game.
    // A saved plan that does not fit the work list or the day's length is dropped, to be planned afresh.
    void LoadData();
    bool DataLoaded() const { return dataLoaded; }
    DayPhase CurrentPhase() const { return currentPhase; }
    int32_t CurrentDay() const { return currentDay; }
    // Planned work minigames started today.
    int32_t NumWorkTasksCompleted() const { return numWorkTasksCompleted; }
    // Entry index of today's plan (loading the saved state first, and planning the day when there is no
    // plan); nullptr for an index outside the plan.
    const MinigameTemplate* GetWorkTask(int32_t index);

protected:
    void Awake() override;

private:
    void GeneratePlan();
    void Save() const;

    bool dataLoaded = false;
    int32_t currentDay = 0;
    int32_t numWorkTasksCompleted = 0;
    DayPhase currentPhase = DayPhase::Start;
    // Absent until loaded or planned; what is saved is each entry's place in the work list.
    std::optional<std::vector<int32_t>> plannedWorkTaskIndices;
};

}  // namespace Velmora
