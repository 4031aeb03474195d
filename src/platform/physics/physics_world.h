#pragma once
// The rigid-body world behind Physics, Rigidbody and the colliders. The engine makes one as it
// starts and steps it in each fixed step; game code talks to it through those fronts. Its machinery
// is private to the physics folder's sources.
#include <memory>

#include "platform/app/engine_system.h"
#include "platform/math/vector.h"

namespace Platform {

class Collider;
class Rigidbody;
struct Ray;
struct RaycastHit;
enum class QueryTriggerInteraction;

namespace PhysicsDetail {
class World;
}

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world made last and not yet gone (the running engine's, or one made beside it for a
    // scene of its own), or null when there is none.
    static PhysicsWorld* Current();
    // The current world's insides, or null when there is no world.
    static PhysicsDetail::World* CurrentDetail() {
        PhysicsWorld* world = Current();
        return world != nullptr ? &world->Detail() : nullptr;
    }

    void FixedStep(float fixedDeltaTime) override;

    PhysicsDetail::World& Detail() { return *world_; }

private:
    std::unique_ptr<PhysicsDetail::World> world_;
    PhysicsWorld* previous_;  // current again once this one goes
};

}  // namespace Platform
