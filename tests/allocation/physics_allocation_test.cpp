/*
 * Lets five bodies fall asleep among still colliders and trigger zones over eight simulated
 * seconds, then counts allocations across 120 single steps with three ray casts each. Whatever may
 * allocate once is done before the counter is first read: the world has settled, the hit list has
 * its room and one cast has been made. The hit total and the second sleep check prove that the
 * counted frames held real hits and bodies still at rest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "allocation/counting_allocator.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/primitives.h"

// A room of still colliders with bodies come to rest on its floor: its fixed steps and the taps'
// ray casts run without allocating.
TEST(SteadyPhysics, StillCollidersAndSleepingBodiesAllocateNothing) {
    Platform::Log::SetEcho(false);
    Platform::HeadlessApp app;
    using namespace Platform;
    GameObject::Create("Floor").AddComponent<PlaneCollider>();
    GameObject& rug = GameObject::Create("Rug");
    rug.transform().SetPosition({3, 0.01f, 3});
    rug.AddComponent<MeshCollider>().mesh = CreatePlaneMesh(2.0f, 4);
    for (int i = 0; i < 6; ++i) {
        GameObject& shelf = GameObject::Create("Shelf");
        shelf.transform().SetPosition({-4.0f + 1.6f * static_cast<float>(i), 1, 4});
        shelf.AddComponent<BoxCollider>().size = Vector3(1, 2, 1);
        GameObject& zone = GameObject::Create("Zone");
        zone.transform().SetPosition({-4.0f + 1.6f * static_cast<float>(i), 3, -4});
        auto& trigger = zone.AddComponent<SphereCollider>();
        trigger.isTrigger = true;
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 5; ++i) {
        GameObject& crate = GameObject::Create("Crate");
        crate.transform().SetPosition({-2.0f + static_cast<float>(i), 0.6f + 0.3f * static_cast<float>(i), 0});
        if (i % 2 == 0) {
            crate.AddComponent<BoxCollider>();
        } else {
            crate.AddComponent<SphereCollider>();
        }
        bodies.push_back(&crate.AddComponent<Rigidbody>());
    }
    app.RunSeconds(8.0);
    for (const Rigidbody* body : bodies) ASSERT_TRUE(body->IsSleeping());

    std::vector<RaycastHit> hits;
    // RaycastAll is handed this list in every counted frame, so its room is made here, where
    // growth does not reach the count.
    hits.reserve(16);
    RaycastHit hit;
    int found = 0;
    // The broad phase makes its stack for walking rays on the first cast and keeps it.
    Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, hit);
    const uint64_t before = AllocationCounter::Count();
    for (int frame = 0; frame < 120; ++frame) {
        app.Step();
        const float x = -4.0f + 0.07f * static_cast<float>(frame);
        found += Physics::Raycast(Ray{{x, 10, 0.2f}, {0, -1, 0.02f}}, hit) ? 1 : 0;
        found += Physics::RaycastAll(Ray{{x, 1, -10}, {0, 0, 1}}, hits);
        found += Physics::Raycast(Ray{{3.2f, 5, 3.1f}, {0, -1, 0}}, hit) ? 1 : 0;
    }
    EXPECT_EQ(AllocationCounter::Count() - before, 0u) << "allocations in 120 frames of a resting world";
    // The two single casts add at most 2 a frame, 240 in 120 frames, so a larger total needs hits
    // from RaycastAll as well.
    EXPECT_GT(found, 240) << "the casts hit things, so the check above covers hits too";
    for (const Rigidbody* body : bodies) EXPECT_TRUE(body->IsSleeping());
}
