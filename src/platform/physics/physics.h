#pragma once
// Questions to the physical world and its settings. Every engine has one world (headless too), and
// it steps in the engine's fixed step, after the components' FixedUpdate.
#include <limits>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/ray.h"

namespace Platform {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();
    static constexpr Vector3 DEFAULT_GRAVITY{0.0f, -9.81f, 0.0f};

    // Whether the world steps by itself in each fixed step (on in every new engine). A minigame that
    // drives its own physics switches it off and calls Simulate.
    static inline bool autoSimulation = true;

    // One step of the world by this many seconds: bodies move, then contact notices go out.
    static void Simulate(float step);

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);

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
