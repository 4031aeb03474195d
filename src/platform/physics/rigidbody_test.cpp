/*
 * Checks bodies, colliders, contact notices and ray casts together in a headless engine, against
 * results worked out by hand. A test builds its scene with the fixture's helpers, lets time pass
 * through the app (or through Physics::Simulate while automatic stepping is off), then compares
 * positions, velocities, hits or the counts kept by a ContactLog. Many tests change public fields
 * between steps, so they also check that such changes reach the physics world at the next step,
 * push or query. Unit boxes and balls of radius 0.5 are the default shapes, which is where most of
 * the expected heights and distances come from.
 */
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/collision_types.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"
#include "platform/render/primitives.h"
#include "platform/time/time.h"

namespace Platform {
namespace {

// Counts every contact notice its object hears, and may act on the first enter.
class ContactLog : public Component {
public:
    int collisionEnters = 0, collisionStays = 0, collisionExits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    Collision firstEnter;
    // Tests read this copy rather than the contacts in firstEnter; it keeps its default value if
    // the first enter came without contacts.
    ContactPoint firstContact;
    // Colliders in the order they were met, collisions and triggers together. The tests compare
    // these pointers but do not follow them, since a handler may have destroyed what they point
    // to.
    std::vector<const Collider*> others;
    // Runs on each enter, of a collision or a trigger, after the counters and the list are
    // updated. Left empty, it does nothing.
    std::function<void(Collider&)> onEnter;

protected:
    void OnCollisionEnter(const Collision& c) override {
        // The old count is compared, so this holds for the first enter alone, while the counter
        // goes up on each one.
        if (collisionEnters++ == 0) {
            firstEnter = c;
            if (c.contactCount > 0) firstContact = c.contacts[0];
        }
        others.push_back(c.collider);
        if (onEnter) onEnter(*c.collider);
    }
    void OnCollisionStay(const Collision&) override { ++collisionStays; }
    void OnCollisionExit(const Collision&) override { ++collisionExits; }
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnters;
        others.push_back(&other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider&) override { ++triggerStays; }
    void OnTriggerExit(Collider&) override { ++triggerExits; }
};

class RigidbodyTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }

    // A plane without a Rigidbody, so it stays still. Its surface is at y = 0, and a unit box or
    // ball of radius 0.5 rests on it with its centre at y = 0.5.
    GameObject& Floor() {
        GameObject& floor = GameObject::Create("Floor");
        floor.AddComponent<PlaneCollider>();
        return floor;
    }

    template <class TCollider = BoxCollider>
    Rigidbody& Body(Vector3 position, float mass = 1.0f) {
        GameObject& go = GameObject::Create("Body");
        go.transform().SetPosition(position);
        go.AddComponent<TCollider>();
        // The body joins the world as it is added, before its mass is set below. The mass
        // therefore reaches Bullet with a later refresh, which AddForce and AddTorque ask for
        // themselves.
        Rigidbody& body = go.AddComponent<Rigidbody>();
        body.mass = mass;
        return body;
    }

    // gtest makes a new fixture for each test, so each starts with its own engine and an empty
    // scene, and with automatic stepping switched on again.
    HeadlessApp app;
};

TEST_F(RigidbodyTest, ABoxDroppedOnThePlaneComesToRestOnItsFace) {
    Floor();
    Rigidbody& box = Body(Vector3(0.3f, 3.0f, -0.2f));
    box.transform().SetEulerAngles({0, 30, 0});
    // Free fall covers about 0.5 * 9.81 * 0.3^2 = 0.44 units in this time, safely past the 0.3
    // asked for below, and the box is still well above the floor.
    app.RunSeconds(0.3);
    EXPECT_LT(box.Position().y, 3.0f - 0.3f) << "it falls";
    app.RunSeconds(4.0);
    // Half its height above the floor; the solver leaves it sunk by less than a centimetre.
    EXPECT_NEAR(box.Position().y, 0.5f, 0.01f);
    EXPECT_NEAR(box.Position().x, 0.3f, 0.01f);
    EXPECT_LT(box.Velocity().Magnitude(), 0.05f);
    EXPECT_NEAR(box.transform().EulerAngles().y, 30.0f, 0.5f) << "a flat landing does not turn it";
    // Nothing calls Sleep here: the body has to fall asleep by itself once it has lain still for
    // long enough.
    EXPECT_TRUE(box.IsSleeping());
}

TEST_F(RigidbodyTest, ForcesMoveABodyAsItsMomentumSays) {
    struct Case {
        const char* name;
        ForceMode mode;
        Vector3 push;
        float mass;
        // Impulses divide by the mass (4 / 2 = 2) and forces also multiply by the step's length
        // (10 / 2 * dt = 5 * dt); the other two modes ignore the mass.
        Vector3 velocityAfterOneStep;
    };
    const float dt = Time::DEFAULT_FIXED_DELTA_TIME;
    const Case cases[] = {
        {"impulse: the momentum changes by the push", ForceMode::Impulse, {4, 0, 0}, 2.0f, {2, 0, 0}},
        {"velocity change: whatever the mass", ForceMode::VelocityChange, {0, 0, 3}, 5.0f, {0, 0, 3}},
        {"force over one step", ForceMode::Force, {10, 0, 0}, 2.0f, {5 * dt, 0, 0}},
        {"acceleration over one step", ForceMode::Acceleration, {0, 0, -10}, 4.0f, {0, 0, -10 * dt}},
    };
    // With automatic stepping off, Simulate(dt) is exactly one step, and the app.Step() that ends
    // each case does not move the bodies.
    Physics::autoSimulation = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& body = Body<SphereCollider>(Vector3(0, 10, 0), c.mass);
        // Gravity would add its own 9.81 * dt to the velocity and hide the effect of the push.
        body.useGravity = false;
        body.AddForce(c.push, c.mode);
        Physics::Simulate(dt);
        EXPECT_TRUE(ApproxEqual(body.Velocity(), c.velocityAfterOneStep, 1e-4f))
            << body.Velocity().x << ", " << body.Velocity().y << ", " << body.Velocity().z;
        // The body then coasts with that velocity for the step.
        EXPECT_TRUE(ApproxEqual(body.Position(), Vector3(0, 10, 0) + c.velocityAfterOneStep * dt, 1e-4f));
        // A second step without a push. If a force stayed on the body, the Force case would now
        // read 10 * dt instead of 5 * dt; the default drag of zero leaves the velocity as it was.
        Physics::Simulate(dt);
        EXPECT_TRUE(ApproxEqual(body.Velocity(), c.velocityAfterOneStep, 1e-4f)) << "forces last one step";
        // The next case puts its ball at the same spot, so this one has to be gone before that;
        // otherwise the two would overlap and push each other apart.
        Destroy(body.gameObject());
        app.Step();
    }
    Physics::autoSimulation = true;
}

TEST_F(RigidbodyTest, ABallThatMeetsAnotherSharesItsMomentum) {
    Physics::SetGravity(Vector3::Zero());
    Rigidbody& a = Body<SphereCollider>(Vector3(-2, 0, 0), 1.0f);
    Rigidbody& b = Body<SphereCollider>(Vector3(2, 0, 0), 3.0f);
    a.SetVelocity({4, 0, 0});
    // The centres start 4 apart and the balls touch at 1, so the first covers 3 units at speed 4
    // and they meet after 0.75 seconds. The momentum of 4 is then shared by a total mass of 4,
    // which gives both a speed of 1.
    app.RunSeconds(2.0);
    // No bounce: the two move on together, with the momentum the first one brought (the solver's
    // push out of the overlap it met them in parts them a little faster than that).
    const Vector3 momentum = a.Velocity() * a.mass + b.Velocity() * b.mass;
    EXPECT_NEAR(momentum.x, 4.0f, 0.05f);
    EXPECT_NEAR(b.Velocity().x, 1.0f, 0.1f);
    EXPECT_NEAR(momentum.y, 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, GravityPullsAsSetAndNotWhereABodyOptsOut) {
    Physics::SetGravity({0, -2, 0});
    EXPECT_TRUE(ApproxEqual(Physics::Gravity(), {0, -2, 0}));
    Rigidbody& falling = Body<SphereCollider>(Vector3(0, 100, 0));
    Rigidbody& floating = Body<SphereCollider>(Vector3(5, 100, 0));
    floating.useGravity = false;
    // After one second at 2 units per second squared, the speed is 2 and the drop 0.5 * 2 * 1^2 =
    // 1, from 100 to 99. Stepping in small slices lands slightly off that, hence the tolerances.
    app.RunSeconds(1.0);
    EXPECT_NEAR(falling.Velocity().y, -2.0f, 0.05f);
    EXPECT_NEAR(falling.Position().y, 99.0f, 0.1f);
    EXPECT_FLOAT_EQ(floating.Position().y, 100.0f);
}

TEST_F(RigidbodyTest, WithTheSimulationOffNothingMovesUntilAStepIsAskedFor) {
    Floor();
    Rigidbody& body = Body(Vector3(0, 5, 0));
    // The app still runs its fixed steps for the next second, but PhysicsWorld::FixedStep passes
    // none of them on.
    Physics::autoSimulation = false;
    app.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(body.Position().y, 5.0f);
    EXPECT_TRUE(ApproxEqual(body.Velocity(), Vector3::Zero()));
    // One step of 0.1 seconds, not several small ones, adds 9.81 * 0.1 = 0.981 of downward speed.
    Physics::Simulate(0.1f);
    EXPECT_LT(body.Position().y, 5.0f);
    EXPECT_NEAR(body.Velocity().y, -0.981f, 1e-3f);
    Physics::autoSimulation = true;
    const float before = body.Position().y;
    app.RunSeconds(0.2);
    EXPECT_LT(body.Position().y, before) << "switched on, it steps by itself again";
}

TEST_F(RigidbodyTest, FrozenAxesStayWhateverPushesTheBody) {
    Rigidbody& body = Body(Vector3(1, 10, 2));
    // No step runs between this line and the pushes, so the constraints count only because
    // AddForce and AddTorque refresh the body first.
    body.constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    body.AddForce({50, 0, 20}, ForceMode::Impulse);
    body.AddTorque({5, 7, 3}, ForceMode::Impulse);
    // The point is (0.5, 0.5, 0) away from the centre, so this push along z also carries a moment
    // of (5, -5, 0), which would turn a body free to rotate.
    body.AddForceAtPosition({0, 0, 10}, {1.5f, 10.5f, 2.0f}, ForceMode::Impulse);
    app.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(body.Position().x, 1.0f);
    EXPECT_GT(body.Position().z, 2.0f) << "free axes still move";
    EXPECT_LT(body.Position().y, 10.0f);
    EXPECT_TRUE(ApproxEqual(body.Rotation(), Quaternion::Identity()));
}

TEST_F(RigidbodyTest, ATorqueTurnsAFreeBodyAboutItsAxis) {
    Physics::SetGravity(Vector3::Zero());
    Rigidbody& body = Body<SphereCollider>(Vector3::Zero());
    body.AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    // At about 2 radians a second, half a second turns the ball by nearly 1 radian, or some 56
    // degrees, well past the 10 asked for. The drag factor e^(-0.025) brings the speed to about
    // 1.95.
    app.RunSeconds(0.5);
    EXPECT_NEAR(body.AngularVelocity().y, 2.0f * std::exp(-0.05f * 0.5f), 0.02f) << "less a little angular drag";
    EXPECT_GT(std::fabs(body.transform().EulerAngles().y), 10.0f);
}

TEST_F(RigidbodyTest, ATransformMovedByCodeTeleportsTheBodyAndKeepsItsSpeed) {
    Physics::SetGravity(Vector3::Zero());
    Rigidbody& body = Body<SphereCollider>(Vector3::Zero());
    body.SetVelocity({1, 0, 0});
    app.RunSeconds(0.2);
    // This also puts x back to 0, so the 0.2 expected below is the travel after the teleport
    // alone; without it the ball would be near 0.4.
    body.transform().SetPosition({0, 50, 0});
    app.RunSeconds(0.2);
    EXPECT_NEAR(body.Position().x, 0.2f, 0.03f);
    EXPECT_NEAR(body.Position().y, 50.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0.2f, 60, 0}, Vector3::Down()}, hit));
    EXPECT_EQ(hit.collider, body.GetComponent<Collider>()) << "rays see it where it went";
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsCodeAndPushesOthersAside) {
    Physics::SetGravity(Vector3::Zero());
    Rigidbody& pusher = Body(Vector3(-3, 0, 0));
    pusher.isKinematic = true;
    Rigidbody& pushed = Body<SphereCollider>(Vector3(0, 0, 0));
    for (int i = 1; i <= 60; ++i) {
        // The target is worked out from the loop count, not from where the body is, so errors do
        // not add up: 60 moves of 0.05 go from -3 to exactly 0.
        pusher.MovePosition(Vector3(-3.0f + 0.05f * static_cast<float>(i), 0, 0));
        app.Step();
    }
    EXPECT_NEAR(pusher.Position().x, 0.0f, 1e-3f) << "it goes exactly where it is sent";
    EXPECT_NEAR(pusher.Position().y, 0.0f, 1e-5f);
    // With the box's centre at 0 its face is at 0.5, so a ball of radius 0.5 must be at about 1 or
    // beyond; 0.9 leaves room for a slight overlap.
    EXPECT_GT(pushed.Position().x, 0.9f) << "the ball is shoved along ahead of it";
    EXPECT_GT(pushed.Velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, SleepAndWakeUpAreAsked) {
    Floor();
    Rigidbody& body = Body(Vector3(0, 0.5f, 0));
    // Long enough to settle on the floor but too short to fall asleep unaided, so the sleep seen
    // below is Sleep's own doing.
    app.RunSeconds(0.1);
    EXPECT_FALSE(body.IsSleeping());
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    app.RunSeconds(0.5);
    EXPECT_TRUE(body.IsSleeping());
    // No step is needed for the change to show: WakeUp sets the state that IsSleeping reads.
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    // On a mass of 1 this is 300 units a second, so the box is far above the floor a tenth of a
    // second later.
    body.AddForce({0, 300, 0}, ForceMode::Impulse);
    app.RunSeconds(0.1);
    EXPECT_GT(body.Position().y, 1.0f);
}

TEST_F(RigidbodyTest, CollidersOnChildrenShapeTheParentsBody) {
    Floor();
    GameObject& root = GameObject::Create("Dumbbell");
    root.transform().SetPosition({0, 3, 0});
    for (float x : {-1.0f, 1.0f}) {
        GameObject& end = GameObject::Create("End", &root.transform());
        end.transform().SetLocalPosition({x, 0, 0});
        end.AddComponent<SphereCollider>().radius = 0.25f;
    }
    // Added after the children have their colliders, so the body must pick up shapes that were
    // there before it. RaysFindEachColliderOfACompoundBody covers the opposite order.
    Rigidbody& body = root.AddComponent<Rigidbody>();
    app.RunSeconds(3.0);
    EXPECT_NEAR(body.Position().y, 0.25f, 0.01f) << "it rests on its two balls";
    EXPECT_EQ(root.transform().GetChild(0)->gameObject().GetComponent<Collider>()->AttachedRigidbody(), &body);

    // Its balls moved down against it (an animation, say): the body now stands higher on them.
    for (int i = 0; i < 2; ++i) {
        Transform& end = *root.transform().GetChild(i);
        // The radius stays 0.25, so the balls' centres remain at 0.25 above the floor and the
        // root, now 0.1 higher than they are, stands at 0.35.
        end.SetLocalPosition(end.LocalPosition() + Vector3(0, -0.1f, 0));
    }
    app.RunSeconds(1.0);
    EXPECT_NEAR(body.Position().y, 0.35f, 0.01f);
    EXPECT_NEAR(root.transform().GetChild(0)->Position().y, 0.25f, 0.01f);
}

TEST_F(RigidbodyTest, ACollisionIsToldOnceToBothSidesWithHowHardTheyMet) {
    GameObject& floor = Floor();
    // The floor has no Rigidbody, yet its components are told of the contact just as the ball's
    // are.
    ContactLog& floorLog = floor.AddComponent<ContactLog>();
    Rigidbody& ball = Body<SphereCollider>(Vector3(0, 2, 0));
    ContactLog& ballLog = ball.gameObject().AddComponent<ContactLog>();
    app.RunSeconds(3.0);
    // The ball stays on the floor after landing, so the contacts of the later steps must count as
    // stays, not as new enters.
    EXPECT_EQ(ballLog.collisionEnters, 1);
    EXPECT_EQ(floorLog.collisionEnters, 1);
    EXPECT_EQ(ballLog.collisionExits, 0);
    EXPECT_GT(ballLog.collisionStays, 0);
    EXPECT_EQ(ballLog.firstEnter.collider, floor.GetComponent<Collider>());
    EXPECT_EQ(ballLog.firstEnter.gameObject, &floor);
    // It fell 1.5 m: about sqrt(2 g h) = 5.4 m/s, downwards for the ball and upwards seen by the floor.
    EXPECT_NEAR(ballLog.firstEnter.relativeVelocity.y, -5.4f, 0.3f);
    EXPECT_NEAR(floorLog.firstEnter.relativeVelocity.y, 5.4f, 0.3f);
    ASSERT_GT(ballLog.firstEnter.contactCount, 0);
    EXPECT_TRUE(ApproxEqual(ballLog.firstContact.normal, Vector3::Up(), 1e-3f)) << "from the floor to the ball";
    EXPECT_TRUE(ApproxEqual(floorLog.firstContact.normal, Vector3::Down(), 1e-3f));
    EXPECT_NEAR(ballLog.firstContact.point.y, 0.0f, 0.05f);

    // Half a second later the ball is still rising at about 10 - 4.9 = 5.1 units a second, so it
    // leaves once and cannot land again within the test.
    ball.AddForce({0, 10, 0}, ForceMode::VelocityChange);
    app.RunSeconds(0.5);
    EXPECT_EQ(ballLog.collisionExits, 1);
    EXPECT_EQ(floorLog.collisionExits, 1);
}

TEST_F(RigidbodyTest, ABouncyBallBouncesAndADeadOneDoesNot) {
    Floor();
    Rigidbody& bouncy = Body<SphereCollider>(Vector3(-2, 2.5f, 0));
    bouncy.GetComponent<Collider>()->material.bounciness = 0.8f;
    Rigidbody& dead = Body<SphereCollider>(Vector3(2, 2.5f, 0));
    float bouncyTop = 0.0f, deadTop = 0.0f;
    bool bouncyLanded = false, deadLanded = false;
    for (int i = 0; i < 120; ++i) {
        app.Step();
        // Peaks count only after the first landing, since otherwise the starting height of 2.5
        // would be taken for a bounce. A resting centre is at 0.5, so anything below 0.6 is taken
        // as having landed.
        bouncyLanded = bouncyLanded || bouncy.Position().y < 0.6f;
        deadLanded = deadLanded || dead.Position().y < 0.6f;
        if (bouncyLanded) bouncyTop = std::max(bouncyTop, bouncy.Position().y);
        if (deadLanded) deadTop = std::max(deadTop, dead.Position().y);
    }
    // The ball falls 2 units. If 0.8 of its speed comes back, it rises 0.8^2 * 2 = 1.28, to a
    // centre height of about 1.78.
    EXPECT_GT(bouncyTop, 1.5f);
    EXPECT_LT(deadTop, 0.6f);
}

TEST_F(RigidbodyTest, ATriggerPassedThroughTellsEnterAndExitOnceEach) {
    GameObject& zone = GameObject::Create("Zone");
    zone.transform().SetPosition({0, 5, 0});
    BoxCollider& trigger = zone.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = Vector3(3, 1, 3);
    ContactLog& zoneLog = zone.AddComponent<ContactLog>();
    Rigidbody& ball = Body<SphereCollider>(Vector3(0, 8, 0));
    ContactLog& ballLog = ball.gameObject().AddComponent<ContactLog>();
    // The zone spans y from 4.5 to 5.5, so the ball overlaps it while its centre goes from 6 down
    // to 4. That takes about a quarter of a second, enough steps for some stays, and with no floor
    // the ball ends far below 0.
    app.RunSeconds(2.0);
    EXPECT_LT(ball.Position().y, 0.0f) << "a trigger stops nothing";
    EXPECT_EQ(zoneLog.triggerEnters, 1);
    EXPECT_EQ(zoneLog.triggerExits, 1);
    EXPECT_EQ(ballLog.triggerEnters, 1);
    EXPECT_EQ(ballLog.triggerExits, 1);
    EXPECT_GT(ballLog.triggerStays, 0);
    EXPECT_EQ(ballLog.collisionEnters + zoneLog.collisionEnters, 0);
    ASSERT_EQ(zoneLog.others.size(), 1u);
    EXPECT_EQ(zoneLog.others[0], ball.GetComponent<Collider>());
    EXPECT_EQ(ballLog.others[0], &trigger);
}

TEST_F(RigidbodyTest, ADisabledOrDestroyedColliderSendsItsExitsAndNothingMore) {
    struct Case {
        const char* name;
        // Takes the zone away in one of three ways, all of which must look the same to the ball
        // that is inside it.
        std::function<void(GameObject&)> remove;
    };
    const Case cases[] = {
        {"collider switched off", [](GameObject& zone) { zone.GetComponent<Collider>()->SetEnabled(false); }},
        {"object switched off", [](GameObject& zone) { zone.SetActive(false); }},
        {"object destroyed", [](GameObject& zone) { Destroy(zone); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& zone = GameObject::Create("Zone");
        BoxCollider& trigger = zone.AddComponent<BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = Vector3(4, 4, 4);
        Rigidbody& ball = Body<SphereCollider>(Vector3::Zero());
        // The ball floats motionless in the middle of the zone, so the exit can come from the
        // zone's removal and not from the ball drifting out.
        ball.useGravity = false;
        ContactLog& log = ball.gameObject().AddComponent<ContactLog>();
        app.RunSeconds(0.1);
        ASSERT_EQ(log.triggerEnters, 1);
        c.remove(zone);
        app.RunSeconds(0.5);
        EXPECT_EQ(log.triggerExits, 1);
        // Counted after the exit, so that stays reported before the removal are left out and any
        // later one shows up as a difference.
        const int stays = log.triggerStays;
        app.RunSeconds(0.5);
        EXPECT_EQ(log.triggerStays, stays) << "no notices after the exit";
        EXPECT_EQ(log.triggerEnters, 1);
        // In the last case the zone is already destroyed and there is nothing to find. A zone left
        // over would surround the next case's ball and add to its counts.
        if (GameObject* left = GameObject::FindByPath("Zone")) Destroy(*left);
        Destroy(ball.gameObject());
        app.Step();
    }
}

TEST_F(RigidbodyTest, AHandlerMayDestroyWhatItTouches) {
    Floor();
    std::vector<Rigidbody*> trash;
    // The centres are 1.1 apart and the balls 1 across, so they start without touching and reach
    // the bin one after another.
    for (int i = 0; i < 3; ++i) trash.push_back(&Body<SphereCollider>(Vector3(0, 1.0f + 1.1f * i, 0)));
    GameObject& bin = GameObject::Create("Bin");
    BoxCollider& mouth = bin.AddComponent<BoxCollider>();
    mouth.isTrigger = true;
    mouth.size = Vector3(3, 1, 3);
    ContactLog& log = bin.AddComponent<ContactLog>();
    // Destroys the other object from inside the notice, while contacts are still being reported,
    // which must neither upset the remaining notices nor lose the exit of the destroyed ball.
    log.onEnter = [](Collider& other) { Destroy(other.gameObject()); };
    app.RunSeconds(2.0);
    EXPECT_EQ(log.triggerEnters, 3) << "each piece once";
    EXPECT_EQ(log.triggerExits, 3) << "and each one's exit as it goes";
    EXPECT_EQ(GameObject::FindByPath("Body"), nullptr);
}

TEST_F(RigidbodyTest, ATriggerRidingOnABodyFeelsWhatItPassesWithoutStoppingIt) {
    GameObject& post = GameObject::Create("Post");
    post.transform().SetPosition({1.5f, 0, 0});
    // The post's near face is at x = 1.5 - 0.5 = 1. The falling ball reaches out to 0.5 and misses
    // it, and the post is tall enough to stay beside the ball for the whole test.
    post.AddComponent<BoxCollider>().size = Vector3(1, 20, 1);
    ContactLog& postLog = post.AddComponent<ContactLog>();

    Rigidbody& body = Body<SphereCollider>(Vector3(0, 8, 0));
    ContactLog& bodyLog = body.gameObject().AddComponent<ContactLog>();
    GameObject& feeler = GameObject::Create("Feeler", &body.transform());
    SphereCollider& reach = feeler.AddComponent<SphereCollider>();
    reach.isTrigger = true;
    reach.radius = 1.2f;  // wide enough to brush the post, which the body itself misses
    app.RunSeconds(0.5);
    EXPECT_EQ(reach.AttachedRigidbody(), &body);
    EXPECT_EQ(bodyLog.triggerEnters, 1) << "the body hears what its trigger meets";
    EXPECT_EQ(postLog.triggerEnters, 1);
    EXPECT_EQ(bodyLog.collisionEnters, 0);
    EXPECT_NEAR(body.Position().x, 0.0f, 1e-4f) << "nor does the trigger push the body or the post";

    // Switched to solid, the same collider shapes the body, which then strikes the post.
    reach.isTrigger = false;
    // The reach of 1.2 is 0.2 past the post's face, so as soon as it is solid the overlap is
    // resolved by pushing the body towards negative x. The old trigger contact ends with an exit
    // and a collision begins.
    app.RunSeconds(0.3);
    EXPECT_EQ(bodyLog.triggerExits, 1);
    EXPECT_EQ(bodyLog.collisionEnters, 1);
    EXPECT_LT(body.Position().x, -0.01f) << "pushed off the post";
}

TEST_F(RigidbodyTest, RaysFindEachColliderOfACompoundBody) {
    GameObject& root = GameObject::Create("Pair");
    root.transform().SetPosition({0, 0, 10});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.useGravity = false;
    SphereCollider& near = root.AddComponent<SphereCollider>();
    GameObject& child = GameObject::Create("Far", &root.transform());
    child.transform().SetLocalPosition({0, 0, 3});
    BoxCollider& far = child.AddComponent<BoxCollider>();
    std::vector<RaycastHit> hits;
    // No step has run since the colliders were made, so the query itself must bring the world up
    // to date. The ball's front is at 10 - 0.5 = 9.5 and the box's at 13 - 0.5 = 12.5, nearest
    // first.
    ASSERT_EQ(Physics::RaycastAll(Ray{{0, 0, 0}, Vector3::Forward()}, hits), 2);
    EXPECT_EQ(hits[0].collider, &near);
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4f);
    EXPECT_EQ(hits[1].collider, &far);
    EXPECT_NEAR(hits[1].distance, 12.5f, 1e-4f);
    EXPECT_EQ(far.AttachedRigidbody(), &body);
}

TEST_F(RigidbodyTest, ManyStillCollidersMadeAtOnceAreEachFoundAndStoodOn) {
    // Enough at once to be filed as a batch; some share one spot, as template parts made at the origin do.
    std::vector<BoxCollider*> row;
    for (int i = 0; i < 40; ++i) {
        GameObject& block = GameObject::Create("Block");
        // Two rows of 20, at z = 0 and z = 50. Blocks one unit wide stand 2 apart, so a ray or a
        // ball meant for one cannot touch its neighbour.
        block.transform().SetPosition({static_cast<float>(i % 20) * 2.0f, 0, i < 20 ? 0.0f : 50.0f});
        row.push_back(&block.AddComponent<BoxCollider>());
    }
    for (int i = 0; i < 20; ++i) {
        GameObject& stacked = GameObject::Create("Stacked");
        stacked.transform().SetPosition({0, 0, -50});
        stacked.AddComponent<BoxCollider>();
    }
    // At x = 14 it is above block 7 of the first row (7 * 2 = 14), whose top is at 0.5, so the
    // centre comes to rest at 1.
    Rigidbody& body = Body<SphereCollider>(Vector3(14, 3, 0));
    app.RunSeconds(2.0);
    EXPECT_NEAR(body.Position().y, 1.0f, 0.01f) << "it landed on its block";
    RaycastHit hit;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        // Beside where the ball rests on its block.
        const Vector3 top(static_cast<float>(i % 20) * 2.0f + 0.3f, 10, i < 20 ? 0.45f : 50.0f);
        ASSERT_TRUE(Physics::Raycast(Ray{top, Vector3::Down()}, hit));
        EXPECT_EQ(hit.collider, row[static_cast<size_t>(i)]);
    }
    std::vector<RaycastHit> hits;
    EXPECT_EQ(Physics::RaycastAll(Ray{{0.1f, -10, -50}, Vector3::Up()}, hits), 20) << "every box of the stack";
    for (int i = 0; i < 40; i += 2) Destroy(row[static_cast<size_t>(i)]->gameObject());
    app.Step();
    EXPECT_FALSE(Physics::Raycast(Ray{{0.3f, 10, 50}, Vector3::Down()}, hit, 9.0f));
    // Block 21 stood second in the far row, at x = 2, and has an odd index, so it outlives its
    // destroyed neighbours and must still be found.
    ASSERT_TRUE(Physics::Raycast(Ray{{2.3f, 10, 50}, Vector3::Down()}, hit));
    EXPECT_EQ(hit.collider, row[21]);
}

TEST_F(RigidbodyTest, ChangesToAStillCollidersFieldsReachTheWorld) {
    BoxCollider& box = GameObject::Create("Shelf").AddComponent<BoxCollider>();
    RaycastHit hit;
    const Ray ray{{4, 10, 0}, Vector3::Down()};
    // The default box reaches x = 0.5 and the ray comes down at x = 4. Once the size is 10 the box
    // reaches 5, and the ray meets it without a step in between.
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    box.size = Vector3(10, 1, 1);
    ASSERT_TRUE(Physics::Raycast(ray, hit)) << "the wider box is found at once";
    EXPECT_EQ(hit.collider, &box);

    // A body resting on it rises with it when it grows taller, and falls when it goes.
    box.size = Vector3(10, 1, 10);
    Rigidbody& body = Body(Vector3(0, 1.0f, 0));
    app.RunSeconds(2.5);
    EXPECT_NEAR(body.Position().y, 1.0f, 0.01f);
    EXPECT_TRUE(body.IsSleeping());
    // With the centre raised to 0.4, the box spans 0.4 - 0.9 = -0.5 to 0.4 + 0.9 = 1.3: the bottom
    // stays put and the top rises. The sleeping body must wake for this and ends at 1.3 + 0.5 =
    // 1.8.
    box.size = Vector3(10, 1.8f, 10);
    box.center = Vector3(0, 0.4f, 0);
    app.RunSeconds(1.5);
    EXPECT_NEAR(body.Position().y, 1.8f, 0.02f);
    box.SetEnabled(false);
    // Falling freely for half a second takes it down about 1.2 units, from 1.8 to roughly 0.6.
    app.RunSeconds(0.5);
    EXPECT_LT(body.Position().y, 1.0f);
}

TEST_F(RigidbodyTest, ACapsulesHeightChangeReachesTheWorld) {
    CapsuleCollider& arm = GameObject::Create("Arm").AddComponent<CapsuleCollider>();
    arm.radius = 0.25f;
    arm.height = 1.0f;
    RaycastHit hit;
    const Ray ray{{0, 10, 0}, Vector3::Down()};
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    // The height includes the round caps: 1 puts the top at 0.5, which is 9.5 below the ray's
    // start, and a height of 4 puts it at 2, which is 8 below.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    arm.height = 4.0f;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
}

TEST_F(RigidbodyTest, AMeshRayCastReadsTheTextureCoordinateAtTheHit) {
    auto mesh = std::make_shared<Mesh>();
    // One triangle in the xz plane facing up, its corners' uvs chosen to tell the weights apart.
    mesh->SetVertices({{0, 0, 0}, {0, 0, 4}, {4, 0, 0}});
    // The first coordinate changes only towards the +x corner (0.1 to 0.7) and the second only
    // towards the +z corner (0.2 to 0.9), so a mix-up of corners would show in the result.
    mesh->SetUvs({{0.1f, 0.2f}, {0.1f, 0.9f}, {0.7f, 0.2f}});
    mesh->SetIndices({0, 1, 2});
    GameObject& go = GameObject::Create("Ramp");
    go.transform().SetPosition({10, 1, 0});
    go.transform().SetLocalScale({0.5f, 1, 0.5f});
    MeshCollider& collider = go.AddComponent<MeshCollider>();
    // Set after the collider was added, so the world has to take up the mesh with the next query.
    collider.mesh = mesh;

    // Local (2, 0, 1) once halved: a quarter of the way along +x... and of +z.
    RaycastHit hit;
    // Relative to the object the ray is at (1, 0.5), and dividing by the scale of 0.5 gives local
    // (2, 1) on legs of length 4. The expected coordinate is therefore (0.4, 0.375).
    ASSERT_TRUE(Physics::Raycast(Ray{{11, 6, 0.5f}, Vector3::Down()}, hit));
    EXPECT_EQ(hit.collider, &collider);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_TRUE(ApproxEqual(hit.normal, Vector3::Up(), 1e-5f));
    // Weights: x a half of the way to the +x corner, z a quarter to the +z corner.
    EXPECT_TRUE(ApproxEqual(hit.textureCoord, {0.1f + 0.5f * 0.6f, 0.2f + 0.25f * 0.7f}, 1e-5f))
        << hit.textureCoord.x << ", " << hit.textureCoord.y;
    EXPECT_FALSE(Physics::Raycast(Ray{{11, -6, 0.5f}, Vector3::Up()}, hit)) << "its back is not hit";
    // Local (5, 5) gives 5 / 4 + 5 / 4 = 2.5, and a point on the triangle has a sum of at most 1.
    EXPECT_FALSE(Physics::Raycast(Ray{{12.5f, 6, 2.5f}, Vector3::Down()}, hit)) << "beyond the long edge";

    // The plane mesh maps its texture as the plane collider does.
    GameObject& floor = GameObject::Create("MeshFloor");
    floor.transform().SetPosition({0, -20, 0});
    floor.AddComponent<MeshCollider>().mesh = CreatePlaneMesh();
    ASSERT_TRUE(Physics::Raycast(Ray{{2, -15, -3}, Vector3::Down()}, hit));
    // The plane is 10 units wide with its middle at 0.5, so x = 2 gives 0.5 + 0.2 = 0.7 and z = -3
    // gives 0.5 - 0.3 = 0.2.
    EXPECT_TRUE(ApproxEqual(hit.textureCoord, {0.7f, 0.2f}, 1e-4f)) << hit.textureCoord.x << ", " << hit.textureCoord.y;

    // A body falling on the triangle lands on it.
    Rigidbody& ball = Body<SphereCollider>(Vector3(11, 4, 0.5f));
    app.RunSeconds(2.0);
    // The triangle lies at y = 1 and the ball's radius is 0.5; landing here means that bodies meet
    // the mesh too, not just rays.
    EXPECT_NEAR(ball.Position().y, 1.5f, 0.02f);
}

}  // namespace
}  // namespace Platform
