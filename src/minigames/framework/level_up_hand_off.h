#pragma once
// After a promotion the result screen hands over to the level-up screen and waits for it to go. The
// screen sits in the interface above the framework, so the notice it raises is declared here; the
// level-up screen derives from this, and callers write LevelupScreen::OnLevelupScreenDismissed.
#include "platform/events/static_event.h"

namespace Velmora {

class LevelUpHandOff {
public:
    static Platform::StaticEvent<> OnLevelupScreenDismissed;
};

}  // namespace Velmora
