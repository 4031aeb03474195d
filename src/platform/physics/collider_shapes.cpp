#include "platform/physics/collider_shapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/physics/world_detail.h"
#include "platform/physics/world_helpers.h"
#include "platform/scene/transform.h"

namespace Platform {
namespace {
constexpr float PARALLEL_EPSILON = 1e-9f;

// The ray seen from the collider's local space. The local direction is the image of the unit world
// direction, so a parameter t along it is still a world distance.
struct LocalRay {
    Vector3 origin;
    Vector3 direction;
};

LocalRay ToLocal(const Matrix4x4& worldToLocal, const Ray& ray) {
    return {worldToLocal.MultiplyPoint3x4(ray.origin), worldToLocal.MultiplyVector(ray.direction)};
}

// A local face normal along one axis, carried to the world by the inverse transpose (scales bend
// normals the other way from points): that is the axis's row of the world-to-local matrix.
Vector3 WorldNormalOfAxis(const Matrix4x4& worldToLocal, int axis, float sign) {
    const Vector4 row = worldToLocal.GetRow(axis);
    return (Vector3(row.x, row.y, row.z) * sign).Normalized();
}

float Fraction(float value, float half) {
    return half > 0.0f ? (value + half) / (2.0f * half) : 0.5f;
}

// The nearest entry of the ray into a sphere, or -1 when it misses (or starts inside).
float EnterSphere(const Ray& ray, Vector3 center, float radius) {
    const Vector3 m = ray.origin - center;
    const float b = Vector3::Dot(m, ray.direction);
    const float c = Vector3::Dot(m, m) - radius * radius;
    if (c <= 0.0f) return -1.0f;
    const float discriminant = b * b - c;
    if (b > 0.0f || discriminant < 0.0f) return -1.0f;
    return -b - std::sqrt(discriminant);
}

bool Accept(const Ray& ray, float distance, float maxDistance, Vector3 normal, const Collider& collider,
            RaycastHit& hit) {
    if (distance < 0.0f || distance > maxDistance) return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.textureCoord = Vector2::Zero();
    hit.collider = const_cast<Collider*>(&collider);
    return true;
}
}  // namespace

bool BoxCollider::CastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Matrix4x4 worldToLocal = transform().WorldToLocalMatrix();
    LocalRay local = ToLocal(worldToLocal, ray);
    local.origin -= center;
    const Vector3 half(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f);

    float enter = -INFINITY, leave = INFINITY;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = local.origin[axis], d = local.direction[axis], h = half[axis];
        if (std::fabs(d) < PARALLEL_EPSILON) {
            if (o < -h || o > h) return false;
            continue;
        }
        float t0 = (-h - o) / d, t1 = (h - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (enterAxis < 0 || enter < 0.0f) return false;  // starts inside

    const float sign = local.direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    if (!Accept(ray, enter, maxDistance, WorldNormalOfAxis(worldToLocal, enterAxis, sign), *this, hit))
        return false;
    const Vector3 p = local.origin + local.direction * enter;
    const Vector3 q(Fraction(p.x, half.x), Fraction(p.y, half.y), Fraction(p.z, half.z));
    // As the box mesh lays its texture out: u along each face's right and v along its up, seen from
    // outside the face.
    const bool positive = sign > 0.0f;
    switch (enterAxis) {
        case 0:
            hit.textureCoord = Vector2(positive ? q.z : 1.0f - q.z, q.y);
            break;
        case 1:
            hit.textureCoord = Vector2(q.x, positive ? q.z : 1.0f - q.z);
            break;
        default:
            hit.textureCoord = Vector2(positive ? 1.0f - q.x : q.x, q.y);
            break;
    }
    return true;
}

bool SphereCollider::CastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Vector3 scale = transform().LossyScale();
    const float worldRadius = radius * PhysicsDetail::SphereRadiusScale(scale);
    const Vector3 worldCenter = transform().TransformPoint(center);
    const float distance = EnterSphere(ray, worldCenter, worldRadius);
    if (distance < 0.0f) return false;
    return Accept(ray, distance, maxDistance, (ray.GetPoint(distance) - worldCenter).Normalized(), *this,
                  hit);
}

bool CapsuleCollider::CastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const int axis = static_cast<int>(direction);
    const Vector3 scale = transform().LossyScale();
    const float worldRadius = radius * PhysicsDetail::CapsuleRadiusScale(scale, axis);
    const float halfLength = std::max(height * std::fabs(scale[axis]) * 0.5f, worldRadius);
    Vector3 localAxis = Vector3::Zero();
    localAxis[axis] = 1.0f;
    const Vector3 along = transform().TransformDirection(localAxis).Normalized();
    const Vector3 mid = transform().TransformPoint(center);
    const float segmentHalf = halfLength - worldRadius;
    const Vector3 a = mid - along * segmentHalf;

    // Inside when the origin is within the radius of the core segment.
    const float originAlong = Clamp(Vector3::Dot(ray.origin - a, along), 0.0f, 2.0f * segmentHalf);
    if ((ray.origin - (a + along * originAlong)).SqrMagnitude() <= worldRadius * worldRadius) return false;

    // The first entry into the union of the body and the two end spheres is the nearest of the three.
    float best = INFINITY;
    Vector3 bestNormal;
    const Vector3 toOrigin = ray.origin - a;
    const Vector3 dPerp = ray.direction - along * Vector3::Dot(ray.direction, along);
    const Vector3 mPerp = toOrigin - along * Vector3::Dot(toOrigin, along);
    const float qa = Vector3::Dot(dPerp, dPerp);
    if (qa > PARALLEL_EPSILON) {
        const float qb = Vector3::Dot(mPerp, dPerp);
        const float qc = Vector3::Dot(mPerp, mPerp) - worldRadius * worldRadius;
        const float discriminant = qb * qb - qa * qc;
        if (discriminant >= 0.0f) {
            const float t = (-qb - std::sqrt(discriminant)) / qa;
            const float y = Vector3::Dot(toOrigin + ray.direction * t, along);
            if (t >= 0.0f && y >= 0.0f && y <= 2.0f * segmentHalf) {
                best = t;
                bestNormal = (ray.GetPoint(t) - (a + along * y)).Normalized();
            }
        }
    }
    for (const Vector3 end : {a, a + along * (2.0f * segmentHalf)}) {
        const float t = EnterSphere(ray, end, worldRadius);
        if (t >= 0.0f && t < best) {
            best = t;
            bestNormal = (ray.GetPoint(t) - end).Normalized();
        }
    }
    if (!std::isfinite(best)) return false;
    return Accept(ray, best, maxDistance, bestNormal, *this, hit);
}

bool PlaneCollider::CastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Matrix4x4 worldToLocal = transform().WorldToLocalMatrix();
    const LocalRay local = ToLocal(worldToLocal, ray);
    if (local.origin.y <= 0.0f || local.direction.y >= -PARALLEL_EPSILON) return false;
    const float distance = -local.origin.y / local.direction.y;
    const Vector3 p = local.origin + local.direction * distance;
    const float half = SIZE * 0.5f;
    if (std::fabs(p.x) > half || std::fabs(p.z) > half) return false;
    if (!Accept(ray, distance, maxDistance, WorldNormalOfAxis(worldToLocal, 1, 1.0f), *this, hit))
        return false;
    hit.textureCoord = Vector2(Fraction(p.x, half), Fraction(p.z, half));
    return true;
}

}  // namespace Platform

namespace Platform {

bool MeshCollider::CastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (Record() == nullptr) return false;  // out of the world, it has no triangles to test
    return PhysicsDetail::World::CastMesh(*Record(), transform(), ray, maxDistance, hit);
}

}  // namespace Platform
