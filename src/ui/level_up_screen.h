#pragma once
// The promotion screen. For now it is the dismissal the result screen waits for after a level-up.
#include "minigames/framework/level_up_hand_off.h"

namespace Velmora {

class LevelupScreen : public LevelUpHandOff {};

}  // namespace Velmora
