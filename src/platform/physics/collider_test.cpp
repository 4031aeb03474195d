/*
 * Checks the collider shapes by casting rays at them and comparing the hits with distances,
 * normals and texture coordinates worked out by hand. The fixture starts a headless app for each
 * test and puts each shape on a new game object. The shape tests cast at one collider directly,
 * mostly through tables of rays, so other objects in the scene can't affect them. The later tests
 * go through Physics, where the colliders in the scene compete for the hit, and the last one
 * counts the registry of active colliders.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics.h"

namespace Platform {
namespace {

// Used only in failure messages; its four decimals match the 1e-4 tolerance of the checks that
// print with it.
std::string Show(Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.4f, %.4f, %.4f)", v.x, v.y, v.z);
    return text;
}

class ColliderTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }

    // Adds the component after the transform is set. The object is created without a parent, so
    // these local values are its world values too. Angles are in degrees.
    template <class T>
    T& Make(Vector3 position = Vector3::Zero(), Vector3 euler = Vector3::Zero(),
            Vector3 scale = Vector3::One()) {
        GameObject& go = GameObject::Create("Shape");
        go.transform().SetLocalPosition(position);
        go.transform().SetLocalEulerAngles(euler);
        go.transform().SetLocalScale(scale);
        return go.AddComponent<T>();
    }

    // gtest builds a new fixture object for each test, so each test has its own app, and it exists
    // before SetUp runs.
    HeadlessApp app;
};

// One expected outcome of one ray against one shape; `hits` false means every other field is ignored.
struct Cast {
    const char* name;
    Ray ray;
    float maxDistance;
    bool hits;
    float distance;
    Vector3 normal;
};

// Casts each ray at this one collider, bypassing the scene query. The expected point is computed
// from the ray and the expected distance, so the rays in a table need directions of unit length.
void ExpectCasts(const Collider& collider, const std::vector<Cast>& casts) {
    for (const Cast& c : casts) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // A wrong hit or miss leaves this helper and skips the remaining rows, since the hit's
        // fields would mean nothing; the calling test still goes on.
        ASSERT_EQ(collider.Raycast(c.ray, c.maxDistance, hit), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_TRUE(ApproxEqual(hit.point, c.ray.GetPoint(c.distance), 1e-4f)) << Show(hit.point);
        EXPECT_TRUE(ApproxEqual(hit.normal, c.normal, 1e-4f)) << Show(hit.normal);
        EXPECT_EQ(hit.collider, &collider);
    }
}

// With unlimited reach, a row that expects a miss must miss because of the geometry, not the
// distance.
constexpr float FAR = Physics::INFINITE_DISTANCE;
const Vector3 FORWARD = Vector3::Forward(), DOWN = Vector3::Down(), RIGHT = Vector3::Right();

// A size of 2 puts the faces at -1 and 1, so a ray from z = -5 enters after 4. The reach is
// inclusive: 4.0 still hits and 3.9 doesn't. A ray that starts inside reports nothing, not even
// the face it leaves through.
TEST_F(ColliderTest, BoxHitsTheFaceItEntersAndNothingFromInsideOrBeyondReach) {
    BoxCollider& box = Make<BoxCollider>();
    box.size = Vector3(2, 2, 2);
    ExpectCasts(box, {
                         {"front face", {{0.5f, -0.5f, -5}, FORWARD}, FAR, true, 4, {0, 0, -1}},
                         {"top face", {{0.5f, 5, 0.25f}, DOWN}, FAR, true, 4, {0, 1, 0}},
                         {"side face", {{-5, 0, 0}, RIGHT}, FAR, true, 4, {-1, 0, 0}},
                         {"passes beside", {{3, 0, -5}, FORWARD}, FAR, false, 0, {}},
                         {"points away", {{0, 0, -5}, -FORWARD}, FAR, false, 0, {}},
                         {"starts inside", {{0, 0, 0}, FORWARD}, FAR, false, 0, {}},
                         {"out of reach", {{0, 0, -5}, FORWARD}, 3.9f, false, 0, {}},
                         {"just in reach", {{0, 0, -5}, FORWARD}, 4.0f, true, 4, {0, 0, -1}},
                     });

    // Changing a field is enough for the next cast to use it: the front face moves from z = -1 to
    // z = 0, so the distance grows from 4 to 5.
    box.center = Vector3(0, 0, 1);
    ExpectCasts(box, {{"moved centre", {{0, 0, -5}, FORWARD}, FAR, true, 5, {0, 0, -1}}});
}

TEST_F(ColliderTest, BoxFollowsItsTransformIncludingRotatedNonUniformScale) {
    // Turned a quarter about y, the local z axis (stretched three times) lies along world x.
    BoxCollider& box = Make<BoxCollider>({10, 0, 0}, {0, 90, 0}, {1, 1, 3});
    box.size = Vector3(2, 2, 2);
    // The half length along world x is 1 * 3 = 3, so the box spans x = 7 to 13 and the first ray
    // travels 7. Across z it is still 1, which gives 5 - 1 = 4. The ray from above comes down at x
    // = 11, off the middle, where the top must still face straight up.
    ExpectCasts(box, {
                         {"along the stretched axis", {{0, 0, 0}, RIGHT}, FAR, true, 7, {-1, 0, 0}},
                         {"across the short axis", {{10, 0, -5}, FORWARD}, FAR, true, 4, {0, 0, -1}},
                         {"top, still up after the turn", {{11, 5, 0}, DOWN}, FAR, true, 4, {0, 1, 0}},
                     });
}

TEST_F(ColliderTest, BoxTextureCoordinatesMatchTheBoxMeshFaces) {
    BoxCollider& box = Make<BoxCollider>();
    box.size = Vector3(2, 2, 2);
    // Each face: u along its right and v along its up, as seen from outside.
    struct Face {
        const char* name;
        Ray ray;
        Vector2 uv;
    };
    // The rays land off the centre of each face, so a mirrored axis changes the result. On -z, x =
    // 0.5 gives u = (0.5 + 1) / 2 = 0.75. Seen from the +z side, right is towards -x, so the same
    // x gives 0.25. The bottom face flips v against the top in the same way.
    const Face faces[] = {
        {"-z", {{0.5f, -0.5f, -5}, FORWARD}, {0.75f, 0.25f}},
        {"+z", {{0.5f, -0.5f, 5}, -FORWARD}, {0.25f, 0.25f}},
        {"+x", {{5, -0.5f, 0.5f}, -RIGHT}, {0.75f, 0.25f}},
        {"-x", {{-5, -0.5f, 0.5f}, RIGHT}, {0.25f, 0.25f}},
        {"+y", {{0.5f, 5, 0.5f}, DOWN}, {0.75f, 0.75f}},
        {"-y", {{0.5f, -5, 0.5f}, -DOWN}, {0.75f, 0.25f}},
    };
    for (const Face& f : faces) {
        SCOPED_TRACE(f.name);
        RaycastHit hit;
        ASSERT_TRUE(box.Raycast(f.ray, FAR, hit));
        EXPECT_TRUE(ApproxEqual(hit.textureCoord, f.uv, 1e-5f))
            << hit.textureCoord.x << ", " << hit.textureCoord.y;
    }
}

TEST_F(ColliderTest, SphereStaysRoundUnderItsLargestScale) {
    SphereCollider& sphere = Make<SphereCollider>({0, 0, 5}, {}, {2, 1, 1});
    // The radius is 0.5 * 2 = 1 in every direction, although only x is stretched. The near surface
    // is therefore at z = 4 and the top at y = 1, and a ray at y = 1.01 just misses.
    ExpectCasts(sphere, {
                            {"centre", {{0, 0, 0}, FORWARD}, FAR, true, 4, {0, 0, -1}},
                            {"from above", {{0, 3, 5}, DOWN}, FAR, true, 2, {0, 1, 0}},
                            {"grazing past", {{0, 1.01f, 0}, FORWARD}, FAR, false, 0, {}},
                            {"starts inside", {{0, 0, 5}, FORWARD}, FAR, false, 0, {}},
                            {"behind the origin", {{0, 0, 10}, FORWARD}, FAR, false, 0, {}},
                        });
    sphere.center = Vector3(0, 0, -1);  // local units: the sphere itself is not scaled along z
    // The offset of -1 takes the z scale of 1, so the centre moves to z = 4 and the near surface
    // to z = 3. With the sphere's own scale of 2 the centre would be at z = 3 instead.
    ExpectCasts(sphere, {{"moved centre", {{0, 0, 0}, FORWARD}, FAR, true, 3, {0, 0, -1}}});
}

TEST_F(ColliderTest, CapsuleHitsItsBodyAndItsRoundEnds) {
    CapsuleCollider& capsule = Make<CapsuleCollider>({0, 0, 5});
    // With the default radius 0.5 and height 2, the end balls are centred at y = 0.5 and -0.5. The
    // shoulder ray at y = 0.9 passes 0.4 above the upper centre, so it meets the ball sqrt(0.25 -
    // 0.16) = 0.3 in front of it, at z = 4.7. The normal is (0, 0.4, -0.3) / 0.5 = (0, 0.8, -0.6).
    // The body and the ends each have a row that starts inside.
    ExpectCasts(capsule,
                {
                    {"body", {{0, 0, 0}, FORWARD}, FAR, true, 4.5f, {0, 0, -1}},
                    {"top tip", {{0, 10, 5}, DOWN}, FAR, true, 9, {0, 1, 0}},
                    {"bottom tip", {{0, -10, 5}, -DOWN}, FAR, true, 9, {0, -1, 0}},
                    {"shoulder of the top end", {{0, 0.9f, 0}, FORWARD}, FAR, true, 4.7f, {0, 0.8f, -0.6f}},
                    {"over the top", {{0, 1.2f, 0}, FORWARD}, FAR, false, 0, {}},
                    {"starts inside the body", {{0, 0.4f, 5}, FORWARD}, FAR, false, 0, {}},
                    {"starts inside an end", {{0, 0.9f, 5}, FORWARD}, FAR, false, 0, {}},
                });
}

TEST_F(ColliderTest, CapsuleDirectionAndScaleShapeIt) {
    struct Shape {
        const char* name;
        CapsuleDirection direction;
        Vector3 scale;
        Cast cast;
    };
    // The x scale of 2 makes the radius 1 while the length stays 2, so no straight part remains
    // and the ball starts at z = 4. The y scale of 3 makes the length 6 but leaves the radius at
    // 0.5, so the tip is at y = 3, 7 below the ray's start.
    const Shape shapes[] = {
        {"lying along x",
         CapsuleDirection::XAxis,
         Vector3::One(),
         {"end", {{-10, 0, 5}, RIGHT}, FAR, true, 9, {-1, 0, 0}}},
        {"along z",
         CapsuleDirection::ZAxis,
         Vector3::One(),
         {"end", {{0, 0, 0}, FORWARD}, FAR, true, 4, {0, 0, -1}}},
        // The radius takes the larger cross scale; a height shorter than both ends makes a ball.
        {"fattened into a ball",
         CapsuleDirection::YAxis,
         {2, 1, 1},
         {"ball", {{0, 0, 0}, FORWARD}, FAR, true, 4, {0, 0, -1}}},
        {"stretched tall",
         CapsuleDirection::YAxis,
         {1, 3, 1},
         {"tip", {{0, 10, 5}, DOWN}, FAR, true, 7, {0, 1, 0}}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        // Capsules from earlier rounds stay in the same place, which does no harm because the cast
        // asks only this collider.
        CapsuleCollider& capsule = Make<CapsuleCollider>({0, 0, 5}, {}, s.scale);
        capsule.direction = s.direction;
        ExpectCasts(capsule, {s.cast});
    }
}

TEST_F(ColliderTest, PlaneIsTheTenByTenFloorSeenFromAbove) {
    PlaneCollider& plane = Make<PlaneCollider>();
    ExpectCasts(plane, {
                           {"from above", {{2, 5, -3}, DOWN}, FAR, true, 5, {0, 1, 0}},
                           {"from below", {{2, -5, -3}, -DOWN}, FAR, false, 0, {}},
                           {"beyond the edge", {{6, 5, 0}, DOWN}, FAR, false, 0, {}},
                           {"parallel", {{0, 1, -20}, FORWARD}, FAR, false, 0, {}},
                       });
    RaycastHit hit;
    // The square runs from -5 to 5, so u = (2 + 5) / 10 = 0.7 and v = (-3 + 5) / 10 = 0.2.
    ASSERT_TRUE(plane.Raycast({{2, 5, -3}, DOWN}, FAR, hit));
    EXPECT_TRUE(ApproxEqual(hit.textureCoord, {0.7f, 0.2f}))
        << hit.textureCoord.x << ", " << hit.textureCoord.y;

    PlaneCollider& tilted = Make<PlaneCollider>({0, 0, 20}, {-90, 0, 0}, {2, 2, 2});  // a wall facing -z
    // The scale of 2 moves the edges from 5 to 10: x = 8 hits only because of the scale, and x =
    // 11 is still outside.
    ExpectCasts(tilted, {
                            {"wall ahead", {{8, 0, 0}, FORWARD}, FAR, true, 20, {0, 0, -1}},
                            {"past the scaled edge", {{11, 0, 0}, FORWARD}, FAR, false, 0, {}},
                        });
}

TEST_F(ColliderTest, PhysicsRaycastFindsTheNearestActiveCollider) {
    BoxCollider& near = Make<BoxCollider>({0, 0, 5});
    BoxCollider& far = Make<BoxCollider>({0, 0, 10});
    Make<SphereCollider>({5, 0, 0});
    const Ray ray{{0, 0, 0}, {0, 0, 3}};  // not unit length: distances are still world lengths

    RaycastHit hit;
    // The near box's front face is at z = 4.5. Measured in lengths of the given direction the
    // answer would be 1.5, so this shows that the direction is normalized first. The sphere at x =
    // 5 is off the ray.
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 4.0f));

    near.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, &far);
    // Enabled again first, so that only the inactive object can hide the box from the next cast.
    near.SetEnabled(true);
    near.gameObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray.origin, ray.direction, hit));
    EXPECT_EQ(hit.collider, &far);
    far.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, Vector3::Zero()}, hit)) << "no direction, no cast";
}

TEST_F(ColliderTest, TriggersAreHitAsTheQueryAsks) {
    BoxCollider& trigger = Make<BoxCollider>({0, 0, 5});
    trigger.isTrigger = true;
    BoxCollider& wall = Make<BoxCollider>({0, 0, 10});
    const Ray ray{{0, 0, 0}, FORWARD};
    struct Case {
        bool globalHitsTriggers;
        QueryTriggerInteraction query;
        const Collider* expected;
    };
    // The last two rows set the global switch against the query, which shows that an explicit
    // choice overrides it.
    const Case cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, &trigger},
        {false, QueryTriggerInteraction::UseGlobal, &wall},
        {false, QueryTriggerInteraction::Collide, &trigger},
        {true, QueryTriggerInteraction::Ignore, &wall},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::INFINITE_DISTANCE, c.query));
        EXPECT_EQ(hit.collider, c.expected) << c.globalHitsTriggers << " " << static_cast<int>(c.query);
    }
    // The switch is one variable for the whole process, so it goes back to its default for the
    // tests that follow.
    Physics::SetQueriesHitTriggers(true);
}

TEST_F(ColliderTest, RaycastAllListsEveryHitNearestFirst) {
    // Created out of order, so the expected order can't come from the order of creation.
    BoxCollider& third = Make<BoxCollider>({0, 0, 15});
    BoxCollider& first = Make<BoxCollider>({0, 0, 5});
    SphereCollider& second = Make<SphereCollider>({0, 0, 10});
    std::vector<RaycastHit> hits(5);  // stale entries are replaced
    ASSERT_EQ(Physics::RaycastAll({{0, 0, 0}, FORWARD}, hits), 3);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, &first);
    EXPECT_EQ(hits[1].collider, &second);
    EXPECT_EQ(hits[2].collider, &third);
    // The near surfaces are at 4.5, 9.5 and 14.5, so a reach of 9 keeps only the first.
    EXPECT_EQ(Physics::RaycastAll({{0, 0, 0}, FORWARD}, hits, 9.0f), 1);
}

TEST_F(ColliderTest, TheRegistryHoldsExactlyTheEnabledActiveColliders) {
    // Later counts are compared with this one, so colliders already registered don't matter.
    const size_t before = Collider::ActiveColliders().size();
    BoxCollider& a = Make<BoxCollider>();
    SphereCollider& b = Make<SphereCollider>();
    EXPECT_EQ(Collider::ActiveColliders().size(), before + 2);
    a.SetEnabled(false);
    // Disabling twice must take the collider out only once.
    a.SetEnabled(false);
    EXPECT_EQ(Collider::ActiveColliders().size(), before + 1);
    b.gameObject().SetActive(false);
    EXPECT_EQ(Collider::ActiveColliders().size(), before);
    // Registered again, so that destroying the object has an entry to remove. The count is read
    // after a step, which gives Destroy time to take effect.
    a.SetEnabled(true);
    Destroy(a.gameObject());
    app.Step();
    EXPECT_EQ(Collider::ActiveColliders().size(), before);
}

}  // namespace
}  // namespace Platform
