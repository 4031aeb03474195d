#pragma once
// Questions to the physical world. For now the world is the registry of colliders and the only
// question is where a ray lands; the rigid-body world will answer the same calls later.
#include <limits>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/ray.h"

namespace Platform {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // Whether casts that ask for the global setting hit trigger colliders (they do by default).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The nearest hit along the ray within maxDistance. The direction need not be of unit length.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = INFINITE_DISTANCE,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first, replacing what `hits` held; returns the count.
    static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits,
                          float maxDistance = INFINITE_DISTANCE,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace Platform
