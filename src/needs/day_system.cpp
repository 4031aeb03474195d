#include "needs/day_system.h"

#include "platform/scene/game_object.h"

namespace Velmora {

void DaySystem::Awake() { ClaimInstance(); }

bool DaySystem::IsNeedMinigame(const MinigameDefinition& minigame) const {
    for (const auto& need : NeedMinigames()) {
        if (need != nullptr && need->GetData().uuid == minigame.uuid) return true;
    }
    return false;
}

}  // namespace Velmora
