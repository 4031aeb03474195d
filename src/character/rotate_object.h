#pragma once
// Turns its object steadily: the turntable under the character the player is looking at.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace Velmora {

class RotateObject : public Platform::Component {
public:
    // Degrees per second about each axis.
    Platform::Vector3 rotateVector{0, 30, 0};
    // Turn about the world's axes rather than the object's own.
    bool worldSpace = false;

protected:
    void Update() override;
};

}  // namespace Velmora
