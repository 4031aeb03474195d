#pragma once
// The shapes of contact notices handed to components. The physics layer fills them; components
// that don't simulate anything never see them.
#include "platform/math/vector.h"

namespace Platform {

class Collider;
class GameObject;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
};

struct Collision {
    Collider* collider = nullptr;       // the other collider
    GameObject* gameObject = nullptr;   // the other collider's object
    Vector3 relativeVelocity;
    const ContactPoint* contacts = nullptr;
    int contactCount = 0;
};

}  // namespace Platform
