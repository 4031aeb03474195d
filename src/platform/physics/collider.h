#pragma once
// A shape in the physics world. Enabled colliders on active objects are in the world: those on an
// object with a Rigidbody (or below one, with no body of their own in between) shape that body; the
// rest stand still (or move as kinematic shapes when code moves their transform). Their public
// fields may change at any time: the world picks the change up before its next step or query.
#include <cstdint>
#include <vector>

#include "platform/math/vector.h"
#include "platform/physics/ray.h"
#include "platform/scene/component.h"

namespace Platform {

class Collider;
class Rigidbody;

namespace PhysicsDetail {
struct ColliderRecord;
class World;
}

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // unit length, on the side the ray came from
    float distance = 0.0f;
    // Where on the surface the ray landed, as the shape's mesh maps its texture (boxes, planes and
    // meshes; zero on round shapes).
    Vector2 textureCoord;
    Collider* collider = nullptr;
};

// How a surface slides and bounces. Two touching colliders slide with the mean of their frictions
// and bounce with the larger of their bouncinesses, so a bouncy ball bounces off any floor.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;  // 0 stops dead, 1 keeps all the speed it came in with
    friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;
};

enum class ColliderKind { Box, Sphere, Capsule, Plane, Mesh };

class Collider : public Component {
public:
    ~Collider() override;

    // Triggers report overlaps instead of blocking; ray casts may skip them (Physics::Raycast).
    bool isTrigger = false;
    PhysicsMaterial material;

    // This collider alone, in world space: the ray's direction must be of unit length. A ray that
    // starts inside the shape does not hit it, as with the physics world's casts.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

    virtual ColliderKind Kind() const = 0;

    // The body this collider shapes, or null for a collider that stands on its own.
    Rigidbody* AttachedRigidbody() const;

    // Enabled colliders on active objects (no particular order).
    static const std::vector<Collider*>& ActiveColliders();

protected:
    Collider() = default;
    // Subclasses that override these call them too: they put the collider in the world and take it out.
    void OnEnable() override;
    void OnDisable() override;

    // The exact ray test of the shape, in world space with a unit direction.
    virtual bool CastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // Its place in the world while it is there (null otherwise).
    const PhysicsDetail::ColliderRecord* Record() const { return record_; }

private:
    friend class PhysicsWorld;
    friend class PhysicsDetail::World;

    PhysicsDetail::ColliderRecord* record_ = nullptr;  // set while the collider is in the world
    size_t registryIndex_ = SIZE_MAX;                   // where ActiveColliders() holds it
};

}  // namespace Platform
