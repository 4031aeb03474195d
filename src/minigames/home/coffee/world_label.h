#pragma once
// Keeps an interface element (a label) over a point in the scene, as the main camera sees it, so a
// name stays under its button wherever the camera stands. The element is anchored to its parent's
// bottom-left corner; it is hidden while the point is behind the camera.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Velmora::CoffeeMinigame {

class WorldLabel : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> target;
    Platform::Vector3 worldOffset;  // from the target, in world units

    // Moves the element over the point now.
    void Follow();

protected:
    void LateUpdate() override;
};

}  // namespace Velmora::CoffeeMinigame
