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
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"
#include "quests/quest.h"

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

    // Raised each time a current quest completes.
    QuestSystemEvent OnQuestComplete;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Velmora
