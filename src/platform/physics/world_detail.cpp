/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies, and writes the
 * simulated poses back. Adding a component files a record and marks the topology dirty; Prepare
 * later settles which collider shapes or rides on which body, renews shapes and settings, and puts
 * bodies into the world. Step runs DropOut, Prepare, the simulation, WriteBack, GatherContacts and
 * Dispatch in that order, while queries use Prepare alone. The last pose kept in a record tells a
 * move made by scene code from one the solver made. The two record lists own the records;
 * components and Bullet user pointers refer to them by raw pointer.
 */
#include "platform/physics/world_detail.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "platform/physics/world_helpers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace Platform::PhysicsDetail {
namespace {
// The solver's resting wobble stays below these (world units and radians a second); Bullet's own
// defaults would put a slowly sliding pancake to sleep.
constexpr btScalar SLEEP_LINEAR = btScalar(0.1);
constexpr btScalar SLEEP_ANGULAR = btScalar(0.15);

// Compares squared distances to spare the roots: origins and basis rows may differ by up to 1e-5.
// A wobble of 1e-6 squares to 1e-12, below the limit of 1e-10, and counts as the same; a shift of
// 2e-5 squares to 4e-10 and does not.
bool SamePose(const btTransform& a, const btTransform& b) {
    constexpr btScalar CLOSE = btScalar(1e-5);
    if ((a.getOrigin() - b.getOrigin()).length2() > CLOSE * CLOSE) return false;
    for (int row = 0; row < 3; ++row) {
        if ((a.getBasis()[row] - b.getBasis()[row]).length2() > CLOSE * CLOSE) return false;
    }
    return true;
}

// Routes the library's allocations through operator new, so the allocation checks see them too.
void* AllocateForBullet(size_t size) { return ::operator new(size); }
void FreeForBullet(void* p) { ::operator delete(p); }

// The enabled body a collider shapes or rides on: the nearest on its own object or above it.
BodyRecord* FindBody(const Collider& collider) {
    // A mesh collider belongs to no body even when a Rigidbody sits above it, so it gets a world
    // object of its own.
    if (collider.Kind() == ColliderKind::Mesh) return nullptr;
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->Parent()) {
        for (const auto& component : t->gameObject().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body != nullptr && body->IsActiveAndEnabled()) {
                // An enabled body without a record is passed over and the search goes on upward.
                if (BodyRecord* record = World::RecordOf(*body)) return record;
            }
        }
    }
    return nullptr;
}

// Takes the record at `index` out of its list, the last one filling the gap (so no index but the
// moved one's changes); it lives on in the result until the caller is done with it.
template <class Record>
std::unique_ptr<Record> TakeOut(std::vector<std::unique_ptr<Record>>& list, size_t index) {
    std::unique_ptr<Record> taken = std::move(list[index]);
    // When the last record is the one taken, its slot is already empty and writing listIndex
    // through it would go through null. With five records and index 1, record 4 moves to slot 1
    // and its listIndex becomes 1.
    if (index + 1 != list.size()) {
        list[index] = std::move(list.back());
        list[index]->listIndex = index;
    }
    list.pop_back();
    return taken;
}
}  // namespace

// The hook is global to Bullet, and memory has to be freed by the partner of the function that
// allocated it, so this must run before Bullet's first allocation.
World::AllocatorHook::AllocatorHook() { btAlignedAllocSetCustom(AllocateForBullet, FreeForBullet); }

World::World()
    : dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
      filter_(MakePairFilter()) {
    // One global for the whole library. Bullet calls it just for contacts where an object has
    // CF_CUSTOM_MATERIAL_CALLBACK, which AddBody and AddOwnObject set.
    gContactAddedCallback = OnContactAdded;
    world_.setGravity(ToBt(gravity_));
    // The pair cache holds a raw pointer; filter_ keeps the ownership.
    world_.getPairCache()->setOverlapFilterCallback(filter_.get());
    // Kinematic bodies are moved by code between steps; the world need not guess their motion.
    world_.setSynchronizeAllMotionStates(false);
}

// Takes the objects out of the world before their records free them, and clears record_ so that
// components which outlive the world hold no dangling pointer. Pairs still touching get no exit
// notice here.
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
    // A second call changes nothing. The shape and world object come later, once RebuildTopology
    // knows whether a body takes this collider.
    if (collider.record_ != nullptr) return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->id = collider.Id();
    // Pairs are sorted by this number and Dispatch finds them again by InstanceId, so the two must
    // stay equal.
    record->order = collider.InstanceId();
    record->listIndex = colliders_.size();
    // The record lives on the heap behind a unique_ptr, so its tag keeps its address while the
    // list grows or shuffles.
    record->tag.collider = record.get();
    collider.record_ = record.get();
    colliders_.push_back(std::move(record));
    topologyDirty_ = true;
}

void World::RemoveCollider(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (record == nullptr) return;
    // The pairs hold raw pointers to this record, so they must be gone before it is freed.
    EndPairsOf(*record);
    // Exits went out: a handler may have removed it meanwhile.
    record = collider.record_;
    if (record == nullptr) return;
    RemoveOwnObject(*record);
    if (BodyRecord* body = record->body) {
        auto drop = [record](std::vector<ColliderRecord*>& list) {
            list.erase(std::remove(list.begin(), list.end(), record), list.end());
        };
        // Asked before drop takes the record off the list. A trigger is no part of the compound,
        // so losing one needs no rebuild.
        const bool shaped = std::find(body->shaping.begin(), body->shaping.end(), record) != body->shaping.end();
        drop(body->shaping);
        drop(body->triggers);
        // The body's compound holds this shape: it is made again before the shape goes.
        if (shaped) RebuildBodyShape(*body);
    }
    collider.record_ = nullptr;
    // Holds the record, with its shape and object, until the function returns; by then neither the
    // world nor the body refers to it.
    const std::unique_ptr<ColliderRecord> doomed = TakeOut(colliders_, record->listIndex);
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
    // With the current pose stored as the last one, the first SyncBody sees no move unless the
    // scene makes one.
    record->lastPosition = body.transform().Position();
    record->lastRotation = body.transform().Rotation();
    // Bullet takes a mass of zero to mean an immovable body, hence the floor of 1e-6. The empty
    // shape and unit inertia are placeholders until the real shape and settings arrive.
    btRigidBody::btRigidBodyConstructionInfo info(btScalar(std::max(body.mass, 1e-6f)), nullptr, &emptyShape_,
                                                  btVector3(1, 1, 1));
    info.m_startWorldTransform = pose;
    info.m_linearSleepingThreshold = SLEEP_LINEAR;
    info.m_angularSleepingThreshold = SLEEP_ANGULAR;
    record->rigid = std::make_unique<btRigidBody>(info);
    record->rigid->setUserPointer(&record->tag);
    // Without this flag, adding the body or changing the world's gravity would overwrite the
    // body's own gravity, which ApplyBodySettings sets from useGravity.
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
    // Saved on the component, where AddBody reads it, so a body that is removed and added again
    // goes on at its old speed.
    body.velocity_ = FromBt(record->rigid->getLinearVelocity());
    body.angularVelocity_ = FromBt(record->rigid->getAngularVelocity());
    RemoveRigid(*record);
    // Riding triggers have world objects of their own, which must leave too; shaping colliders
    // lived inside the compound and just lose their link. The next RebuildTopology finds both a
    // new place.
    for (ColliderRecord* c : record->triggers) {
        RemoveOwnObject(*c);
        c->body = nullptr;
    }
    for (ColliderRecord* c : record->shaping) {
        c->body = nullptr;
        c->childIndex = -1;
    }
    body.record_ = nullptr;
    const std::unique_ptr<BodyRecord> doomed = TakeOut(bodies_, record->listIndex);
    topologyDirty_ = true;
}

btRigidBody* World::RigidOf(const Rigidbody& body) const {
    return body.record_ != nullptr ? body.record_->rigid.get() : nullptr;
}

void World::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    // Bodies ignore the world's gravity because of BT_DISABLE_WORLD_GRAVITY; theirs comes from
    // gravity_ through ApplyBodySettings.
    world_.setGravity(ToBt(gravity));
    for (auto& body : bodies_) {
        body->settingsKnown = false;  // each body takes the new pull at the next step
        body->rigid->activate(true);
    }
}

// ---- world objects ----

void World::AddOwnObject(ColliderRecord& record) {
    if (record.inWorld) return;
    // The shape has to exist before it is handed to the object below.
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
    // A trigger riding a body, or a collider that has moved once, is kinematic; the rest are
    // static. CF_NO_CONTACT_RESPONSE above still lets Bullet find a trigger's contacts but keeps
    // the solver from pushing on them.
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
    // The static group sends a proxy straight into the broadphase's fixed tree, and its mask
    // leaves out that same group, so two still shapes make no pair. A riding trigger takes the
    // default group, so it can pair with still shapes.
    const int group = riding ? int(btBroadphaseProxy::DefaultFilter) : int(btBroadphaseProxy::StaticFilter);
    const int mask = riding ? int(btBroadphaseProxy::AllFilter)
                            : int(btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    world_.addCollisionObject(&object, group, mask);
    record.inWorld = true;
    // After the adding, since WakeBodiesNear does nothing for an object without a broadphase
    // handle.
    WakeBodiesNear(object);
}

void World::RemoveOwnObject(ColliderRecord& record) {
    if (!record.inWorld) return;
    // Before the removal, while the handle is still there: a body asleep on this shape must wake,
    // or it would hang in the air.
    WakeBodiesNear(*record.object);
    world_.removeCollisionObject(record.object.get());
    record.inWorld = false;
}

void World::AddRigid(BodyRecord& body) {
    if (body.inWorld) return;
    if (body.kinematic) {
        // A kinematic body is kept from falling asleep, so its contacts go on being processed
        // while it stands still.
        body.rigid->setCollisionFlags((body.rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT));
        body.rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.rigid->setCollisionFlags(body.rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Forced, because activate cannot bring a body out of DISABLE_DEACTIVATION, the state it
        // has after being kinematic.
        body.rigid->forceActivationState(ACTIVE_TAG);
    }
    // The group is given outright: Bullet's shorter overload files a kinematic body under
    // StaticFilter, and its pairs with still colliders would be filtered out.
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

// Wakes sleeping bodies whose boxes overlap the object's box, so a near miss wakes too. A moving
// collider calls it at both the old and the new pose, for the bodies it leaves and those it
// reaches.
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

// ---- body settings ----

void World::ApplyBodySettings(BodyRecord& record) {
    const Rigidbody& body = *record.body;
    btRigidBody& rigid = *record.rigid;
    const float mass = std::max(body.mass, 1e-6f);
    // Leaving early does more than save work: the activate at the end would otherwise wake the
    // body on each call, and it could not stay asleep.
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
        // The placeholder shape keeps the unit inertia; a real one gives its own for this mass.
        if (shape != &emptyShape_) shape->calculateLocalInertia(btScalar(mass), inertia);
        rigid.setMassProps(btScalar(mass), inertia);
    }
    // Drag as a decay rate: the speed falls by e^(-drag) each second, whatever the step.
    rigid.setDamping(btScalar(1.0f - std::exp(-std::max(0.0f, body.drag))),
                     btScalar(1.0f - std::exp(-std::max(0.0f, body.angularDrag))));
    // Set after the mass, as Bullet stores gravity as a force: a mass of 2 under a pull of -10
    // stores -20.
    rigid.setGravity(body.useGravity && !record.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
    // A factor of 0 blocks motion on that axis and 1 leaves it free, so FreezePositionY alone
    // gives (1, 0, 1).
    const auto freeAxis = [&](RigidbodyConstraints flag) { return HasFlag(body.constraints, flag) ? 0 : 1; };
    rigid.setLinearFactor(btVector3(freeAxis(RigidbodyConstraints::FreezePositionX),
                                    freeAxis(RigidbodyConstraints::FreezePositionY),
                                    freeAxis(RigidbodyConstraints::FreezePositionZ)));
    rigid.setAngularFactor(btVector3(freeAxis(RigidbodyConstraints::FreezeRotationX),
                                     freeAxis(RigidbodyConstraints::FreezeRotationY),
                                     freeAxis(RigidbodyConstraints::FreezeRotationZ)));
    // setMassProps changes just the local inertia; this carries it over to the world axes for the
    // current rotation.
    rigid.updateInertiaTensor();
    if (record.inWorld && record.kinematicInWorld != record.kinematic) {
        // The broadphase files kinematic and dynamic bodies apart: it has to see it again.
        RemoveRigid(record);
        if (record.kinematic) rigid.setLinearVelocity(btVector3(0, 0, 0)), rigid.setAngularVelocity(btVector3(0, 0, 0));
        AddRigid(record);
        // The pair filter is asked when a pair is made, and its answer depends on whether the body
        // is kinematic, so the riding triggers must make their pairs afresh too.
        for (ColliderRecord* c : record.triggers) {
            RemoveOwnObject(*c);
            AddOwnObject(*c);
        }
    }
    if (!record.kinematic) rigid.activate(true);
}

// ---- keeping up with the scene ----

void World::RebuildTopology() {
    topologyDirty_ = false;
    // Still shapes added between here and EndBatch are hung at the top of the fixed tree and
    // balanced together, so each addition below has to fall inside the batch.
    broadphase_.BeginBatch();
    std::vector<std::vector<ColliderRecord*>> before(bodies_.size());
    for (size_t i = 0; i < bodies_.size(); ++i) {
        // The swap leaves the shaping list empty for refilling and keeps the old one to compare
        // with at the end.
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
        // The world object is stale when the body or trigger flag changed, or when its presence in
        // the world no longer matches the need. A trigger on a body that turns solid has ownObject
        // false but inWorld true, so its object goes and it joins the compound.
        const bool changed = body != record.body || trigger != record.builtTrigger || ownObject != record.inWorld;
        if (changed) RemoveOwnObject(record);
        record.body = body;
        record.builtTrigger = trigger;
        // Done for unchanged colliders as well, since the body lists were emptied above.
        if (body != nullptr) (trigger ? body->triggers : body->shaping).push_back(&record);
        if (!ownObject) record.childIndex = -1;
        if (changed && ownObject) AddOwnObject(record);
    }
    broadphase_.EndBatch();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        // The order counts as well as the members, because childIndex is a position in the
        // compound. A body with an identical list keeps its shape.
        if (before[i] != bodies_[i]->shaping) bodies_[i]->shapeDirty = true;
    }
}

void World::SyncCollider(ColliderRecord& record) {
    Collider& collider = *record.collider;
    if (!collider.IsActiveAndEnabled()) return;
    // Solid and trigger colliders are held in different ways, so the switch is left to
    // RebuildTopology.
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
        // An exact comparison will do, as the solver does not write to a collider without a body;
        // a still one costs no more than this.
        if (position == record.lastPosition && rotation == record.lastRotation) return;
        record.lastPosition = position;
        record.lastRotation = rotation;
        btCollisionObject& object = *record.object;
        WakeBodiesNear(object);
        // The first move makes the collider kinematic from then on: AddOwnObject reads the same
        // flag if it enters the world again.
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
        const btTransform local = BodyLocalPose(body.body->transform(), t, record.offset);
        if (!SamePose(local, record.bodyLocal)) {
            record.bodyLocal = local;
            // The child is moved in place when the compound is up to date and holds it. Otherwise
            // the body is marked, and Prepare rebuilds the whole shape after this pass.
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

// Carries the scene's pose into Bullet when it differs from the last one known. A pending move
// target replaces the Transform's pose for a step; a query ignores it and sees the scene as it
// stands.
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
    // A kinematic body keeps its old interpolation pose, from which Bullet works out its velocity:
    // 0.1 units moved in a 0.02 s step make 5 units a second.
    if (!record.kinematic) {
        // A teleport: the body is there now, with the speed it had.
        rigid.setInterpolationWorldTransform(pose);
        rigid.activate(true);
    }
    if (record.inWorld) world_.updateSingleAabb(&rigid);
    // With a move pending the Transform still has the old pose; WriteBack stores the last pose
    // once it has set the new one.
    if (!forStep || !(record.hasMovePosition || record.hasMoveRotation)) {
        record.lastPosition = position;
        record.lastRotation = rotation;
    }
}

void World::UpdateAttachedTriggers(BodyRecord& body) {
    if (body.triggers.empty()) return;
    // Taken from the rigid body, not its Transform, so the triggers sit where Bullet has the body.
    // A body at (10, 0, 0) without rotation puts a trigger with local offset (0, 1, 0) at (10, 1,
    // 0).
    const btTransform bodyPose = body.rigid->getWorldTransform();
    const Transform& bodyTransform = body.body->transform();
    const bool awake = body.rigid->isActive();
    for (ColliderRecord* c : body.triggers) {
        if (!c->inWorld) continue;
        // Its place on the body, from the scene, in case a child moved against the body.
        const btTransform local = BodyLocalPose(bodyTransform, c->collider->transform(), c->offset);
        c->bodyLocal = local;
        c->object->setWorldTransform(bodyPose * local);
        c->object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
        world_.updateSingleAabb(c->object.get());
    }
}

void World::Prepare(bool forStep) {
    // Rebuilt before the loop so that new records have their builtTrigger when it is compared; a
    // flag flipped since then brings the second rebuild.
    if (topologyDirty_) RebuildTopology();
    for (auto& c : colliders_) {
        if (c->collider->isTrigger != c->builtTrigger) topologyDirty_ = true;
    }
    if (topologyDirty_) RebuildTopology();
    for (auto& body : bodies_) SyncBody(*body, forStep);
    // Before the loop below, as a changed collider may mark its body's shape for rebuilding.
    for (auto& c : colliders_) SyncCollider(*c);
    for (auto& body : bodies_) {
        if (!body->body->IsActiveAndEnabled()) continue;
        if (body->shapeDirty) RebuildBodyShape(*body);
        // Comes after the shape, from which the inertia is worked out, and before AddRigid, which
        // reads the kinematic flag stored here.
        ApplyBodySettings(*body);
        if (!body->inWorld) AddRigid(*body);
        UpdateAttachedTriggers(*body);
    }
}

void World::SyncForQuery() { Prepare(false); }

// Brings one body's shape and settings up to date without reading its pose from the scene.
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
    // Bodies leave after colliders, because RemoveBody clears the link through which an exit
    // notice finds the body's object.
    for (size_t i = bodies_.size(); i-- > 0;) {
        if (i >= bodies_.size()) continue;
        Rigidbody& body = *bodies_[i]->body;
        if (!body.IsActiveAndEnabled()) RemoveBody(body);
    }
}

// Zero substeps make Bullet take a single step of exactly the given length. When the simulation is
// skipped, the stages around it still run.
void World::Step(float seconds) {
    DropOut();
    Prepare(true);
    // The solver changes velocities during the step, so notices use these: a ball that lands at 5
    // units a second reports 5, not what is left after the impact.
    for (auto& body : bodies_) body->stepStartVelocity = FromBt(body->rigid->getLinearVelocity());
    // Without a body nothing can move or touch (still shapes never meet each other), so a room of
    // still colliders costs its idle frames only the look over their fields above.
    if (seconds > 0.0f && !bodies_.empty()) world_.stepSimulation(btScalar(seconds), 0, btScalar(seconds));
    // Poses are written before Dispatch so that contact handlers see the scene after the step.
    WriteBack();
    GatherContacts();
    Dispatch();
}

void World::WriteBack() {
    for (auto& owned : bodies_) {
        BodyRecord& record = *owned;
        if (!record.inWorld) continue;
        Transform& t = record.body->transform();
        // The scene owns a kinematic pose, so just a pending move is written. A dynamic body takes
        // the solver's pose, and a sleeping one without a pending move leaves its Transform
        // untouched.
        if (record.kinematic) {
            if (record.hasMovePosition) t.SetPosition(record.movePosition);
            if (record.hasMoveRotation) t.SetRotation(record.moveRotation);
        } else if (record.rigid->isActive() || record.hasMovePosition || record.hasMoveRotation) {
            const btTransform& pose = record.rigid->getWorldTransform();
            t.SetPosition(FromBt(pose.getOrigin()));
            t.SetRotation(FromBt(pose.getRotation()));
        }
        if (record.hasMovePosition || record.hasMoveRotation || !record.kinematic) {
            // Read back from the Transform, since a world pose stored under a parent may return
            // with different last bits. SyncBody compares exactly and would take that for a
            // teleport, waking the body.
            record.lastPosition = t.Position();
            record.lastRotation = t.Rotation();
        }
        // A move target holds for one step.
        record.hasMovePosition = false;
        record.hasMoveRotation = false;
        UpdateAttachedTriggers(record);
    }
}

}  // namespace Platform::PhysicsDetail
