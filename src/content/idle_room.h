#pragma once
// The player's home as the idle screen shows it: the lit office built from primitives between the
// bedroom and the living room, the main camera with its camera system, the idle viewpoint, the desk
// the player taps to work, the furniture placer and the viewpoints of the home's furniture zones.
#include <vector>

#include "core/game_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Velmora {
class SpawnedFurnitureManager;
}

namespace Velmora::Content {

struct IdleRoom {
    Platform::Ref<Platform::GameObject> camera;
    Platform::Ref<Platform::Transform> idleView;
    // The tappable work area: the desk with the computer.
    Platform::Ref<Platform::GameObject> workArea;
    Platform::Ref<SpawnedFurnitureManager> furniture;
    std::vector<FurnitureZoneCameraData> zoneViews;
};

IdleRoom BuildIdleRoom();

}  // namespace Velmora::Content
