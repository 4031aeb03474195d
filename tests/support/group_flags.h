#pragma once
// The current experiment group's flags as a test wants them. The rules read the flags at each use,
// so changing the current group's record changes the game at once.
#include "progression/ab_manager.h"

namespace Velmora::Testing {

inline ABVariables& CurrentGroupFlags() {
    return ABManager::Instance().allGroups[ABManager::CurrentABGroup()];
}

// The idle or the chores mode, with one need per level in the quicker unlock order.
inline void SetGameMode(bool chores) {
    ABVariables& vars = CurrentGroupFlags();
    vars.choresMode = chores;
    vars.singleNeedSetup = false;
    vars.slowerNeedUnlocks = false;
}

}  // namespace Velmora::Testing
