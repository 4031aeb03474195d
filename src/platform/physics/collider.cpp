#include "platform/physics/collider.h"

#include <algorithm>

namespace Platform {
namespace {
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}
}  // namespace

const std::vector<Collider*>& Collider::ActiveColliders() {
    return Registry();
}

void Collider::OnEnable() {
    std::vector<Collider*>& colliders = Registry();
    if (std::find(colliders.begin(), colliders.end(), this) == colliders.end()) colliders.push_back(this);
}

void Collider::OnDisable() {
    std::vector<Collider*>& colliders = Registry();
    const auto it = std::find(colliders.begin(), colliders.end(), this);
    if (it == colliders.end()) return;
    // Order carries no meaning, so the last one fills the gap and nothing shifts.
    *it = colliders.back();
    colliders.pop_back();
}

}  // namespace Platform
