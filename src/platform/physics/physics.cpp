#include "platform/physics/physics.h"

#include <algorithm>

namespace Platform {
namespace {
bool queriesHitTriggers = true;

bool Considers(const Collider& collider, QueryTriggerInteraction triggers) {
    if (!collider.IsActiveAndEnabled()) return false;
    if (!collider.isTrigger) return true;
    if (triggers == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers;
    return triggers == QueryTriggerInteraction::Collide;
}

// Casts want a unit direction so that distances are world lengths; a zero direction casts nothing.
bool Normalize(const Ray& ray, Ray& unit) {
    unit.origin = ray.origin;
    unit.direction = ray.direction.Normalized();
    return unit.direction != Vector3::Zero();
}
}  // namespace

bool Physics::QueriesHitTriggers() {
    return queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    queriesHitTriggers = hit;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryTriggerInteraction triggers) {
    Ray unit;
    if (!Normalize(ray, unit)) return false;
    bool found = false;
    RaycastHit candidate;
    for (const Collider* collider : Collider::ActiveColliders()) {
        if (!Considers(*collider, triggers)) continue;
        // Each hit shortens the search, so farther shapes can stop early.
        if (collider->Raycast(unit, maxDistance, candidate)) {
            hit = candidate;
            maxDistance = candidate.distance;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, triggers);
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                        QueryTriggerInteraction triggers) {
    hits.clear();
    Ray unit;
    if (!Normalize(ray, unit)) return 0;
    RaycastHit candidate;
    for (const Collider* collider : Collider::ActiveColliders()) {
        if (Considers(*collider, triggers) && collider->Raycast(unit, maxDistance, candidate))
            hits.push_back(candidate);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

}  // namespace Platform
