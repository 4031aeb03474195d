#pragma once
// Which boxes a camera can see: a box is left out of a frame only when all eight of its corners lie
// beyond one side of the camera's view volume, so nothing on screen is ever dropped (a box that
// merely straddles a corner of the volume is kept).
#include "platform/math/matrix4x4.h"
#include "platform/render/bounds.h"

namespace Platform {

// viewProjection maps world space to the clip space of OpenGL (-w..w on every axis).
bool MayBeSeen(const Matrix4x4& viewProjection, const Bounds& box);

}  // namespace Platform
