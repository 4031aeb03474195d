#include "quests/quest.h"

#include "data/furniture.h"
#include "data/need_resource_data.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_host.h"
#include "needs/needs_manager.h"
#include "platform/log/log.h"
#include "progression/player_stats.h"

namespace Velmora {

// Each kind keeps its source's subscription: a second call while it is held would count every trigger
// twice, so it only subscribes when it holds none.

void BuyFurnitureQuest::SubscribeToTriggerEvent() {
    if (source.Active()) return;
    source = PlayerStats::SubscribeFurnitureEquipped([this](const Furniture& f) {
        if (targetFurniture == nullptr || targetFurniture->uuid == f.uuid) OnTriggered();
    });
}

void BuyFurnitureQuest::UnsubscribeToTriggerEvent() {
    source.Reset();
}

void PlayMinigameQuest::SubscribeToTriggerEvent() {
    if (source.Active()) return;
    source = MinigameHost::OnMinigameComplete.Subscribe([this](Platform::Ref<Minigame> m, bool) {
        if (targetMinigame.empty()) {
            OnTriggered();
            return;
        }
        const Minigame* played = m.Get();
        if (played != nullptr && played->uuid == targetMinigame) OnTriggered();
    });
}

void PlayMinigameQuest::UnsubscribeToTriggerEvent() {
    source.Reset();
}

void ReplenishNeedQuest::SubscribeToTriggerEvent() {
    if (source.Active()) return;
    source = NeedsManager::OnNeedModified.Subscribe([this](const NeedResourceData& need, float amount) {
        if (!(amount > 0.0f)) return;
        // The name is the need's stable key, so a copy of the record is the same need.
        if (targetNeed == nullptr || targetNeed == &need || targetNeed->name == need.name) OnTriggered();
    });
}

void ReplenishNeedQuest::UnsubscribeToTriggerEvent() {
    source.Reset();
}

void UpgradeTaskQuest::SubscribeToTriggerEvent() {
    if (!unlockTasks && !upgradeTasks) {
        Platform::Log::Error("Quest set up incorrectly! Neither upgrade nor unlock checked!");
        return;
    }
    auto counts = [this](const std::string& uuid) {
        if (targetTask.empty() || targetTask == uuid) OnTriggered();
    };
    // The first source goes into the base's subscription, so Listening() tells for every setting.
    if (source.Active()) return;
    if (unlockTasks) {
        source = PlayerStats::OnWorkTaskUnlocked.Subscribe(counts);
        if (upgradeTasks) upgradeSource = PlayerStats::OnWorkTaskUpgraded.Subscribe(counts);
    } else {
        source = PlayerStats::OnWorkTaskUpgraded.Subscribe(counts);
    }
}

void UpgradeTaskQuest::UnsubscribeToTriggerEvent() {
    source.Reset();
    upgradeSource.Reset();
}

}  // namespace Velmora
