#pragma once
// The quests of the player's level, for groups with questSystem: a set drawn per level (the level's
// fixed quests, then random ones from the pool), progress counted from game events and saved after every
// draw and every counted trigger, and the share of the set that is done. When the whole set is done the
// quest bar offers the promotion; the next level's set is drawn after it.
//
// The quest system is a component on the game manager's object; the authored quests come from
// data/quests.json (quest_data.h).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"
#include "quests/quest.h"
#include "quests/quest_data.h"

namespace Velmora {

// One current quest and how often it has counted.
class QuestProgress {
public:
    QuestProgress(Quest& quest, int32_t triggerCount = 0) : quest(&quest), triggerCount(triggerCount) {}

    Platform::Event<> OnTriggerUpdated;
    Platform::Event<> OnQuestComplete;
    Quest* quest;
    int32_t triggerCount;

    bool IsComplete() const { return triggerCount >= quest->triggerValue; }
    // The quest counted once more: nothing for a complete quest.
    void TriggerProgress();
};

using QuestSystemEvent = Platform::Event<float>;  // (the share of the set now done)

class QuestSystem : public Platform::Component, public Platform::SingleInstance<QuestSystem> {
public:
    // The current set, loading the saved one or drawing the level's when there is none.
    std::vector<std::unique_ptr<QuestProgress>>& GetCurrentQuests();
    // Starts every current quest's trigger source (idempotent).
    void EnableQuestListeners();
    // Completed current quests over current quests; 0 when there are none.
    float GetCurrentPercentQuestsComplete() const;
    int32_t NumCurrentQuests() const;
    // The authored quest, or nullptr with the log line "No quest with UUID: " + uuid.
    Quest* GetQuest(const std::string& uuid);
    void AddQuestsToCurrent(Quest& q, int32_t triggerCount);

    // Every current quest is done, the set is the player's level's and a job lies beyond it: what the
    // quest bar's promotion button waits for. Never at PlayerStats::MAX_LEVEL.
    bool PromotionAvailable() const;
    // The player level the current set was drawn for (0 before there is one).
    int32_t CurrentSetLevel() const { return setLevel; }

    // Replaces the authored quests (the shipped data/quests.json otherwise, read on first use); the
    // current set is let go without saving and the saved one is read again on the next call.
    void SetQuests(const QuestData& data);
    // Every quest that can appear, in authored order.
    const std::vector<std::unique_ptr<Quest>>& AllQuests();

    // Raised each time a current quest completes.
    QuestSystemEvent OnQuestComplete;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct QuestsPerLevel {
        int32_t numQuests = 0;
        std::vector<Quest*> specificQuests;
    };
    // The handlers one current entry holds: its quest's trigger, and the system's on the entry.
    struct EntryLinks {
        Platform::Subscription triggered;
        Platform::Subscription completed;
        Platform::Subscription updated;
    };

    void EnsureQuests();
    bool LoadSavedSet(int32_t level);
    void DrawSet(int32_t level);
    void SaveProgress() const;
    void HandleQuestComplete();
    bool AllCurrentComplete() const;
    // Stops the entries' quests and handlers, and moves the entries aside: an entry may be the one whose
    // trigger is being handled, and the panel may still show it, so it is freed only when the next set
    // is made, outside any trigger.
    void ReleaseCurrent();
    void FreeReleased();

    bool questsBuilt = false;
    std::vector<std::unique_ptr<Quest>> allQuests;
    std::unordered_map<std::string, Quest*> questDict;
    std::vector<Quest*> randomQuests;
    std::vector<QuestsPerLevel> questsPerLevel;
    std::vector<std::unique_ptr<QuestProgress>> currentQuests;
    std::vector<EntryLinks> links;  // parallel to currentQuests
    std::vector<std::unique_ptr<QuestProgress>> released;
    bool hasLoaded = false;
    int32_t setLevel = 0;
    // The level whose set was finished and let go, until a new set is drawn.
    int32_t completedLevel = 0;
    int32_t triggerDepth = 0;
};

}  // namespace Velmora
