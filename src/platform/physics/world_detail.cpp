#include "platform/physics/world_detail.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace Platform {

// The one place that calls the components' contact hooks.
class ContactDispatch {
public:
    static void Enter(Component& c, const Collision& collision) { c.OnCollisionEnter(collision); }
    static void Stay(Component& c, const Collision& collision) { c.OnCollisionStay(collision); }
    static void Exit(Component& c, const Collision& collision) { c.OnCollisionExit(collision); }
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
};

namespace PhysicsDetail {
namespace {

// Every point a manifold keeps counts as touching: the library keeps them only within its contact
// threshold (about 2 cm). Counting only true overlap would make resting bodies flicker in and out,
// and would tell an enter one step late, after the solver had already slowed the bodies down.
// The solver's resting wobble stays below these (world units and radians a second); Bullet's own
// defaults would put a slowly sliding pancake to sleep.
constexpr btScalar SLEEP_LINEAR = btScalar(0.1);
constexpr btScalar SLEEP_ANGULAR = btScalar(0.15);
constexpr float MIN_EXTENT = 1e-4f;
constexpr btScalar BOX_MARGIN = btScalar(0.04);

float LargestAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

ObjectTag* TagOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<ObjectTag*>(object->getUserPointer()) : nullptr;
}

// The collider behind a contact or a query on a world object: the object's own, or the body's
// child at `index` (-1 when the body has its one shape uncompounded).
ColliderRecord* ColliderOf(const btCollisionObject* object, int index) {
    const ObjectTag* tag = TagOf(object);
    if (tag == nullptr) return nullptr;
    if (tag->collider != nullptr) return tag->collider;
    if (tag->body == nullptr || tag->body->shaping.empty()) return nullptr;
    if (tag->body->shaping.size() == 1) return tag->body->shaping[0];
    if (index < 0 || index >= static_cast<int>(tag->body->shaping.size())) return nullptr;
    return tag->body->shaping[static_cast<size_t>(index)];
}

BodyRecord* OwningBody(const ObjectTag* tag) {
    if (tag == nullptr) return nullptr;
    return tag->body != nullptr ? tag->body : (tag->collider != nullptr ? tag->collider->body : nullptr);
}

// Each new contact point takes its friction and bounce from the two colliders that met.
bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                    const btCollisionObjectWrapper* w1, int, int index1) {
    const ColliderRecord* a = ColliderOf(w0->getCollisionObject(), index0);
    const ColliderRecord* b = ColliderOf(w1->getCollisionObject(), index1);
    if (a == nullptr || b == nullptr) return false;
    const PhysicsMaterial& ma = a->collider->material;
    const PhysicsMaterial& mb = b->collider->material;
    point.m_combinedFriction = btScalar(std::max(0.0f, (ma.friction + mb.friction) * 0.5f));
    point.m_combinedRestitution = btScalar(Clamp01(std::max(ma.bounciness, mb.bounciness)));
    return false;
}

// Which pairs of world objects are worth a narrow phase: never two parts of one body; a dynamic
// body meets anything; otherwise only a trigger meeting something that moves.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
            return false;
        const ObjectTag* t0 = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectTag* t1 = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (t0 == nullptr || t1 == nullptr) return false;
        const BodyRecord* b0 = OwningBody(t0);
        const BodyRecord* b1 = OwningBody(t1);
        if (b0 != nullptr && b0 == b1) return false;
        if ((b0 != nullptr && !b0->kinematic) || (b1 != nullptr && !b1->kinematic)) return true;
        const bool trigger = (t0->collider != nullptr && t0->collider->collider->isTrigger) ||
                             (t1->collider != nullptr && t1->collider->collider->isTrigger);
        return trigger && (b0 != nullptr || b1 != nullptr);
    }
};

btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.Rotation()), ToBt(t.Position())); }

bool SamePose(const btTransform& a, const btTransform& b) {
    constexpr btScalar CLOSE = btScalar(1e-5);
    if ((a.getOrigin() - b.getOrigin()).length2() > CLOSE * CLOSE) return false;
    for (int row = 0; row < 3; ++row) {
        if ((a.getBasis()[row] - b.getBasis()[row]).length2() > CLOSE * CLOSE) return false;
    }
    return true;
}

ShapeKey KeyOf(const Collider& collider) {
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
            key.meshVersion = mesh.mesh ? mesh.mesh->Version() : 0;
            break;
        }
    }
    return key;
}

// Notices go out in the order of the two colliders' creation, which every run repeats.
bool PairLess(const PairState& x, const PairState& y) {
    return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
}

// Routes the library's allocations through operator new, so the allocation checks see them too.
void* AllocateForBullet(size_t size) { return ::operator new(size); }
void FreeForBullet(void* p) { ::operator delete(p); }
}  // namespace

namespace {
// Pairs the arriving still proxy with each moving one whose box it overlaps, as the library's own
// tree collider does (the lower id first).
struct ArrivalCollider final : btDbvt::ICollide {
    btDbvtBroadphase* broadphase = nullptr;
    btDbvtProxy* proxy = nullptr;
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        if (other == proxy) return;
        btDbvtProxy* a = proxy;
        btDbvtProxy* b = other;
        if (a->m_uniqueId > b->m_uniqueId) btSwap(a, b);
        broadphase->m_paircache->addOverlappingPair(a, b);
        ++broadphase->m_newpairs;
    }
};
}  // namespace

btBroadphaseProxy* StillFirstBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                     int shapeType, void* userPtr, int collisionFilterGroup,
                                                     int collisionFilterMask, btDispatcher* dispatcher) {
    if ((collisionFilterGroup & btBroadphaseProxy::StaticFilter) == 0 || m_deferedcollide) {
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                             collisionFilterMask, dispatcher);
    }
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    const btDbvtVolume aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    proxy->m_uniqueId = ++m_gid;
    // Into the fixed tree and its list, where the library files proxies that stopped moving.
    proxy->stage = STAGECOUNT;
    btDbvt& fixed = m_sets[1];
    if (batching_) {
        // Hung at the top for now, with the node as the library would make it; EndBatch balances.
        auto* leaf = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
        leaf->volume = aabb;
        leaf->parent = nullptr;
        leaf->data = proxy;
        leaf->childs[1] = nullptr;
        if (fixed.m_root == nullptr) {
            fixed.m_root = leaf;
        } else {
            auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
            Merge(fixed.m_root->volume, aabb, node->volume);
            node->parent = nullptr;
            node->childs[0] = fixed.m_root;
            node->childs[1] = leaf;
            fixed.m_root->parent = node;
            leaf->parent = node;
            fixed.m_root = node;
        }
        ++fixed.m_leaves;
        proxy->leaf = leaf;
        ++batched_;
    } else {
        proxy->leaf = fixed.insert(aabb, proxy);
    }
    proxy->links[0] = nullptr;
    proxy->links[1] = m_stageRoots[STAGECOUNT];
    if (m_stageRoots[STAGECOUNT] != nullptr) m_stageRoots[STAGECOUNT]->links[0] = proxy;
    m_stageRoots[STAGECOUNT] = proxy;
    ArrivalCollider collider;
    collider.broadphase = this;
    collider.proxy = proxy;
    m_sets[0].collideTV(m_sets[0].m_root, aabb, collider);
    return proxy;
}

void StillFirstBroadphase::BeginBatch() {
    batching_ = true;
    batched_ = 0;
}

void StillFirstBroadphase::EndBatch() {
    batching_ = false;
    // A handful hung at the top cost nothing; the library's own steps even them out as it goes.
    constexpr int BALANCE_FROM = 16;
    constexpr int BOTTOM_UP_BELOW = 8;  // the library's bottom-up pass is cubic in what it is given
    if (batched_ >= BALANCE_FROM) m_sets[1].optimizeTopDown(BOTTOM_UP_BELOW);
    batched_ = 0;
}

World::AllocatorHook::AllocatorHook() { btAlignedAllocSetCustom(AllocateForBullet, FreeForBullet); }

World::World()
    : dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
      filter_(std::make_unique<PairFilter>()) {
    gContactAddedCallback = OnContactAdded;
    world_.setGravity(ToBt(gravity_));
    world_.getPairCache()->setOverlapFilterCallback(filter_.get());
    // Kinematic bodies are moved by code between steps; the world need not guess their motion.
    world_.setSynchronizeAllMotionStates(false);
}

World::~World() {
    for (auto& body : bodies_) {
        if (body->inWorld) world_.removeRigidBody(body->rigid.get());
        body->body->record_ = nullptr;
    }
    for (auto& record : colliders_) {
        if (record->inWorld) world_.removeCollisionObject(record->object.get());
        record->collider->record_ = nullptr;
    }
    bodies_.clear();
    colliders_.clear();
    if (gContactAddedCallback == OnContactAdded) gContactAddedCallback = nullptr;
}

// ---- membership ----

void World::AddCollider(Collider& collider) {
    if (collider.record_ != nullptr) return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->id = collider.Id();
    record->order = collider.InstanceId();
    record->listIndex = colliders_.size();
    record->tag.collider = record.get();
    collider.record_ = record.get();
    colliders_.push_back(std::move(record));
    topologyDirty_ = true;
}

void World::RemoveCollider(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (record == nullptr) return;
    EndPairsOf(*record);
    // Exits went out: a handler may have removed it meanwhile.
    record = collider.record_;
    if (record == nullptr) return;
    RemoveOwnObject(*record);
    if (BodyRecord* body = record->body) {
        auto drop = [record](std::vector<ColliderRecord*>& list) {
            list.erase(std::remove(list.begin(), list.end(), record), list.end());
        };
        const bool shaped = std::find(body->shaping.begin(), body->shaping.end(), record) != body->shaping.end();
        drop(body->shaping);
        drop(body->triggers);
        // The body's compound holds this shape: it is made again before the shape goes.
        if (shaped) RebuildBodyShape(*body);
    }
    collider.record_ = nullptr;
    const size_t index = record->listIndex;
    std::unique_ptr<ColliderRecord> doomed = std::move(colliders_[index]);
    if (index + 1 != colliders_.size()) {
        colliders_[index] = std::move(colliders_.back());
        colliders_[index]->listIndex = index;
    }
    colliders_.pop_back();
    topologyDirty_ = true;
}

void World::AddBody(Rigidbody& body) {
    if (body.record_ != nullptr) return;
    auto record = std::make_unique<BodyRecord>();
    record->body = &body;
    record->id = body.Id();
    record->order = body.InstanceId();
    record->listIndex = bodies_.size();
    record->tag.body = record.get();
    const btTransform pose = PoseOf(body.transform());
    record->lastPosition = body.transform().Position();
    record->lastRotation = body.transform().Rotation();
    btRigidBody::btRigidBodyConstructionInfo info(btScalar(std::max(body.mass, 1e-6f)), nullptr, &emptyShape_,
                                                  btVector3(1, 1, 1));
    info.m_startWorldTransform = pose;
    info.m_linearSleepingThreshold = SLEEP_LINEAR;
    info.m_angularSleepingThreshold = SLEEP_ANGULAR;
    record->rigid = std::make_unique<btRigidBody>(info);
    record->rigid->setUserPointer(&record->tag);
    record->rigid->setFlags(record->rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    record->rigid->setCollisionFlags(record->rigid->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    record->rigid->setLinearVelocity(ToBt(body.velocity_));
    record->rigid->setAngularVelocity(ToBt(body.angularVelocity_));
    body.record_ = record.get();
    bodies_.push_back(std::move(record));
    topologyDirty_ = true;
}

void World::RemoveBody(Rigidbody& body) {
    BodyRecord* record = body.record_;
    if (record == nullptr) return;
    body.velocity_ = FromBt(record->rigid->getLinearVelocity());
    body.angularVelocity_ = FromBt(record->rigid->getAngularVelocity());
    RemoveRigid(*record);
    for (ColliderRecord* c : record->triggers) {
        RemoveOwnObject(*c);
        c->body = nullptr;
    }
    for (ColliderRecord* c : record->shaping) {
        c->body = nullptr;
        c->childIndex = -1;
    }
    body.record_ = nullptr;
    const size_t index = record->listIndex;
    std::unique_ptr<BodyRecord> doomed = std::move(bodies_[index]);
    if (index + 1 != bodies_.size()) {
        bodies_[index] = std::move(bodies_.back());
        bodies_[index]->listIndex = index;
    }
    bodies_.pop_back();
    topologyDirty_ = true;
}

btRigidBody* World::RigidOf(const Rigidbody& body) const {
    return body.record_ != nullptr ? body.record_->rigid.get() : nullptr;
}

void World::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    world_.setGravity(ToBt(gravity));
    for (auto& body : bodies_) {
        body->settingsKnown = false;  // each body takes the new pull at the next step
        body->rigid->activate(true);
    }
}

// ---- world objects ----

void World::AddOwnObject(ColliderRecord& record) {
    if (record.inWorld) return;
    if (!record.built) BuildShape(record, KeyOf(*record.collider));
    if (!record.object) {
        record.object = std::make_unique<btCollisionObject>();
        record.object->setUserPointer(&record.tag);
    }
    btCollisionObject& object = *record.object;
    object.setCollisionShape(record.shape.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (record.collider->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    const bool riding = record.body != nullptr;
    flags |= (riding || record.moving) ? btCollisionObject::CF_KINEMATIC_OBJECT
                                       : btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(flags);
    record.lastPosition = record.collider->transform().Position();
    record.lastRotation = record.collider->transform().Rotation();
    if (riding) {
        UpdateAttachedTriggers(*record.body);
    } else {
        object.setWorldTransform(PoseOf(record.collider->transform()) * record.offset);
    }
    // Still shapes sleep: a sleeping body resting on one costs nothing.
    object.forceActivationState(riding && record.body->rigid->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
    const int group = riding ? int(btBroadphaseProxy::DefaultFilter) : int(btBroadphaseProxy::StaticFilter);
    const int mask = riding ? int(btBroadphaseProxy::AllFilter)
                            : int(btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    world_.addCollisionObject(&object, group, mask);
    record.inWorld = true;
    WakeBodiesNear(object);
}

void World::RemoveOwnObject(ColliderRecord& record) {
    if (!record.inWorld) return;
    WakeBodiesNear(*record.object);
    world_.removeCollisionObject(record.object.get());
    record.inWorld = false;
}

void World::AddRigid(BodyRecord& body) {
    if (body.inWorld) return;
    if (body.kinematic) {
        body.rigid->setCollisionFlags((body.rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT));
        body.rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.rigid->setCollisionFlags(body.rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.rigid->forceActivationState(ACTIVE_TAG);
    }
    world_.addRigidBody(body.rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.inWorld = true;
    body.kinematicInWorld = body.kinematic;
}

void World::RemoveRigid(BodyRecord& body) {
    if (!body.inWorld) return;
    WakeBodiesNear(*body.rigid);
    world_.removeRigidBody(body.rigid.get());
    body.inWorld = false;
}

void World::WakeBodiesNear(const btCollisionObject& object) {
    if (object.getBroadphaseHandle() == nullptr) return;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    for (auto& body : bodies_) {
        if (!body->inWorld || body->rigid.get() == &object || body->rigid->isActive()) continue;
        btVector3 blo, bhi;
        body->rigid->getAabb(blo, bhi);
        if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) body->rigid->activate(true);
    }
}

// ---- shapes ----

void World::BuildShape(ColliderRecord& record, const ShapeKey& key) {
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
                btScalar(std::max(MIN_EXTENT, key.radius * std::max(s.z, std::max(s.x, s.y)))));
            break;
        case ColliderKind::Capsule: {
            const int axis = key.direction;
            const float radius = std::max(MIN_EXTENT, key.radius * LargestAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]));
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
                const size_t usable = indices.size() / 3 * 3;
                for (size_t i = 0; i < usable; ++i) record.meshIndices.push_back(static_cast<int>(indices[i]));
                record.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(usable / 3), record.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
                    mesh->VertexCount(), record.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
                shape = std::make_unique<btBvhTriangleMeshShape>(record.meshArray.get(), true, true);
            } else {
                shape = std::make_unique<btEmptyShape>();
            }
            offset.setIdentity();
            break;
        }
    }
    std::unique_ptr<btCollisionShape> old = std::move(record.shape);
    record.shape = std::move(shape);
    record.offset = offset;
    record.key = key;
    record.built = true;
    if (record.inWorld) {
        btCollisionObject& object = *record.object;
        object.setCollisionShape(record.shape.get());
        // Contact caches made for the old shape would read the wrong kind of shape.
        world_.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                                 &dispatcher_);
        if (record.body == nullptr) object.setWorldTransform(PoseOf(record.collider->transform()) * record.offset);
        world_.updateSingleAabb(&object);
        WakeBodiesNear(object);
    }
    if (record.body != nullptr) record.body->shapeDirty = true;
}

void World::RebuildBodyShape(BodyRecord& body) {
    body.shapeDirty = false;
    const Transform& bodyTransform = body.body->transform();
    const btTransform bodyPose = PoseOf(bodyTransform);
    const btTransform toBody = bodyPose.inverse();
    btCollisionShape* shape = &emptyShape_;
    std::unique_ptr<btCompoundShape> compound;
    for (size_t i = 0; i < body.shaping.size(); ++i) {
        ColliderRecord& c = *body.shaping[i];
        if (!c.built) BuildShape(c, KeyOf(*c.collider));
        c.childIndex = static_cast<int>(i);
        const Transform& t = c.collider->transform();
        c.bodyLocal = &t == &bodyTransform ? c.offset : toBody * PoseOf(t) * c.offset;
    }
    const bool single = body.shaping.size() == 1 && body.shaping[0]->bodyLocal == btTransform::getIdentity();
    if (single) {
        shape = body.shaping[0]->shape.get();
    } else if (!body.shaping.empty()) {
        compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.shaping.size()));
        for (ColliderRecord* c : body.shaping) compound->addChildShape(c->bodyLocal, c->shape.get());
        shape = compound.get();
    }
    std::unique_ptr<btCompoundShape> old = std::move(body.compound);
    body.compound = std::move(compound);
    btRigidBody& rigid = *body.rigid;
    rigid.setCollisionShape(shape);
    if (body.inWorld) {
        world_.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(rigid.getBroadphaseHandle(),
                                                                                 &dispatcher_);
        world_.updateSingleAabb(&rigid);
    }
    body.settingsKnown = false;  // the mass properties follow the shape
    rigid.activate(true);
}

void World::ApplyBodySettings(BodyRecord& record) {
    const Rigidbody& body = *record.body;
    btRigidBody& rigid = *record.rigid;
    const float mass = std::max(body.mass, 1e-6f);
    if (record.settingsKnown && record.mass == mass && record.drag == body.drag &&
        record.angularDrag == body.angularDrag && record.useGravity == body.useGravity &&
        record.kinematic == body.isKinematic && record.constraints == body.constraints && record.gravity == gravity_)
        return;
    record.settingsKnown = true;
    record.mass = mass;
    record.drag = body.drag;
    record.angularDrag = body.angularDrag;
    record.useGravity = body.useGravity;
    record.kinematic = body.isKinematic;
    record.constraints = body.constraints;
    record.gravity = gravity_;

    if (record.kinematic) {
        rigid.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(1, 1, 1);
        const btCollisionShape* shape = rigid.getCollisionShape();
        if (shape != &emptyShape_) shape->calculateLocalInertia(btScalar(mass), inertia);
        rigid.setMassProps(btScalar(mass), inertia);
    }
    // Drag as a decay rate: the speed falls by e^(-drag) each second, whatever the step.
    rigid.setDamping(btScalar(1.0f - std::exp(-std::max(0.0f, body.drag))),
                     btScalar(1.0f - std::exp(-std::max(0.0f, body.angularDrag))));
    rigid.setGravity(body.useGravity && !record.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
    const auto freeAxis = [&](RigidbodyConstraints flag) { return HasFlag(body.constraints, flag) ? 0 : 1; };
    rigid.setLinearFactor(btVector3(freeAxis(RigidbodyConstraints::FreezePositionX),
                                    freeAxis(RigidbodyConstraints::FreezePositionY),
                                    freeAxis(RigidbodyConstraints::FreezePositionZ)));
    rigid.setAngularFactor(btVector3(freeAxis(RigidbodyConstraints::FreezeRotationX),
                                     freeAxis(RigidbodyConstraints::FreezeRotationY),
                                     freeAxis(RigidbodyConstraints::FreezeRotationZ)));
    rigid.updateInertiaTensor();
    if (record.inWorld && record.kinematicInWorld != record.kinematic) {
        // The broadphase files kinematic and dynamic bodies apart: it has to see it again.
        RemoveRigid(record);
        if (record.kinematic) rigid.setLinearVelocity(btVector3(0, 0, 0)), rigid.setAngularVelocity(btVector3(0, 0, 0));
        AddRigid(record);
        for (ColliderRecord* c : record.triggers) {
            RemoveOwnObject(*c);
            AddOwnObject(*c);
        }
    }
    if (!record.kinematic) rigid.activate(true);
}

// ---- keeping up with the scene ----

BodyRecord* FindBody(const Collider& collider) {
    if (collider.Kind() == ColliderKind::Mesh) return nullptr;
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->Parent()) {
        for (const auto& component : t->gameObject().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && body->IsActiveAndEnabled()) {
                if (BodyRecord* record = World::RecordOf(*body)) return record;
            }
        }
    }
    return nullptr;
}

void World::RebuildTopology() {
    topologyDirty_ = false;
    broadphase_.BeginBatch();
    std::vector<std::vector<ColliderRecord*>> before(bodies_.size());
    for (size_t i = 0; i < bodies_.size(); ++i) {
        before[i].swap(bodies_[i]->shaping);
        bodies_[i]->triggers.clear();
    }
    for (auto& owned : colliders_) {
        ColliderRecord& record = *owned;
        if (!record.collider->IsActiveAndEnabled()) {
            // Marked for destruction: out of every body now, out of the world at the next step.
            record.body = nullptr;
            record.childIndex = -1;
            continue;
        }
        BodyRecord* body = FindBody(*record.collider);
        const bool trigger = record.collider->isTrigger;
        const bool ownObject = body == nullptr || trigger;
        const bool changed = body != record.body || trigger != record.builtTrigger || ownObject != record.inWorld;
        if (changed) RemoveOwnObject(record);
        record.body = body;
        record.builtTrigger = trigger;
        if (body != nullptr) (trigger ? body->triggers : body->shaping).push_back(&record);
        if (!ownObject) record.childIndex = -1;
        if (changed && ownObject) AddOwnObject(record);
    }
    broadphase_.EndBatch();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (before[i] != bodies_[i]->shaping) bodies_[i]->shapeDirty = true;
    }
}

void World::SyncCollider(ColliderRecord& record) {
    Collider& collider = *record.collider;
    if (!collider.IsActiveAndEnabled()) return;
    if (collider.isTrigger != record.builtTrigger) {
        topologyDirty_ = true;
        return;
    }
    const ShapeKey key = KeyOf(collider);
    if (!record.built || !(key == record.key)) BuildShape(record, key);
    const Transform& t = collider.transform();
    if (record.body == nullptr) {
        if (!record.inWorld) return;
        const Vector3 position = t.Position();
        const Quaternion rotation = t.Rotation();
        if (position == record.lastPosition && rotation == record.lastRotation) return;
        record.lastPosition = position;
        record.lastRotation = rotation;
        btCollisionObject& object = *record.object;
        WakeBodiesNear(object);
        if (!record.moving) {
            record.moving = true;
            object.setCollisionFlags((object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        object.setWorldTransform(PoseOf(t) * record.offset);
        world_.updateSingleAabb(&object);
        WakeBodiesNear(object);
    } else if (&t != &record.body->body->transform() && !record.collider->isTrigger) {
        // A child's collider moved against its body: the compound takes the new pose. Worked out from
        // two world poses, it wobbles in the last bits as the body moves, which is no move.
        BodyRecord& body = *record.body;
        const btTransform local = PoseOf(body.body->transform()).inverse() * PoseOf(t) * record.offset;
        if (!SamePose(local, record.bodyLocal)) {
            record.bodyLocal = local;
            if (body.compound && record.childIndex >= 0 && record.childIndex < body.compound->getNumChildShapes() &&
                !body.shapeDirty) {
                body.compound->updateChildTransform(record.childIndex, local, true);
                if (body.inWorld) world_.updateSingleAabb(body.rigid.get());
                body.rigid->activate(true);
            } else {
                body.shapeDirty = true;
            }
        }
    }
}

void World::SyncBody(BodyRecord& record, bool forStep) {
    Rigidbody& body = *record.body;
    if (!body.IsActiveAndEnabled()) return;
    ApplyBodySettings(record);
    Transform& t = body.transform();
    Vector3 position = t.Position();
    Quaternion rotation = t.Rotation();
    if (forStep && record.hasMovePosition) position = record.movePosition;
    if (forStep && record.hasMoveRotation) rotation = record.moveRotation;
    if (position == record.lastPosition && rotation == record.lastRotation) return;
    btRigidBody& rigid = *record.rigid;
    const btTransform pose(ToBt(rotation), ToBt(position));
    rigid.setWorldTransform(pose);
    if (!record.kinematic) {
        // A teleport: the body is there now, with the speed it had.
        rigid.setInterpolationWorldTransform(pose);
        rigid.activate(true);
    }
    if (record.inWorld) world_.updateSingleAabb(&rigid);
    if (!forStep || !(record.hasMovePosition || record.hasMoveRotation)) {
        record.lastPosition = position;
        record.lastRotation = rotation;
    }
}

void World::UpdateAttachedTriggers(BodyRecord& body) {
    if (body.triggers.empty()) return;
    const btTransform bodyPose = body.rigid->getWorldTransform();
    const Transform& bodyTransform = body.body->transform();
    const bool awake = body.rigid->isActive();
    for (ColliderRecord* c : body.triggers) {
        if (!c->inWorld) continue;
        const Transform& t = c->collider->transform();
        // Its place on the body, from the scene, in case a child moved against the body.
        const btTransform local = &t == &bodyTransform ? c->offset : PoseOf(bodyTransform).inverse() * PoseOf(t) * c->offset;
        c->bodyLocal = local;
        c->object->setWorldTransform(bodyPose * local);
        c->object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
        world_.updateSingleAabb(c->object.get());
    }
}

void World::Prepare(bool forStep) {
    if (topologyDirty_) RebuildTopology();
    for (auto& c : colliders_) {
        if (c->collider->isTrigger != c->builtTrigger) topologyDirty_ = true;
    }
    if (topologyDirty_) RebuildTopology();
    for (auto& body : bodies_) SyncBody(*body, forStep);
    for (auto& c : colliders_) SyncCollider(*c);
    for (auto& body : bodies_) {
        if (!body->body->IsActiveAndEnabled()) continue;
        if (body->shapeDirty) RebuildBodyShape(*body);
        ApplyBodySettings(*body);
        if (!body->inWorld) AddRigid(*body);
        UpdateAttachedTriggers(*body);
    }
}

void World::SyncForQuery() { Prepare(false); }

void World::Refresh(BodyRecord& body) {
    if (topologyDirty_) RebuildTopology();
    if (body.shapeDirty) RebuildBodyShape(body);
    ApplyBodySettings(body);
}

void World::DropOut() {
    // Backwards, as leaving swaps the last record into the gap; a handler may take more out.
    for (size_t i = colliders_.size(); i-- > 0;) {
        if (i >= colliders_.size()) continue;
        Collider& collider = *colliders_[i]->collider;
        if (!collider.IsActiveAndEnabled()) RemoveCollider(collider);
    }
    for (size_t i = bodies_.size(); i-- > 0;) {
        if (i >= bodies_.size()) continue;
        Rigidbody& body = *bodies_[i]->body;
        if (!body.IsActiveAndEnabled()) RemoveBody(body);
    }
}

void World::Step(float seconds) {
    DropOut();
    Prepare(true);
    for (auto& body : bodies_) body->stepStartVelocity = FromBt(body->rigid->getLinearVelocity());
    // Without a body nothing can move or touch (still shapes never meet each other), so a room of
    // still colliders costs its idle frames only the look over their fields above.
    if (seconds > 0.0f && !bodies_.empty()) world_.stepSimulation(btScalar(seconds), 0, btScalar(seconds));
    WriteBack();
    GatherContacts();
    Dispatch();
}

void World::WriteBack() {
    for (auto& owned : bodies_) {
        BodyRecord& record = *owned;
        if (!record.inWorld) continue;
        Transform& t = record.body->transform();
        if (record.kinematic) {
            if (record.hasMovePosition) t.SetPosition(record.movePosition);
            if (record.hasMoveRotation) t.SetRotation(record.moveRotation);
        } else if (record.rigid->isActive() || record.hasMovePosition || record.hasMoveRotation) {
            const btTransform& pose = record.rigid->getWorldTransform();
            t.SetPosition(FromBt(pose.getOrigin()));
            t.SetRotation(FromBt(pose.getRotation()));
        }
        if (record.hasMovePosition || record.hasMoveRotation || !record.kinematic) {
            record.lastPosition = t.Position();
            record.lastRotation = t.Rotation();
        }
        record.hasMovePosition = false;
        record.hasMoveRotation = false;
        UpdateAttachedTriggers(record);
    }
}

// ---- contact notices ----

namespace {
// Who a notice is between: both colliders, and each side's body object where the collider sits on a
// child of it, so the body's own components hear it too.
Notice NoticeOf(NoticeKind kind, const PairState& pair) {
    Notice n;
    n.kind = kind;
    n.trigger = pair.trigger;
    n.a = pair.a->collider;
    n.aId = n.a->Id();
    n.b = pair.b->collider;
    n.bId = n.b->Id();
    if (pair.a->body != nullptr && &pair.a->body->body->gameObject() != &n.a->gameObject()) {
        n.aBodyObject = &pair.a->body->body->gameObject();
        n.aBodyObjectId = n.aBodyObject->Id();
    }
    if (pair.b->body != nullptr && &pair.b->body->body->gameObject() != &n.b->gameObject()) {
        n.bBodyObject = &pair.b->body->body->gameObject();
        n.bBodyObjectId = n.bBodyObject->Id();
    }
    return n;
}
}  // namespace

void World::GatherContacts() {
    current_.clear();
    const int manifolds = dispatcher_.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
        const size_t first = current_.size();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderRecord* c0 = ColliderOf(manifold->getBody0(), point.m_index0);
            ColliderRecord* c1 = ColliderOf(manifold->getBody1(), point.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
            const bool swap = c1->order < c0->order;
            ColliderRecord* a = swap ? c1 : c0;
            ColliderRecord* b = swap ? c0 : c1;
            PairState* pair = nullptr;
            for (size_t i = first; i < current_.size(); ++i) {
                if (current_[i].a == a && current_[i].b == b) pair = &current_[i];
            }
            if (pair == nullptr) {
                current_.emplace_back();
                pair = &current_.back();
                pair->a = a;
                pair->b = b;
                pair->orderA = a->order;
                pair->orderB = b->order;
                pair->trigger = a->collider->isTrigger || b->collider->isTrigger;
                pair->nearest = float(point.getDistance());
            }
            pair->nearest = std::min(pair->nearest, float(point.getDistance()));
            if (pair->contactCount < 4) {
                // The library's normal points from body 1 towards body 0.
                const Vector3 normal = FromBt(point.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
                pair->contacts[pair->contactCount++] = {
                    FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5)), normal};
            }
        }
    }
    std::sort(current_.begin(), current_.end(), PairLess);
    // Two bodies touching through two manifolds (never in practice) would make one pair twice.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const PairState& x, const PairState& y) { return x.a == y.a && x.b == y.b; }),
                   current_.end());

    auto velocityOf = [](const ColliderRecord& c) {
        return c.body != nullptr && !c.body->kinematic ? c.body->stepStartVelocity
               : c.body != nullptr                     ? FromBt(c.body->rigid->getLinearVelocity())
                                                       : Vector3::Zero();
    };
    auto awake = [](const ColliderRecord& c) { return c.body != nullptr && c.body->rigid->isActive(); };
    auto notice = [&](NoticeKind kind, const PairState& pair) {
        Notice n = NoticeOf(kind, pair);
        n.relativeVelocity = velocityOf(*pair.a) - velocityOf(*pair.b);
        n.contactCount = pair.contactCount;
        std::copy(pair.contacts, pair.contacts + pair.contactCount, n.contacts);
        notices_.push_back(n);
    };

    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && PairLess(pairs_[i], current_[j]))) {
            if (pairs_[i].announced) notice(NoticeKind::Exit, pairs_[i]);
            ++i;
        } else if (i == pairs_.size() || PairLess(current_[j], pairs_[i])) {
            current_[j].announced = true;
            notice(NoticeKind::Enter, current_[j]);
            ++j;
        } else if (current_[j].trigger != pairs_[i].trigger) {
            // A collider switched between trigger and solid: the old kind of touch ends, the new begins.
            if (pairs_[i].announced) notice(NoticeKind::Exit, pairs_[i]);
            current_[j].announced = true;
            notice(NoticeKind::Enter, current_[j]);
            ++i;
            ++j;
        } else {
            current_[j].announced = pairs_[i].announced;
            if (!current_[j].announced) {
                current_[j].announced = true;
                notice(NoticeKind::Enter, current_[j]);
            } else if (awake(*current_[j].a) || awake(*current_[j].b)) {
                notice(NoticeKind::Stay, current_[j]);
            }
            ++i;
            ++j;
        }
    }
    pairs_.swap(current_);
}

void World::EndPairsOf(ColliderRecord& record) {
    for (size_t i = 0; i < pairs_.size();) {
        PairState& pair = pairs_[i];
        if (pair.a != &record && pair.b != &record) {
            ++i;
            continue;
        }
        if (pair.announced) {
            notices_.push_back(NoticeOf(NoticeKind::Exit, pair));
        }
        pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    Dispatch();
}

namespace {
// Hands one side of a notice to every enabled component of the object (looked up again each time,
// since a handler may change what is there).
template <class Call>
void ToComponents(GameObject* object, ObjectId id, Call&& call) {
    if (object == nullptr || Object::Resolve(id) == nullptr) return;
    for (size_t k = 0; k < object->Components().size(); ++k) {
        if (Object::Resolve(id) == nullptr) return;
        Component* c = object->Components()[k].get();
        if (c->IsActiveAndEnabled()) call(*c);
    }
}

bool Alive(const Collider* c, ObjectId id, bool mustBeEnabled) {
    if (Object::Resolve(id) == nullptr) return false;
    return !mustBeEnabled || c->IsActiveAndEnabled();
}
}  // namespace

PairState* World::FindPair(uint64_t orderA, uint64_t orderB) {
    PairState key;
    key.orderA = orderA;
    key.orderB = orderB;
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, PairLess);
    if (it == pairs_.end() || it->orderA != orderA || it->orderB != orderB) return nullptr;
    return &*it;
}

void World::Dispatch() {
    if (dispatching_) return;  // the notice joins the queue the running dispatch is working through
    dispatching_ = true;
    for (size_t i = 0; i < notices_.size(); ++i) {
        const Notice n = notices_[i];  // a copy: handlers may add notices, and the queue may move
        const bool live = n.kind != NoticeKind::Exit;  // enters and stays need both ends still in play
        if (!Alive(n.a, n.aId, live) || !Alive(n.b, n.bId, live)) {
            if (n.kind == NoticeKind::Enter) {
                if (PairState* pair = FindPair(std::min(n.a->InstanceId(), n.b->InstanceId()),
                                               std::max(n.a->InstanceId(), n.b->InstanceId()))) {
                    pair->announced = false;
                }
            }
            continue;
        }
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? n.a : n.b;
            Collider* other = side == 0 ? n.b : n.a;
            const ObjectId selfId = side == 0 ? n.aId : n.bId;
            const ObjectId otherId = side == 0 ? n.bId : n.aId;
            if (!Alive(self, selfId, live) || !Alive(other, otherId, live)) break;
            ContactPoint contacts[4];
            const float sign = side == 0 ? 1.0f : -1.0f;
            for (int k = 0; k < n.contactCount; ++k) contacts[k] = {n.contacts[k].point, n.contacts[k].normal * sign};
            Collision collision;
            collision.collider = other;
            collision.gameObject = &other->gameObject();
            collision.relativeVelocity = n.relativeVelocity * sign;
            collision.contacts = contacts;
            collision.contactCount = n.contactCount;
            auto deliver = [&](Component& c) {
                if (n.trigger) {
                    if (n.kind == NoticeKind::Enter) ContactDispatch::TriggerEnter(c, *other);
                    else if (n.kind == NoticeKind::Stay) ContactDispatch::TriggerStay(c, *other);
                    else ContactDispatch::TriggerExit(c, *other);
                } else {
                    if (n.kind == NoticeKind::Enter) ContactDispatch::Enter(c, collision);
                    else if (n.kind == NoticeKind::Stay) ContactDispatch::Stay(c, collision);
                    else ContactDispatch::Exit(c, collision);
                }
            };
            ToComponents(&self->gameObject(), self->gameObject().Id(), deliver);
            GameObject* bodyObject = side == 0 ? n.aBodyObject : n.bBodyObject;
            const ObjectId bodyObjectId = side == 0 ? n.aBodyObjectId : n.bBodyObjectId;
            if (bodyObject != nullptr && Object::Resolve(bodyObjectId) != nullptr && Alive(other, otherId, live))
                ToComponents(bodyObject, bodyObjectId, deliver);
        }
    }
    notices_.clear();
    dispatching_ = false;
}

// ---- ray casts ----

namespace {
// The broad phase hands over every world object whose box the ray crosses; each collider's exact
// test decides (so distances, normals and texture coordinates are exact, not the library's
// approximate convex casts).
class RayQuery final : public btCollisionWorld::RayResultCallback {
public:
    RayQuery(const Ray& ray, float length, float maxDistance, QueryTriggerInteraction triggers,
             std::vector<RaycastHit>* all)
        : ray_(ray), length_(length), maxDistance_(maxDistance), triggers_(triggers), all_(all) {}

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
        const float limit = all_ != nullptr ? maxDistance_ : (found ? best.distance : maxDistance_);
        if (!c.Raycast(ray_, limit, hit)) return;
        if (all_ != nullptr) {
            // Nearest first; equal distances keep the order found.
            auto at = std::upper_bound(all_->begin(), all_->end(), hit.distance,
                                       [](float d, const RaycastHit& h) { return d < h.distance; });
            all_->insert(at, hit);
            return;
        }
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
    if (!(maxDistance >= 0.0f)) return false;
    float length = maxDistance;
    if (!std::isfinite(length)) {
        // As far as anything in the world reaches from the ray's origin.
        btVector3 lo, hi;
        broadphase_.getBroadphaseAabb(lo, hi);
        const btVector3 o = ToBt(ray.origin);
        const btVector3 far(std::max(std::fabs(lo.x() - o.x()), std::fabs(hi.x() - o.x())),
                            std::max(std::fabs(lo.y() - o.y()), std::fabs(hi.y() - o.y())),
                            std::max(std::fabs(lo.z() - o.z()), std::fabs(hi.z() - o.z())));
        length = static_cast<float>(far.length()) + 1.0f;
        if (!std::isfinite(length)) return false;
    }
    RayQuery query(ray, length, maxDistance, triggers, all);
    world_.rayTest(ToBt(ray.origin), ToBt(ray.origin + ray.direction * length), query);
    if (nearest != nullptr && query.found) *nearest = query.best;
    return all != nullptr ? !all->empty() : query.found;
}

namespace {
// The front-facing triangle nearest along a ray in the mesh shape's own frame.
class TriangleRay final : public btTriangleCallback {
public:
    TriangleRay(Vector3 origin, Vector3 direction, float maxDistance)
        : origin_(origin), direction_(direction), limit_(maxDistance) {}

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
    const Vector3 origin = inverse * (ray.origin - transform.Position());
    const Vector3 direction = inverse * ray.direction;
    float reach = maxDistance;
    if (!std::isfinite(reach)) {
        const btVector3 lo = shape->getLocalAabbMin(), hi = shape->getLocalAabbMax();
        const Vector3 far(std::max(std::fabs(float(lo.x()) - origin.x), std::fabs(float(hi.x()) - origin.x)),
                          std::max(std::fabs(float(lo.y()) - origin.y), std::fabs(float(hi.y()) - origin.y)),
                          std::max(std::fabs(float(lo.z()) - origin.z), std::fabs(float(hi.z()) - origin.z)));
        reach = far.Magnitude() + 1.0f;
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
    const size_t base = static_cast<size_t>(cast.triangle_) * 3;
    if (base + 2 < indices.size() && uvs.size() == mesh->Vertices().size()) {
        const Vector2 ua = uvs[indices[base]], ub = uvs[indices[base + 1]], uc = uvs[indices[base + 2]];
        const float w = 1.0f - cast.bu - cast.bv;
        hit.textureCoord = ua * w + ub * cast.bu + uc * cast.bv;
    }
    return true;
}

}  // namespace PhysicsDetail
}  // namespace Platform
