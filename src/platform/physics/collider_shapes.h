#pragma once
// The primitive collider shapes, each matching the primitive mesh of the same name. Sizes are in the
// object's local space, so the transform's position, rotation and scale place them in the world.
#include "platform/physics/collider.h"

namespace Platform {

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::One();

    // The texture coordinate runs 0..1 across the face that was hit, from its bottom-left corner as
    // seen from outside, as on the box mesh.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// Scaled by the largest of the transform's three scales, so it stays round.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

enum class CapsuleDirection { XAxis, YAxis, ZAxis };

// A cylinder with half-sphere ends along one local axis. height is the whole length, ends included
// (never shorter than the two ends); the radius scales with the larger of the two other axes' scales
// and the height with the scale along the axis.
class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::YAxis;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// The 10 x 10 plane mesh: the local xz square centred on the origin, facing +y. Like the mesh, it
// is one-sided: rays from below pass through, as the camera sees through its back.
class PlaneCollider : public Collider {
public:
    static constexpr float SIZE = 10.0f;

    // u grows with local x and v with local z, 0..1 from edge to edge.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace Platform
