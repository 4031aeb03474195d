/*
 * A new world becomes current and remembers the one before it, which its destructor puts back. A
 * world made beside a running one thus takes over for its lifetime and leaves the shared Physics
 * settings as they are.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/physics.h"
#include "platform/physics/world_detail.h"

namespace Platform {
namespace {
PhysicsWorld* current = nullptr;
}

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<PhysicsDetail::World>()), previous_(current) {
    current = this;
    if (previous_ == nullptr) {
        // Every engine starts from the same settings, whatever the last one left.
        Physics::autoSimulation = true;
        Physics::SetQueriesHitTriggers(true);
    }
}

PhysicsWorld::~PhysicsWorld() {
    if (current == this) current = previous_;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    if (Physics::autoSimulation) world_->Step(fixedDeltaTime);
}

}  // namespace Platform
