#pragma once
// The player's home office as the idle screen shows it: a lit room built from primitives, the main
// camera with its camera system, the idle viewpoint, and the desk the player taps to work.
#include "platform/scene/game_object.h"

namespace Velmora::Content {

struct IdleRoom {
    Platform::GameObject* camera = nullptr;
    Platform::Transform* idleView = nullptr;
    // The tappable work area: the desk with the computer.
    Platform::GameObject* workArea = nullptr;
};

IdleRoom BuildIdleRoom();

}  // namespace Velmora::Content
