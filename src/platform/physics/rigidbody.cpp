/*
 * Carries a component's calls to the Bullet body behind it. While the component has a record,
 * velocities are read from that body and pushes go to it. Without one, velocities are kept in the
 * fields, moves go straight to the transform and pushes are dropped. Pushes first refresh the
 * record from the public fields, while moves are left in it as requests for the next step.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/world_detail.h"
#include "platform/scene/transform.h"

namespace Platform {
namespace {

// A push right after the fields changed (a body made and thrown in one go) must see the new mass
// and constraints.
btRigidBody& Refreshed(PhysicsDetail::BodyRecord& record) {
    if (PhysicsDetail::World* world = PhysicsWorld::CurrentDetail()) world->Refresh(record);
    return *record.rigid;
}
}  // namespace

Rigidbody::~Rigidbody() {
    // A body that has already left the world has no record, so there is nothing to take out.
    if (record_ != nullptr) {
        if (PhysicsDetail::World* world = PhysicsWorld::CurrentDetail()) world->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsDetail::World* world = PhysicsWorld::CurrentDetail()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsDetail::World* world = PhysicsWorld::CurrentDetail()) world->RemoveBody(*this);
}

Vector3 Rigidbody::Velocity() const {
    return record_ != nullptr ? PhysicsDetail::FromBt(record_->rigid->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    velocity_ = velocity;
    if (record_ == nullptr) return;
    record_->rigid->setLinearVelocity(PhysicsDetail::ToBt(velocity));
    // Setting zero does not wake the body, so code that keeps stopping a resting body lets it
    // sleep on.
    if (velocity != Vector3::Zero()) record_->rigid->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    return record_ != nullptr ? PhysicsDetail::FromBt(record_->rigid->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    angularVelocity_ = angularVelocity;
    if (record_ == nullptr) return;
    record_->rigid->setAngularVelocity(PhysicsDetail::ToBt(angularVelocity));
    if (angularVelocity != Vector3::Zero()) record_->rigid->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Out of the world the push is lost, not saved for when the body joins.
    if (record_ == nullptr || isKinematic) return;
    btRigidBody& rigid = Refreshed(*record_);
    // A mass of zero or less counts as a millionth, so the per-mass modes keep the push's
    // direction.
    const float m = std::max(mass, 1e-6f);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(PhysicsDetail::ToBt(force));
            break;
        case ForceMode::Acceleration:
            rigid.applyCentralForce(PhysicsDetail::ToBt(force * m));
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(PhysicsDetail::ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // Bullet divides an impulse by the mass, so multiplying first cancels that: 3 units a
            // second on a mass of 5 is an impulse of 15, and 15 / 5 is 3 again.
            rigid.applyCentralImpulse(PhysicsDetail::ToBt(force * m));
            break;
    }
    rigid.activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (record_ == nullptr || isKinematic) return;
    btRigidBody& rigid = Refreshed(*record_);
    const btVector3 t = PhysicsDetail::ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rigid.applyTorque(t);
            break;
        case ForceMode::Impulse:
            rigid.applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange: {
            // Whatever the body's inertia: the turn rate changes by this much (per second, for acceleration).
            const btMatrix3x3& inverseInertia = rigid.getInvInertiaTensorWorld();
            // Inverting the inverse gives the inertia in world axes, which Bullet divides out
            // again: 2 radians a second about an axis with inertia 0.1 takes an impulse of 0.2.
            const btVector3 scaled = inverseInertia.inverse() * t;
            if (mode == ForceMode::Acceleration) {
                rigid.applyTorque(scaled);
            } else {
                rigid.applyTorqueImpulse(scaled);
            }
            break;
        }
    }
    rigid.activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (record_ == nullptr || isKinematic) return;
    AddForce(force, mode);
    // The arm starts at the centre of mass, not at the transform's position, and is read after
    // AddForce has refreshed the record.
    const Vector3 arm = position - PhysicsDetail::FromBt(record_->rigid->getCenterOfMassPosition());
    const Vector3 torque = Vector3::Cross(arm, force);
    // The turn from a push off centre is the same push's moment, whatever the mode says of the mass.
    const float m = std::max(mass, 1e-6f);
    // AddTorque's per-mass modes scale by inertia, not by mass, so the mass goes in here and a
    // plain mode is passed on. With mass 2, an arm of 0.5 along x and a velocity change of 10
    // along y, the moment of 5 about z becomes an impulse of 10.
    const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    AddTorque(perMass ? torque * m : torque,
              mode == ForceMode::Impulse || mode == ForceMode::VelocityChange ? ForceMode::Impulse : ForceMode::Force);
}

Vector3 Rigidbody::Position() const { return transform().Position(); }

Quaternion Rigidbody::Rotation() const { return transform().Rotation(); }

void Rigidbody::MovePosition(Vector3 position) {
    if (record_ == nullptr) {
        transform().SetPosition(position);
        return;
    }
    // A second call before the next step replaces this target, and until then Position() still
    // gives the transform's old place.
    record_->hasMovePosition = true;
    record_->movePosition = position;
    record_->rigid->activate(true);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (record_ == nullptr) {
        transform().SetRotation(rotation);
        return;
    }
    record_->hasMoveRotation = true;
    record_->moveRotation = rotation.Normalized();
    record_->rigid->activate(true);
}

void Rigidbody::Sleep() {
    if (record_ == nullptr || isKinematic) return;
    btRigidBody& rigid = *record_->rigid;
    // Cleared first, so that a later wake does not resume the old motion.
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because setActivationState leaves a body alone when its deactivation is disabled.
    rigid.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (record_ == nullptr) return;
    record_->rigid->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (record_ == nullptr) return false;
    return record_->rigid->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace Platform
