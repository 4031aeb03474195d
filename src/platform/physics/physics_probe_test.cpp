/*
 * Runs the physics probe twice in the middle of a small game scene, checks that both answers
 * match, and then checks that the game's crate, settings and ray queries are as they were.
 */
#include "platform/physics/physics_probe.h"

#include <gtest/gtest.h>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace Platform {
namespace {

TEST(PhysicsProbe, RepeatsItselfAndLeavesTheGamesWorldAlone) {
    Log::SetEcho(false);
    HeadlessApp app;
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({0, 10, 0});
    crate.AddComponent<BoxCollider>();
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    GameObject::Create("Floor").AddComponent<PlaneCollider>();
    app.Step(3);
    const Vector3 before = body.Position();
    // Set to the opposite of the default, so the later check can tell a restored value from a
    // reset one.
    Physics::autoSimulation = false;

    const std::string first = RunPhysicsProbe();
    EXPECT_EQ(RunPhysicsProbe(), first);
    EXPECT_NE(first.find("\"values\":[\""), std::string::npos) << first;
    EXPECT_EQ(body.Position(), before) << "the probe stepped only its own world";
    EXPECT_FALSE(Physics::autoSimulation);
    // The probe's root object must be gone as well as its world.
    EXPECT_EQ(GameObject::FindByPath("PhysicsProbe"), nullptr);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 20, 0}, Vector3::Down()}, hit));
    EXPECT_EQ(hit.collider, crate.GetComponent<Collider>()) << "the game's world answers rays again";
    Physics::autoSimulation = true;
    // The crate must fall further, which shows that the game's world still steps.
    app.RunSeconds(0.5);
    EXPECT_LT(body.Position().y, before.y);
}

}  // namespace
}  // namespace Platform
