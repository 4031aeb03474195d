#pragma once
// The promotion screen's dismissal, which the result screen waits for after a level-up.
#include "platform/events/event.h"

namespace Velmora {

class LevelupScreen {
public:
    static Platform::Event<> OnLevelupScreenDismissed;
};

}  // namespace Velmora
