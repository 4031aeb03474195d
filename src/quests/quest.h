#pragma once
// One goal of a level's quest set: buy a piece of furniture, play a minigame, restore a need, or unlock
// or upgrade a work task, a given number of times. A quest is authored data (data/quests.json); each
// kind listens to the one game event that can move it on, and raises OnTriggered when it counts.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/events/event.h"

namespace Velmora {

class Furniture;
struct NeedResourceData;

using QuestEvent = Platform::Event<>;

class Quest {
public:
    virtual ~Quest() = default;

    std::string uuid;
    std::string questName;
    int32_t triggerValue = 1;
    // Raised each time the quest's trigger counts.
    QuestEvent OnTriggered;

    // Starts listening to the quest's trigger source. Listening twice still counts each trigger once.
    virtual void SubscribeToTriggerEvent() {}
    virtual void UnsubscribeToTriggerEvent() {}
    bool Listening() const { return source.Active(); }

protected:
    Platform::Subscription source;
};

// Counts a piece of furniture equipped: the target, or any piece when there is none.
class BuyFurnitureQuest : public Quest {
public:
    const Furniture* targetFurniture = nullptr;
    void SubscribeToTriggerEvent() override;
    void UnsubscribeToTriggerEvent() override;
};

// Counts a finished minigame (skipped ones included): the target's uuid, or any when empty.
class PlayMinigameQuest : public Quest {
public:
    std::string targetMinigame;
    void SubscribeToTriggerEvent() override;
    void UnsubscribeToTriggerEvent() override;
};

// Counts a rise of a need (even one already full): the target, or any need when there is none.
class ReplenishNeedQuest : public Quest {
public:
    const NeedResourceData* targetNeed = nullptr;
    void SubscribeToTriggerEvent() override;
    void UnsubscribeToTriggerEvent() override;
};

// Counts a work task unlocked (with unlockTasks) and/or upgraded (with upgradeTasks): the target's
// uuid, or any task when empty. With neither set it reports the mistake and never counts.
class UpgradeTaskQuest : public Quest {
public:
    std::string targetTask;
    bool unlockTasks = false;
    bool upgradeTasks = false;
    void SubscribeToTriggerEvent() override;
    void UnsubscribeToTriggerEvent() override;

private:
    Platform::Subscription upgradeSource;
};

}  // namespace Velmora
