/*
 * Passes the static physics calls on to whichever world is current when they are made. Without a
 * world, stepping and setting gravity do nothing, gravity reads as the default and casts find
 * nothing. The casts bring the ray to unit length before the world sees it.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/world_detail.h"

namespace Platform {
namespace {
// Kept once for the process, unlike gravity, which belongs to the world.
bool queriesHitTriggers = true;


// Casts want a unit direction so that distances are world lengths; a zero direction casts nothing.
bool Normalize(const Ray& ray, Ray& unit) {
    unit.origin = ray.origin;
    unit.direction = ray.direction.Normalized();
    // Relies on Normalized giving zero for a zero direction.
    return unit.direction != Vector3::Zero();
}
}  // namespace

void Physics::Simulate(float step) {
    if (PhysicsDetail::World* world = PhysicsWorld::CurrentDetail()) world->Step(step);
}

Vector3 Physics::Gravity() {
    PhysicsDetail::World* world = PhysicsWorld::CurrentDetail();
    return world != nullptr ? world->Gravity() : DEFAULT_GRAVITY;
}

void Physics::SetGravity(Vector3 gravity) {
    if (PhysicsDetail::World* world = PhysicsWorld::CurrentDetail()) world->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    return queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    queriesHitTriggers = hit;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryTriggerInteraction triggers) {
    Ray unit;
    PhysicsDetail::World* world = PhysicsWorld::CurrentDetail();
    if (world == nullptr || !Normalize(ray, unit)) return false;
    // The world fills whichever output is given: one hit here, the whole list in RaycastAll.
    return world->Raycast(unit, maxDistance, triggers, &hit, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, triggers);
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                        QueryTriggerInteraction triggers) {
    // Cleared before the early return, so a failed cast leaves no stale hits behind.
    hits.clear();
    Ray unit;
    PhysicsDetail::World* world = PhysicsWorld::CurrentDetail();
    if (world == nullptr || !Normalize(ray, unit)) return 0;
    world->Raycast(unit, maxDistance, triggers, nullptr, &hits);
    return static_cast<int>(hits.size());
}

}  // namespace Platform
