#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/world_detail.h"

namespace Platform {
namespace {
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}
}  // namespace

Collider::~Collider() {
    // Normally OnDisable took it out; a collider freed without one (never woken) has nothing there.
    if (record_ != nullptr) {
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->Detail().RemoveCollider(*this);
    }
}

const std::vector<Collider*>& Collider::ActiveColliders() {
    return Registry();
}

void Collider::OnEnable() {
    if (registryIndex_ == SIZE_MAX) {
        std::vector<Collider*>& colliders = Registry();
        registryIndex_ = colliders.size();
        colliders.push_back(this);
    }
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Detail().AddCollider(*this);
}

void Collider::OnDisable() {
    if (registryIndex_ != SIZE_MAX) {
        std::vector<Collider*>& colliders = Registry();
        // Order carries no meaning, so the last one fills the gap and nothing shifts.
        Collider* last = colliders.back();
        colliders[registryIndex_] = last;
        last->registryIndex_ = registryIndex_;
        colliders.pop_back();
        registryIndex_ = SIZE_MAX;
    }
    // Its touching pairs end here, with their exits.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Detail().RemoveCollider(*this);
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (Kind() == ColliderKind::Mesh && record_ != nullptr) {
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->Detail().SyncForQuery();
    }
    return CastShape(ray, maxDistance, hit);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (PhysicsWorld* world = PhysicsWorld::Current(); world != nullptr && record_ != nullptr) world->Detail().SyncForQuery();
    if (record_ == nullptr || record_->body == nullptr) return nullptr;
    return record_->body->body;
}

}  // namespace Platform
