#pragma once
// The player's home office as the idle screen shows it: a lit room built from primitives, the main
// camera with its camera system, the idle viewpoint, and the desk the player taps to work.
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Velmora::Content {

struct IdleRoom {
    Platform::Ref<Platform::GameObject> camera;
    Platform::Ref<Platform::Transform> idleView;
    // The tappable work area: the desk with the computer.
    Platform::Ref<Platform::GameObject> workArea;
};

IdleRoom BuildIdleRoom();

}  // namespace Velmora::Content
