#pragma once
// The game's minigames: every minigame the code can build, by its authored name.
#include "minigames/framework/minigame_registry.h"

namespace Velmora {
class GameManager;
}

namespace Velmora::Content {

const MinigameRegistry& Minigames();

// Fills the manager's minigames from the authored definitions, in their order (the order their
// indices name them). False when the shipped data names a minigame no code is registered for: that
// is the one check start-up rests on; the others only log.
bool RegisterMinigames(GameManager& manager);

// The start-up check of the shipped data: every authored minigame has code registered under its
// name; false after a DataFail naming the entry.
bool EveryAuthoredMinigameIsRegistered();

}  // namespace Velmora::Content
