/*
 * Chooses which of a minigame's authored unlock levels and effect records count for the caller's
 * group.
 */
#include "data/minigame_definition.h"


namespace Velmora {

int32_t MinigameDefinition::UnlockLevel(const ABVariables& group) const {
    return group.choresImprovements3 ? unlockLevel_improvements3 : unlockLevel;
}

ABData MinigameDefinition::GetCurrentABData(const ABVariables& group) const {
    // Both conditions are needed: a group with the flag still gets defaultData while improvements1
    // is switched off.
    if (group.choresImprovements1 && improvements1.dataEnabled)
        return improvements1;
    return defaultData;
}

bool MinigameDefinition::DoesImproveNeed(const NeedResourceData& need, const ABVariables& group) const {
    for (const NeedResourceModifier& effect : GetCurrentABData(group).positiveResourceEffects) {
        // The rate is compared exactly, so 0.99 does not count as restoring the need.
        if (effect.need == &need && effect.changeRate == 1.0f) return true;
    }
    return false;
}

}  // namespace Velmora
