#pragma once
// The result screen shown over the scene when a minigame ends: stars, need changes, productivity and
// money, continue or double by a rewarded ad; pays the rewards and reports when it is gone.
#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace Velmora {

class Minigame;

using WinScreenEvent = Platform::Event<Minigame*>;

class WinLoseUI : public Platform::Component {
public:
    // Raised once per shown result, when the screen is gone.
    static WinScreenEvent OnWinScreenDismissed;

    // (The implementation adds its hooks, scene references and state below.)
};

}  // namespace Velmora
