#pragma once
// What the idle screen is doing: its own work, or a minigame the game manager launched.
#include <cstdint>

namespace Velmora {

enum class GameState : int32_t {
    IdleTask = 0,
    ActiveTask = 1,
};

}  // namespace Velmora
