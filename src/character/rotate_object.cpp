/*
 * Scales the turning speed by frame time, so the turn per second is frame-rate independent.
 */
#include "character/rotate_object.h"

#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace Velmora {

void RotateObject::Update() {
    transform().Rotate(rotateVector * Platform::Time::DeltaTime(),
                       worldSpace ? Platform::Space::World : Platform::Space::Self);
}

}  // namespace Velmora
