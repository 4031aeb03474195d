#pragma once
// The physics world's machinery, for the physics folder's own sources only: it is the one place
// that includes the rigid-body library, whose headers the engine's library keeps private.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/collision_types.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"

namespace Platform {
class Mesh;
}

namespace Platform::PhysicsDetail {

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
                      static_cast<float>(q.w()));
}

struct BodyRecord;
struct ColliderRecord;

// What a world object stands for: one collider of its own, or a body shaped by its colliders.
struct ObjectTag {
    ColliderRecord* collider = nullptr;
    BodyRecord* body = nullptr;
};

// What a collider's shape was made from: a difference makes it anew (or resizes it in place).
struct ShapeKey {
    ColliderKind kind = ColliderKind::Box;
    Vector3 center;
    Vector3 size;
    float radius = 0.0f;
    float height = 0.0f;
    int direction = 1;
    Vector3 scale;
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

struct ColliderRecord {
    Collider* collider = nullptr;
    ObjectId id;
    uint64_t order = 0;  // the collider's instance id: notices go out in an order every run repeats
    size_t listIndex = 0;

    BodyRecord* body = nullptr;  // the body it shapes or rides on
    int childIndex = -1;         // its place among the body's shaping colliders

    ShapeKey key;
    bool built = false;
    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity();  // the shape in its transform's frame (unscaled)
    // Triangles, scaled into the shape's frame, for mesh colliders.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;

    // Colliders that stand alone, and triggers riding on a body, are world objects of their own.
    std::unique_ptr<btCollisionObject> object;
    ObjectTag tag;
    bool inWorld = false;
    bool builtTrigger = false;  // what isTrigger was when it took its place in the world
    bool moving = false;  // a collider without a body whose transform code moved: kinematic since
    Vector3 lastPosition;
    Quaternion lastRotation;
    btTransform bodyLocal = btTransform::getIdentity();  // its shape's pose in its body's frame
};

struct BodyRecord {
    Rigidbody* body = nullptr;
    ObjectId id;
    uint64_t order = 0;
    size_t listIndex = 0;

    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;  // when more than one collider or one off centre
    ObjectTag tag;
    bool inWorld = false;
    std::vector<ColliderRecord*> shaping;   // in child order
    std::vector<ColliderRecord*> triggers;  // riding along
    bool shapeDirty = true;

    // The settings last handed over, so a changed field reaches the world.
    float mass = -1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    bool useGravity = true;
    bool kinematic = false;
    bool kinematicInWorld = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vector3 gravity;
    bool settingsKnown = false;

    Vector3 lastPosition;
    Quaternion lastRotation;
    bool hasMovePosition = false;
    Vector3 movePosition;
    bool hasMoveRotation = false;
    Quaternion moveRotation;
    Vector3 stepStartVelocity;
};

enum class NoticeKind : uint8_t { Enter, Stay, Exit };

struct PairState {
    uint64_t orderA = 0, orderB = 0;  // orderA < orderB
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    bool trigger = false;
    bool announced = false;  // its enter went out, so its exit must
    int contactCount = 0;
    ContactPoint contacts[4];  // normals point from b towards a
    float nearest = 0.0f;
};

struct Notice {
    NoticeKind kind = NoticeKind::Enter;
    bool trigger = false;
    Collider* a = nullptr;
    ObjectId aId;
    Collider* b = nullptr;
    ObjectId bId;
    GameObject* aBodyObject = nullptr;  // the body's object when it is not the collider's own
    ObjectId aBodyObjectId;
    GameObject* bBodyObject = nullptr;
    ObjectId bBodyObjectId;
    Vector3 relativeVelocity;  // a's minus b's
    int contactCount = 0;
    ContactPoint contacts[4];
};

// The library's tree broad phase, except that a still collider goes straight into the tree of
// things that do not move, meeting only the moving ones as it arrives: a room built of hundreds of
// still shapes in one spot would otherwise test each new one against all the others (which never
// pair anyway), and building it would take time growing with the square of its size.
// Still colliders arriving together (a scene being built) go in as a batch: each is hung at the top
// of the fixed tree at once, and the tree is balanced once at the end. Inserting them one by one
// walks the tree each time, and many boxes in one spot (templates all made at the origin) make
// that walk as long as the tree is big.
class StillFirstBroadphase final : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void BeginBatch();
    void EndBatch();

private:
    bool batching_ = false;
    int batched_ = 0;
};

class World {
public:
    World();
    ~World();

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    btRigidBody* RigidOf(const Rigidbody& body) const;
    static BodyRecord* RecordOf(const Rigidbody& body) { return body.record_; }

    void Step(float seconds);
    // The body's mass, damping, constraints and shape as its fields say now, before code pushes it.
    void Refresh(BodyRecord& body);
    // Shapes and poses as the scene has them now, for a query between steps.
    void SyncForQuery();

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);

    bool Raycast(const Ray& unitRay, float maxDistance, QueryTriggerInteraction triggers, RaycastHit* nearest,
                 std::vector<RaycastHit>* all);

    // The exact ray test of one mesh collider's triangles.
    static bool CastMesh(const ColliderRecord& record, const Transform& transform, const Ray& ray,
                         float maxDistance, RaycastHit& hit);

private:
    void RebuildTopology();
    void Prepare(bool forStep);
    void SyncCollider(ColliderRecord& record);
    void SyncBody(BodyRecord& body, bool forStep);
    void BuildShape(ColliderRecord& record, const ShapeKey& key);
    void RebuildBodyShape(BodyRecord& body);
    void ShapeChanged(btCollisionObject& object);  // a world object's shape was replaced
    void ApplyBodySettings(BodyRecord& body);
    void PlaceOwnObject(ColliderRecord& record);
    void UpdateAttachedTriggers(BodyRecord& body);
    void AddOwnObject(ColliderRecord& record);
    void RemoveOwnObject(ColliderRecord& record);
    void AddRigid(BodyRecord& body);
    void RemoveRigid(BodyRecord& body);
    void WakeBodiesNear(const btCollisionObject& object);
    void DropOut();  // takes out colliders and bodies that Destroy marked since the last step
    void WriteBack();
    void GatherContacts();
    void EndPairsOf(ColliderRecord& record);
    void Dispatch();
    PairState* FindPair(uint64_t orderA, uint64_t orderB);

    // First, so that everything below allocates through it.
    struct AllocatorHook {
        AllocatorHook();
    } allocatorHook_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    StillFirstBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    btEmptyShape emptyShape_;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    bool topologyDirty_ = false;
    Vector3 gravity_ = Physics::DEFAULT_GRAVITY;

    std::vector<PairState> pairs_;    // touching at the last step, sorted by order
    std::vector<PairState> current_;  // being gathered
    std::vector<Notice> notices_;
    bool dispatching_ = false;
};

}  // namespace Platform::PhysicsDetail
