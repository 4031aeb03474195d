#include "platform/physics/collider.h"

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
    if (registryIndex_ != UNLISTED) return;
    std::vector<Collider*>& colliders = Registry();
    registryIndex_ = colliders.size();
    colliders.push_back(this);
}

void Collider::OnDisable() {
    if (registryIndex_ == UNLISTED) return;
    std::vector<Collider*>& colliders = Registry();
    // Order carries no meaning, so the last one fills the gap and nothing shifts.
    Collider* last = colliders.back();
    colliders[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    colliders.pop_back();
    registryIndex_ = UNLISTED;
}

}  // namespace Platform
