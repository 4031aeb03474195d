// Built only by the layer test, which expects this to fail: the data layer sits below the game
// manager, so its include root must not reach it.
#include "core/game_manager.h"
