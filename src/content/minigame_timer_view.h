#pragma once
// The round time gauge timed minigames show at the top of the screen.
#include "platform/scene/transform.h"

namespace Velmora {
class MinigameTimer;
}

namespace Velmora::Content {

MinigameTimer& BuildMinigameTimer(Platform::Transform& canvas);

}  // namespace Velmora::Content
