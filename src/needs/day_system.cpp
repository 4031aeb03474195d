#include "needs/day_system.h"

#include "platform/scene/game_object.h"

namespace Velmora {

DaySystem* DaySystem::instance = nullptr;

void DaySystem::Awake() {
    if (instance != nullptr && instance != this) {
        Platform::Destroy(gameObject());
        return;
    }
    instance = this;
}

void DaySystem::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool DaySystem::IsNeedMinigame(const MinigameDefinition& minigame) const {
    for (const auto& need : NeedMinigames()) {
        if (need != nullptr && need->GetData().uuid == minigame.uuid) return true;
    }
    return false;
}

}  // namespace Velmora
