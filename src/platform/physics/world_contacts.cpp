#include <algorithm>
#include <cstddef>
#include <memory>

#include "platform/physics/world_helpers.h"
#include "platform/scene/game_object.h"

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
BodyRecord* OwningBody(const ObjectTag* tag) {
    if (tag == nullptr) return nullptr;
    return tag->body != nullptr ? tag->body : (tag->collider != nullptr ? tag->collider->body : nullptr);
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

// Notices go out in the order of the two colliders' creation, which every run repeats.
bool PairLess(const PairState& x, const PairState& y) {
    return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
}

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

std::unique_ptr<btOverlapFilterCallback> MakePairFilter() { return std::make_unique<PairFilter>(); }

// Every point a manifold keeps counts as touching: the library keeps them only within its contact
// threshold (about 2 cm). Counting only true overlap would make resting bodies flicker in and out,
// and would tell an enter one step late, after the solver had already slowed the bodies down.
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

}  // namespace PhysicsDetail
}  // namespace Platform
