#pragma once
// Small pieces the physics world's sources share (records, shapes, contacts, queries). Like
// world_detail.h it is for the physics folder's own sources only.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/physics/world_detail.h"
#include "platform/scene/transform.h"

namespace Platform::PhysicsDetail {

inline float LargestAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// What a sphere's radius is multiplied by under a scale: the largest of the three, so it stays
// round. The ray test and the world's shape both use it, so they agree on where the surface is.
inline float SphereRadiusScale(Vector3 scale) { return std::max(std::fabs(scale.z), LargestAbs(scale.x, scale.y)); }
// The same for a capsule lying along `axis`: the larger of the two scales across it.
inline float CapsuleRadiusScale(Vector3 scale, int axis) {
    return LargestAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
}

inline ObjectTag* TagOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
}

// The collider behind a contact or a query on a world object: the object's own, or the body's
// child at `index` (-1 when the body has its one shape uncompounded).
inline ColliderRecord* ColliderOf(const btCollisionObject* object, int index) {
    const ObjectTag* tag = TagOf(object);
    if (tag == nullptr) return nullptr;
    if (tag->collider != nullptr) return tag->collider;
    if (tag->body == nullptr || tag->body->shaping.empty()) return nullptr;
    if (tag->body->shaping.size() == 1) return tag->body->shaping[0];
    if (index < 0 || index >= static_cast<int>(tag->body->shaping.size())) return nullptr;
    return tag->body->shaping[static_cast<size_t>(index)];
}

inline btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.Rotation()), ToBt(t.Position())); }

// A collider's shape in its body's frame, from the scene's transforms: the collider may sit on a
// child of the body's object, which code can move against the body.
inline btTransform BodyLocalPose(const Transform& bodyTransform, const Transform& t, const btTransform& offset) {
    return &t == &bodyTransform ? offset : PoseOf(bodyTransform).inverse() * PoseOf(t) * offset;
}

// What the collider's shape would be made from now.
ShapeKey KeyOf(const Collider& collider);

// Each new contact point takes its friction and bounce from the two colliders that met.
bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                    const btCollisionObjectWrapper* w1, int, int index1);

// Which pairs of world objects are worth a narrow phase.
std::unique_ptr<btOverlapFilterCallback> MakePairFilter();

}  // namespace Platform::PhysicsDetail
