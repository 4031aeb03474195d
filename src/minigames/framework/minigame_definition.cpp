/*
 * Picks the unlock level and the effect record that apply under the current AB variables, and
 * tells whether a minigame restores a need in full.
 */
#include "minigames/framework/minigame_definition.h"

#include "core/ab_manager.h"

namespace Velmora {

int32_t MinigameDefinition::UnlockLevel() const {
    return ABManager::Instance().CurrentABVars().choresImprovements3 ? unlockLevel_improvements3
                                                                     : unlockLevel;
}

ABData MinigameDefinition::GetCurrentABData() const {
    if (ABManager::Instance().CurrentABVars().choresImprovements1 && improvements1.dataEnabled)
        return improvements1;
    return defaultData;
}

bool MinigameDefinition::DoesImproveNeed(const NeedResourceData& need) const {
    for (const NeedResourceModifier& effect : GetCurrentABData().positiveResourceEffects) {
        // Needs match by address, not by content, and the rate must be exactly 1: 0.99 does not
        // count.
        if (effect.need == &need && effect.changeRate == 1.0f) return true;
    }
    return false;
}

}  // namespace Velmora
