#pragma once
// A shape that rays can hit (and, once the rigid-body world arrives, that bodies collide with).
// Enabled colliders on active objects sit in one registry, so a ray cast walks a short list and a
// frame without casts costs nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/vector.h"
#include "platform/physics/ray.h"
#include "platform/scene/component.h"

namespace Platform {

class Collider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // unit length, on the side the ray came from
    float distance = 0.0f;
    // Where on the surface the ray landed, as the shape's mesh maps its texture (boxes and planes;
    // zero on round shapes).
    Vector2 textureCoord;
    Collider* collider = nullptr;
};

class Collider : public Component {
public:
    // Triggers report overlaps instead of blocking; ray casts may skip them (Physics::Raycast).
    bool isTrigger = false;

    // This collider alone, in world space: the ray's direction must be of unit length. A ray that
    // starts inside the shape does not hit it, as with the physics world's casts.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    // Enabled colliders on active objects (no particular order).
    static const std::vector<Collider*>& ActiveColliders();

protected:
    // Subclasses that override these call them too: they keep the registry.
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr size_t UNLISTED = SIZE_MAX;
    size_t registryIndex_ = UNLISTED;  // where ActiveColliders() holds it, so leaving needs no search
};

}  // namespace Platform
