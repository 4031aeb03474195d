#pragma once
// The collider shapes: the primitives, each matching the primitive mesh of the same name, and any
// mesh. Sizes are in the object's local space, so the transform's position, rotation and scale place
// them in the world.
#include <memory>

#include "platform/physics/collider.h"

namespace Platform {

class Mesh;

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::One();

    ColliderKind Kind() const override { return ColliderKind::Box; }

protected:
    // The texture coordinate runs 0..1 across the face that was hit, from its bottom-left corner as
    // seen from outside, as on the box mesh.
    bool CastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// Scaled by the largest of the transform's three scales, so it stays round.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    ColliderKind Kind() const override { return ColliderKind::Sphere; }

protected:
    bool CastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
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

    ColliderKind Kind() const override { return ColliderKind::Capsule; }

protected:
    bool CastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// The 10 x 10 plane mesh: the local xz square centred on the origin, facing +y. Like the mesh, it
// is one-sided for rays: they pass through from below, as the camera sees through its back. Bodies
// meet it as a slab just below that face, so a fast fall does not tunnel through.
class PlaneCollider : public Collider {
public:
    static constexpr float SIZE = 10.0f;
    // How far below its face the plane stops bodies, in world units.
    static constexpr float THICKNESS = 0.5f;

    ColliderKind Kind() const override { return ColliderKind::Plane; }

protected:
    // u grows with local x and v with local z, 0..1 from edge to edge.
    bool CastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// Any mesh's triangles, as a still (static or kinematic) surface: it never shapes a moving body.
// Rays hit a triangle only from the side it faces (as it is drawn) and read the texture coordinate
// from the mesh's uvs at that point. Changing the mesh (or its version) rebuilds the shape.
class MeshCollider : public Collider {
public:
    std::shared_ptr<Mesh> mesh;

    ColliderKind Kind() const override { return ColliderKind::Mesh; }

protected:
    bool CastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace Platform
