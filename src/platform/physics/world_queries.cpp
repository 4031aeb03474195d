/*
 * Answers ray casts in two stages: the library's broad phase finds the world objects whose boxes
 * the ray crosses, then each collider's own ray test decides the hit. World::Raycast calls
 * Prepare, bounds the ray's length and hands a RayQuery to the library; the query collects hits
 * while being asked for filtering, keeping either the nearest or a list sorted by distance.
 * World::CastMesh is the exact test for one mesh collider: it turns the ray into the shape's
 * frame, lets TriangleRay pick a triangle and turns the result back. Directions must have unit
 * length, since hit distances are counted in multiples of them.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/world_helpers.h"
#include "platform/render/mesh.h"

namespace Platform::PhysicsDetail {
namespace {
// How far the farthest corner of a box lies from a point: as far as anything in the box reaches.
float FarthestCorner(const btVector3& lo, const btVector3& hi, const btVector3& from) {
    // On each axis the farther side counts: with lo.x = -1, hi.x = 3 and from.x = 0 the gaps are 1
    // and 3, so 3 is kept.
    const btVector3 far(std::max(std::fabs(lo.x() - from.x()), std::fabs(hi.x() - from.x())),
                        std::max(std::fabs(lo.y() - from.y()), std::fabs(hi.y() - from.y())),
                        std::max(std::fabs(lo.z() - from.z()), std::fabs(hi.z() - from.z())));
    return static_cast<float>(far.length());
}

// The broad phase hands over every world object whose box the ray crosses; each collider's exact
// test decides (so distances, normals and texture coordinates are exact, not the library's
// approximate convex casts).
class RayQuery final : public btCollisionWorld::RayResultCallback {
public:
    RayQuery(const Ray& ray, float length, float maxDistance, QueryTriggerInteraction triggers,
             std::vector<RaycastHit>* all)
        : ray_(ray), length_(length), maxDistance_(maxDistance), triggers_(triggers), all_(all) {}

    // The testing happens here, as a side effect of the library's filter question. Collision
    // groups and masks play no part, since the base version is not called. A body is one world
    // object for all its shaping colliders, so each of them gets its own test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (tag == nullptr) return false;
        auto* self = const_cast<RayQuery*>(this);  // the library asks through a const call
        if (tag->collider != nullptr) {
            self->Test(*tag->collider);
        } else if (tag->body != nullptr) {
            for (const ColliderRecord* c : tag->body->shaping) self->Test(*c);
        }
        return false;  // the exact test above is the whole answer
    }

    // Not reached while needsCollision refuses every object, but the base class declares it pure,
    // so it has to exist.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return m_closestHitFraction; }

    bool found = false;
    RaycastHit best;

private:
    void Test(const ColliderRecord& record) {
        const Collider& c = *record.collider;
        if (!c.IsActiveAndEnabled()) return;
        if (c.isTrigger) {
            const bool hits = triggers_ == QueryTriggerInteraction::UseGlobal ? Physics::QueriesHitTriggers()
                                                                              : triggers_ == QueryTriggerInteraction::Collide;
            if (!hits) return;
        }
        RaycastHit hit;
        // A list wants every hit in the full range, while a single answer only needs something
        // nearer than the best so far. The limit is maxDistance_, not length_, which only bounds
        // the walk through the broad phase.
        const float limit = all_ != nullptr ? maxDistance_ : (found ? best.distance : maxDistance_);
        if (!c.Raycast(ray_, limit, hit)) return;
        if (all_ != nullptr) {
            // Nearest first; equal distances keep the order found.
            auto at = std::upper_bound(all_->begin(), all_->end(), hit.distance,
                                       [](float d, const RaycastHit& h) { return d < h.distance; });
            all_->insert(at, hit);
            return;
        }
        // On a tie the first hit found stays. The fraction is relative to the ray handed to the
        // library: a hit at 4 on a length of 10 gives 0.4.
        if (!found || hit.distance < best.distance) {
            best = hit;
            found = true;
            // Nothing beyond this hit matters any more.
            m_closestHitFraction = length_ > 0.0f ? btScalar(std::min(1.0f, hit.distance / length_)) : btScalar(0);
        }
    }

    Ray ray_;
    float length_;
    float maxDistance_;
    QueryTriggerInteraction triggers_;
    std::vector<RaycastHit>* all_;
};
}  // namespace

bool World::Raycast(const Ray& ray, float maxDistance, QueryTriggerInteraction triggers, RaycastHit* nearest,
                    std::vector<RaycastHit>* all) {
    Prepare(false);
    // Written as a negation so that NaN is turned away along with negative distances.
    if (!(maxDistance >= 0.0f)) return false;
    float length = maxDistance;
    if (!std::isfinite(length)) {
        // As far as anything in the world reaches from the ray's origin.
        btVector3 lo, hi;
        broadphase_.getBroadphaseAabb(lo, hi);
        // The extra 1 keeps the ray's end clear of the farthest surface. An origin that is not
        // finite, or a length that overflows, ends the query without a hit.
        length = FarthestCorner(lo, hi, ToBt(ray.origin)) + 1.0f;
        if (!std::isfinite(length)) return false;
    }
    RayQuery query(ray, length, maxDistance, triggers, all);
    world_.rayTest(ToBt(ray.origin), ToBt(ray.origin + ray.direction * length), query);
    // With a list, found stays false and nearest is left untouched. The result then depends on the
    // list alone, so it must arrive empty.
    if (nearest != nullptr && query.found) *nearest = query.best;
    return all != nullptr ? !all->empty() : query.found;
}

namespace {
// The front-facing triangle nearest along a ray in the mesh shape's own frame.
class TriangleRay final : public btTriangleCallback {
public:
    TriangleRay(Vector3 origin, Vector3 direction, float maxDistance)
        : origin_(origin), direction_(direction), limit_(maxDistance) {}

    // Solves for the hit's weights u and v and its distance t. For corners (0,0,0), (1,0,0),
    // (0,1,0) and a ray from (0.25,0.25,2) along (0,0,-1), the normal is +z, det is 1, u and v are
    // 0.25 and t is 2.
    void processTriangle(btVector3* triangle, int, int triangleIndex) override {
        const Vector3 a = FromBt(triangle[0]), b = FromBt(triangle[1]), c = FromBt(triangle[2]);
        const Vector3 e1 = b - a, e2 = c - a;
        const Vector3 normal = Vector3::Cross(e1, e2);  // out of the surface, as the mesh winds it
        if (Vector3::Dot(normal, direction_) >= 0.0f) return;  // seen from behind, or edge on
        const Vector3 p = Vector3::Cross(direction_, e2);
        const float det = Vector3::Dot(e1, p);
        if (std::fabs(det) < 1e-12f) return;
        const float inv = 1.0f / det;
        const Vector3 s = origin_ - a;
        const float u = Vector3::Dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) return;
        const Vector3 q = Vector3::Cross(s, e1);
        const float v = Vector3::Dot(direction_, q) * inv;
        if (v < 0.0f || u + v > 1.0f) return;
        const float t = Vector3::Dot(e2, q) * inv;
        if (t < 0.0f || t > limit_) return;
        // Later triangles must be at least this near, so whatever the visiting order the nearest
        // one remains; at equal distance the later one replaces the earlier.
        limit_ = t;
        found = true;
        distance = t;
        triangle_ = triangleIndex;
        bu = u;
        bv = v;
        faceNormal = normal.Normalized();
    }

    bool found = false;
    float distance = 0.0f;
    int triangle_ = -1;
    float bu = 0.0f, bv = 0.0f;
    Vector3 faceNormal;

private:
    Vector3 origin_, direction_;
    float limit_;
};
}  // namespace

bool World::CastMesh(const ColliderRecord& record, const Transform& transform, const Ray& ray, float maxDistance,
                     RaycastHit& hit) {
    auto* shape = dynamic_cast<btBvhTriangleMeshShape*>(record.shape.get());
    const Mesh* mesh = record.key.mesh;
    if (shape == nullptr || mesh == nullptr) return false;
    const Quaternion rotation = transform.Rotation();
    const Quaternion inverse = Quaternion::Inverse(rotation);
    // Only position and rotation are undone, because the scale is already in the shape's vertices.
    // Rotation keeps lengths, so a distance found in this frame holds in the world too.
    const Vector3 origin = inverse * (ray.origin - transform.Position());
    const Vector3 direction = inverse * ray.direction;
    float reach = maxDistance;
    if (!std::isfinite(reach)) {
        reach = FarthestCorner(shape->getLocalAabbMin(), shape->getLocalAabbMax(), ToBt(origin)) + 1.0f;
    }
    TriangleRay cast(origin, direction, maxDistance);
    shape->performRaycast(&cast, ToBt(origin), ToBt(origin + direction * reach));
    if (!cast.found) return false;
    hit.distance = cast.distance;
    hit.point = ray.GetPoint(cast.distance);
    hit.normal = (rotation * cast.faceNormal).Normalized();
    hit.collider = const_cast<Collider*>(record.collider);
    hit.textureCoord = Vector2::Zero();
    const auto& indices = mesh->Indices();
    const auto& uvs = mesh->Uvs();
    // Triangles were handed to the library in index order, three indices each, so triangle 4
    // starts at index 12. Without one texture coordinate per vertex the result stays zero.
    const size_t base = static_cast<size_t>(cast.triangle_) * 3;
    if (base + 2 < indices.size() && uvs.size() == mesh->Vertices().size()) {
        const Vector2 ua = uvs[indices[base]], ub = uvs[indices[base + 1]], uc = uvs[indices[base + 2]];
        // The first corner gets what the other two leave: u = v = 0.25 gives it 0.5.
        const float w = 1.0f - cast.bu - cast.bv;
        hit.textureCoord = ua * w + ub * cast.bu + uc * cast.bv;
    }
    return true;
}

}  // namespace Platform::PhysicsDetail
