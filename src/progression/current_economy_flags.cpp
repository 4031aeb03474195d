/*
 * Copies three flags from the current group's record into a plain value, afresh on each call, so a
 * group change shows at once.
 */
#include "progression/current_economy_flags.h"

#include "progression/ab_manager.h"

namespace Velmora {

EconomyFlags CurrentEconomyFlags() {
    const ABVariables vars = ABManager::Instance().CurrentABVars();
    EconomyFlags flags;
    flags.choresMode = vars.choresMode;
    flags.choresImprovements1 = vars.choresImprovements1;
    flags.singleNeedSetup = vars.singleNeedSetup;
    return flags;
}

}  // namespace Velmora
