#pragma once
// A body the physics world moves. Its colliders (on its object, and on children without a body of
// their own) give it its shape; after each step the body sets its object's position and rotation,
// and a transform that code moved since is taken as a teleport (a kinematic body travels there
// within the next step instead, pushing what is in its way).
#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace Platform {

namespace PhysicsDetail {
struct BodyRecord;
class World;
}

enum class ForceMode {
    Force,           // mass * distance / second^2, spread over the next step
    Acceleration,    // distance / second^2 whatever the mass, over the next step
    Impulse,         // mass * distance / second, at once
    VelocityChange,  // distance / second whatever the mass, at once
};

// Axes a body may not move along or turn about, as flags.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (set & flag) == flag && flag != RigidbodyConstraints::None;
}

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;          // kilograms; kept above zero
    float drag = 0.0f;          // the speed decays by e^(-drag) each second (air, water)
    float angularDrag = 0.05f;  // the same for the spin
    bool useGravity = true;
    // Moved only by code (its transform, MovePosition, MoveRotation); it pushes dynamic bodies and
    // is never pushed back.
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // World units a second, and radians a second about each world axis.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);

    // Forces and accelerations act over the next step; impulses and velocity changes at once. Each
    // wakes the body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: it also turns the body about its centre.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    // Where the body is (its transform between steps).
    Vector3 Position() const;
    Quaternion Rotation() const;
    // A kinematic body travels there over the next step (with the speed that takes); any other body
    // is put there at the next step, keeping its velocity.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // A sleeping body is left out of the steps until something touches it or code wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsDetail::World;

    PhysicsDetail::BodyRecord* record_ = nullptr;  // set while the body is in the world
    // What the velocities are while the body is out of the world; it starts with them when it joins.
    Vector3 velocity_;
    Vector3 angularVelocity_;
};

}  // namespace Platform
