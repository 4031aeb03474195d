#include <new>

#include "platform/physics/world_detail.h"

namespace Platform::PhysicsDetail {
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

}  // namespace Platform::PhysicsDetail
