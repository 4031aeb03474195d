/*
 * Turns colliders into the library's shapes and joins those of one body into a single shape for
 * its rigid body. KeyOf records what a shape depends on, BuildShape makes the shape and its offset
 * from such a key, and RebuildBodyShape places the results in the body's frame. Scale is worked
 * into the shapes themselves, so the poses carry only rotation and position. BuildShape marks the
 * collider's body dirty, and the body's shape has to be rebuilt before the world uses it again.
 * When an object already in the world changes shape, ShapeChanged must follow.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

#include "platform/physics/world_helpers.h"
#include "platform/render/mesh.h"

namespace Platform::PhysicsDetail {
namespace {
// Floor for half extents and radii, so a size or scale of zero still leaves a shape with some
// volume.
constexpr float MIN_EXTENT = 1e-4f;
// Largest margin a box takes; once its smallest half extent is under 0.08, half of that extent is
// used instead.
constexpr btScalar BOX_MARGIN = btScalar(0.04);
}  // namespace

ShapeKey KeyOf(const Collider& collider) {
    // Fields that a kind does not use keep their defaults, so they cannot make two keys of that
    // kind differ. Position and rotation are left out because moving a collider does not call for
    // a new shape.
    ShapeKey key;
    key.kind = collider.Kind();
    key.scale = collider.transform().LossyScale();
    switch (key.kind) {
        case ColliderKind::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            key.center = box.center;
            key.size = box.size;
            break;
        }
        case ColliderKind::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            key.center = sphere.center;
            key.radius = sphere.radius;
            break;
        }
        case ColliderKind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            key.center = capsule.center;
            key.radius = capsule.radius;
            key.height = capsule.height;
            key.direction = static_cast<int>(capsule.direction);
            break;
        }
        case ColliderKind::Plane:
            break;
        case ColliderKind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            key.mesh = mesh.mesh.get();
            // The version tells apart two states of the same mesh object, which the pointer alone
            // cannot do.
            key.meshVersion = mesh.mesh ? mesh.mesh->Version() : 0;
            break;
        }
    }
    return key;
}

void World::BuildShape(ColliderRecord& record, const ShapeKey& key) {
    // Sizes use the scale without its sign, but the centre keeps it, so a mirrored collider lands
    // on the mirrored side. With center.x 0.5, size.x 1 and scale.x -2, the offset is -1 and the
    // half extent 1.
    const Vector3 s(std::fabs(key.scale.x), std::fabs(key.scale.y), std::fabs(key.scale.z));
    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity();
    offset.setOrigin(ToBt(Vector3::Scale(key.center, key.scale)));
    switch (key.kind) {
        case ColliderKind::Box: {
            const btVector3 half(std::max(MIN_EXTENT, std::fabs(key.size.x) * s.x * 0.5f),
                                 std::max(MIN_EXTENT, std::fabs(key.size.y) * s.y * 0.5f),
                                 std::max(MIN_EXTENT, std::fabs(key.size.z) * s.z * 0.5f));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin lies inside the box; a thin box takes a thinner one.
            box->setMargin(std::min(BOX_MARGIN, half.minAxis() * btScalar(0.5)));
            shape = std::move(box);
            break;
        }
        case ColliderKind::Sphere:
            shape = std::make_unique<btSphereShape>(
                btScalar(std::max(MIN_EXTENT, key.radius * SphereRadiusScale(key.scale))));
            break;
        case ColliderKind::Capsule: {
            const int axis = key.direction;
            const float radius = std::max(MIN_EXTENT, key.radius * CapsuleRadiusScale(key.scale, axis));
            // The collider's height includes both round ends, while the library wants only the
            // straight part between them. Height 2 and radius 0.5 at scale 1 give a half length of
            // 1 and a cylinder of 1; height 0.6 is raised to the radius, leaving a cylinder of 0,
            // a plain sphere.
            const float halfLength = std::max(key.height * s[axis] * 0.5f, radius);
            const btScalar cylinder = btScalar(2.0f * (halfLength - radius));
            if (axis == 0) {
                shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            } else if (axis == 2) {
                shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            } else {
                shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            }
            break;
        }
        case ColliderKind::Plane: {
            const btScalar half = btScalar(PlaneCollider::THICKNESS * 0.5f);
            shape = std::make_unique<btBoxShape>(btVector3(btScalar(std::max(MIN_EXTENT, PlaneCollider::SIZE * 0.5f * s.x)), half,
                                                           btScalar(std::max(MIN_EXTENT, PlaneCollider::SIZE * 0.5f * s.z))));
            // Sinks the box by half its thickness, so that its top face lies at y = 0 in the
            // transform's frame. The thickness does not follow the scale.
            offset.setOrigin(btVector3(0, -half, 0));
            break;
        }
        case ColliderKind::Mesh: {
            record.meshArray.reset();
            record.meshVertices.clear();
            record.meshIndices.clear();
            const Mesh* mesh = key.mesh;
            if (mesh != nullptr && mesh->IndexCount() >= 3) {
                for (const Vector3& v : mesh->Vertices()) {
                    const Vector3 p = Vector3::Scale(v, key.scale);
                    record.meshVertices.insert(record.meshVertices.end(), {p.x, p.y, p.z});
                }
                const auto& indices = mesh->Indices();
                // Drops a trailing incomplete triangle: 7 indices leave 6 usable.
                const size_t usable = indices.size() / 3 * 3;
                for (size_t i = 0; i < usable; ++i) record.meshIndices.push_back(static_cast<int>(indices[i]));
                // The array keeps pointers into the two vectors instead of copying them, so both
                // must be filled before this and not grow while the shape is in use.
                record.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(usable / 3), record.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
                    mesh->VertexCount(), record.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
                shape = std::make_unique<btBvhTriangleMeshShape>(record.meshArray.get(), true, true);
            } else {
                // A mesh without a whole triangle still gets a shape, so the record has something
                // to hand to the world; CastMesh turns it down by its type.
                shape = std::make_unique<btEmptyShape>();
            }
            offset.setIdentity();
            break;
        }
    }
    // The previous shape lives until the function returns, because the collider's own world object
    // points at it until setCollisionShape below.
    std::unique_ptr<btCollisionShape> old = std::move(record.shape);
    record.shape = std::move(shape);
    record.offset = offset;
    record.key = key;
    record.built = true;
    if (record.inWorld) {
        btCollisionObject& object = *record.object;
        object.setCollisionShape(record.shape.get());
        // A collider without a body is placed here because its offset may have changed with the
        // shape. This comes before ShapeChanged, which computes the new box from the object's
        // pose.
        if (record.body == nullptr) object.setWorldTransform(PoseOf(record.collider->transform()) * record.offset);
        ShapeChanged(object);
        WakeBodiesNear(object);
    }
    if (record.body != nullptr) record.body->shapeDirty = true;
}

// Expects an object that is in the world, with its new shape and pose already set. The second call
// refreshes its box, without which the broad phase would go on pairing it by the old extent.
void World::ShapeChanged(btCollisionObject& object) {
    // Contact caches made for the old shape would read the wrong kind of shape.
    world_.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                             &dispatcher_);
    world_.updateSingleAabb(&object);
}

void World::RebuildBodyShape(BodyRecord& body) {
    body.shapeDirty = false;
    const Transform& bodyTransform = body.body->transform();
    btCollisionShape* shape = &emptyShape_;
    std::unique_ptr<btCompoundShape> compound;
    for (size_t i = 0; i < body.shaping.size(); ++i) {
        ColliderRecord& c = *body.shaping[i];
        if (!c.built) BuildShape(c, KeyOf(*c.collider));
        // The child index equals the place in shaping, and children are added below in that same
        // order; ColliderOf relies on this to get from a contact back to its collider.
        c.childIndex = static_cast<int>(i);
        c.bodyLocal = BodyLocalPose(bodyTransform, c.collider->transform(), c.offset);
    }
    // One collider can lend its shape directly only if it sits exactly at the body's origin,
    // unrotated. A centre of (0,1,0) already needs a compound to hold the offset.
    const bool single = body.shaping.size() == 1 && body.shaping[0]->bodyLocal == btTransform::getIdentity();
    if (single) {
        shape = body.shaping[0]->shape.get();
    } else if (!body.shaping.empty()) {
        compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.shaping.size()));
        for (ColliderRecord* c : body.shaping) compound->addChildShape(c->bodyLocal, c->shape.get());
        shape = compound.get();
    }
    // Keeps the old compound alive until the rigid body has been given its new shape.
    std::unique_ptr<btCompoundShape> old = std::move(body.compound);
    body.compound = std::move(compound);
    btRigidBody& rigid = *body.rigid;
    rigid.setCollisionShape(shape);
    if (body.inWorld) ShapeChanged(rigid);
    body.settingsKnown = false;  // the mass properties follow the shape
    // A sleeping body would otherwise stay at rest as if it still had its old shape.
    rigid.activate(true);
}

}  // namespace Platform::PhysicsDetail
