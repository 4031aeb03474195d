#pragma once
// The launcher's side of a play. The framework raises and hears these events, so they are declared
// here, below the game manager; the game manager is the host of the idle mode and derives from this,
// so callers write GameManager::OnMinigameInit and GameManager::OnMinigameComplete.
#include "platform/events/static_event.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Velmora {

class Minigame;

using MinigameLaunchEvent = Platform::StaticEvent<Platform::Ref<Minigame>, bool>;  // (minigame, overrideUI)

class MinigameHost {
public:
    // A copy was initialised and is about to begin.
    static MinigameLaunchEvent OnMinigameInit;
    // The copy reported its end; the result screen opens from this.
    static MinigameLaunchEvent OnMinigameComplete;
    // The player's own figure, once the host has one: a minigame that shows people of its own hides
    // it while it runs.
    static Platform::Ref<Platform::GameObject> playerFigure;
    // The chores mode's copy of the player asleep in bed, while that mode runs: the wake-up minigame
    // shows a sleeper of its own and hides this one until it is cleaned up.
    static Platform::Ref<Platform::GameObject> sleepingFigure;
};

}  // namespace Velmora
