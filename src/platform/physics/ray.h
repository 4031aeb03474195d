/*
 * A start and a unit direction, so GetPoint's argument is a true distance.
 */
#pragma once
#include "platform/math/vector.h"

namespace Platform {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Platform
