#pragma once
// The shapes of contact notices handed to components. The physics layer fills them; components
// that don't simulate anything never see them.
#include "platform/math/vector.h"

namespace Platform {

class Collider;
class GameObject;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // unit length, from the other collider towards the one told
};

struct Collision {
    Collider* collider = nullptr;       // the other collider
    GameObject* gameObject = nullptr;   // the other collider's object
    // The told collider's body's velocity minus the other's (a still collider counts as standing),
    // as they were when the step began: at an enter, how hard they met.
    Vector3 relativeVelocity;
    const ContactPoint* contacts = nullptr;  // valid during the call only
    int contactCount = 0;
};

}  // namespace Platform
