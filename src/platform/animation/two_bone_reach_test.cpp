/*
 * Poses a three-joint arm in a headless scene, runs the two-bone solver on it and checks where the
 * joints land in world space. The fixture builds the arm and the solver turns its joints in place,
 * so a test builds a fresh arm wherever an earlier solve has already changed the pose it needs.
 * The cases cover goals within reach and beyond it, the side the elbow takes, degenerate input,
 * partial weights and chains that are not connected.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/two_bone_reach.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

using namespace Platform;

namespace {

// The two lengths differ on purpose: the hand can come no closer to the shoulder than 0.3 - 0.25 =
// 0.05 and get no farther than 0.3 + 0.25 = 0.55.
constexpr float UPPER = 0.3f;
constexpr float LOWER = 0.25f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class TwoBoneReach : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        BuildArm();
    }

    // Each call creates a new body and arm and points the three members at the new joints. Earlier
    // arms are not destroyed here, so a Transform pointer saved before the call still means the
    // old arm.
    void BuildArm() {
        // A right arm held out sideways with a slight bend, under a turned, moved body.
        Transform& body = GameObject::Create("Body").transform();
        // With the body moved and turned, world and local values differ, so a solver that mixed
        // the two would miss the goal.
        body.SetPosition({0.5f, 0, -1});
        body.SetRotation(Quaternion::Euler(0, 30, 0));
        shoulder = &GameObject::Create("UpperArm.R", &body).transform();
        shoulder->SetLocalPosition({0.2f, 1.4f, 0});
        elbow = &GameObject::Create("LowerArm.R", shoulder).transform();
        elbow->SetLocalPosition({UPPER, 0, 0});
        elbow->SetLocalRotation(Quaternion::Euler(0, -10, 0));
        hand = &GameObject::Create("Hand.R", elbow).transform();
        hand->SetLocalPosition({LOWER, 0, 0});
    }

    Vector3 Shoulder() const { return shoulder->Position(); }
    // A hint behind the arm, so the elbow bends backwards as an elbow does.
    Vector3 Hint() const { return elbow->Position() - shoulder->Parent()->Forward(); }

    // As a member it is constructed before SetUp runs, so the app is already there when BuildArm
    // creates its objects.
    HeadlessApp app;
    Transform* shoulder = nullptr;
    Transform* elbow = nullptr;
    Transform* hand = nullptr;
};

TEST_F(TwoBoneReach, AGoalWithinReachIsMetToACentimetre) {
    // Every offset is longer than 0.05 and shorter than 0.55, so the solver does not have to clamp
    // the distance and the hand can truly meet the goal. For example, (0.3, 0.3, 0.3) is about
    // 0.52 long.
    const Vector3 offsets[] = {
        {0.4f, 0, 0.1f},     {0.2f, -0.2f, 0.2f}, {0.1f, 0.1f, -0.2f}, {-0.3f, 0.2f, 0.1f},
        {0.0f, -0.5f, 0.0f}, {0.06f, 0, 0.0f},     // almost folded: just beyond |upper - lower|
        {0.0f, 0.0f, 0.54f},                       // almost straight
        {0.3f, 0.3f, 0.3f},
    };
    for (const Vector3& offset : offsets) {
        BuildArm();
        const Vector3 goal = Shoulder() + offset;
        // Hint() is evaluated before the solver turns anything, so it is taken from the elbow of
        // the freshly built pose.
        ASSERT_TRUE(SolveTwoBoneReach(*shoulder, *elbow, *hand, goal, Hint(), 1));
        EXPECT_LT(Vector3::Distance(hand->Position(), goal), 0.01f)
            << "goal offset (" << offset.x << ", " << offset.y << ", " << offset.z << ")";
        // The bones keep their lengths: only rotations change.
        EXPECT_NEAR(Vector3::Distance(shoulder->Position(), elbow->Position()), UPPER, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(elbow->Position(), hand->Position()), LOWER, 1e-4f);
    }
}

TEST_F(TwoBoneReach, AGoalBeyondReachStraightensTheArmTowardsIt) {
    const Vector3 directions[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {-1, -1, 0.5f}, {0.2f, -1, 1}};
    for (const Vector3& direction : directions) {
        BuildArm();
        const Vector3 goal = Shoulder() + direction.Normalized() * 2.0f;
        ASSERT_TRUE(SolveTwoBoneReach(*shoulder, *elbow, *hand, goal, Hint(), 1));
        const Vector3 reach = hand->Position() - Shoulder();
        EXPECT_NEAR(reach.Magnitude(), UPPER + LOWER, 1e-3f) << "straight";
        EXPECT_LT(Vector3::Angle(reach, goal - Shoulder()), 0.5f) << "pointing at the goal";
        // Length alone is a weak test of straightness: an elbow about 1.6 cm off the line shortens
        // the reach by only 0.001, which the check above would still accept.
        EXPECT_LT(Vector3::Angle(elbow->Position() - Shoulder(), reach), 0.5f) << "the elbow on the line";
    }
}

TEST_F(TwoBoneReach, TheElbowBendsTowardsTheHint) {
    // Computed once for both rounds, because BuildArm puts the shoulder in the same place each
    // time. With the goal 0.35 away the cosine is (0.09 + 0.1225 - 0.0625) / 0.21, about 0.71, so
    // the elbow should stand about 0.21 off the line.
    const Vector3 goal = Shoulder() + Vector3(0.35f, 0, 0);
    for (float side : {1.0f, -1.0f}) {
        BuildArm();
        const Vector3 hint = Shoulder() + Vector3(0.15f, side, 0);
        ASSERT_TRUE(SolveTwoBoneReach(*shoulder, *elbow, *hand, goal, hint, 1));
        // Multiplying by side turns "above for +1, below for -1" into a single comparison.
        EXPECT_GT((elbow->Position().y - Shoulder().y) * side, 0.05f) << "hint side " << side;
        EXPECT_LT(Vector3::Distance(hand->Position(), goal), 0.01f);
    }
}

TEST_F(TwoBoneReach, DegenerateGoalsAndHintsGiveNoNaN) {
    struct Case {
        const char* what;
        bool goalAtShoulder;
        bool hintOnLine;
    };
    const Case cases[] = {{"goal at the shoulder", true, false},
                          {"hint on the chain's line", false, true},
                          {"both", true, true}};
    for (const Case& c : cases) {
        BuildArm();
        const Vector3 goal = c.goalAtShoulder ? Shoulder() : Shoulder() + Vector3(0.3f, 0, 0);
        // With the goal at the shoulder as well, this hint is the shoulder itself. It then gives
        // no direction, and the solver falls back to the side of the animated elbow.
        const Vector3 hint = c.hintOnLine ? Shoulder() + (goal - Shoulder()) * 0.5f : Hint();
        SolveTwoBoneReach(*shoulder, *elbow, *hand, goal, hint, 1);
        EXPECT_TRUE(Finite(elbow->Position()) && Finite(hand->Position())) << c.what;
        const Quaternion q = elbow->LocalRotation();
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) << c.what;
        // A goal at the shoulder is skipped because the hand cannot get nearer to it than about
        // 0.05.
        if (!c.goalAtShoulder) EXPECT_LT(Vector3::Distance(hand->Position(), goal), 0.01f) << c.what;
    }
    BuildArm();
    const float nan = std::nanf("");
    // A NaN goal is refused before any joint turns, so the next call can use the same arm.
    EXPECT_FALSE(SolveTwoBoneReach(*shoulder, *elbow, *hand, {nan, 0, 0}, Hint(), 1));
    // A NaN hint is not refused: it counts as no hint, and the reach is still solved.
    SolveTwoBoneReach(*shoulder, *elbow, *hand, Shoulder() + Vector3(0.3f, 0.1f, 0), {nan, nan, nan}, 1);
    EXPECT_TRUE(Finite(hand->Position()));
}

TEST_F(TwoBoneReach, WeightBlendsBetweenTheAnimatedPoseAndTheReach) {
    const Vector3 goal = Shoulder() + Vector3(0.1f, -0.3f, 0.2f);
    const Quaternion animatedUpper = shoulder->LocalRotation();
    // Weight 0 returns before any rotation is written, so the full solve below still starts from
    // the animated pose.
    EXPECT_FALSE(SolveTwoBoneReach(*shoulder, *elbow, *hand, goal, Hint(), 0));
    EXPECT_EQ(shoulder->LocalRotation(), animatedUpper);

    ASSERT_TRUE(SolveTwoBoneReach(*shoulder, *elbow, *hand, goal, Hint(), 1));
    const Quaternion solvedUpper = shoulder->LocalRotation();
    // The blend starts from the pose the arm has at the call, so the half-weight solve needs the
    // animated pose back.
    BuildArm();
    ASSERT_TRUE(SolveTwoBoneReach(*shoulder, *elbow, *hand, goal, Hint(), 0.5f));
    const float full = Quaternion::Angle(animatedUpper, solvedUpper);
    // Slerp at 0.5 lies halfway along the arc. Both distances are checked, since a rotation could
    // be the right angle from one end and yet not lie between the two.
    EXPECT_NEAR(Quaternion::Angle(animatedUpper, shoulder->LocalRotation()), full / 2, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(shoulder->LocalRotation(), solvedUpper), full / 2, 0.05f);
}

TEST_F(TwoBoneReach, ABrokenChainIsLeftAlone) {
    Transform& stray = GameObject::Create("Stray").transform();
    const Quaternion before = shoulder->LocalRotation();
    // The stray object does not hang below the elbow; the next call passes the shoulder as both
    // upper and lower joint.
    EXPECT_FALSE(SolveTwoBoneReach(*shoulder, *elbow, stray, Shoulder() + Vector3(0.2f, 0, 0), Hint(), 1));
    EXPECT_FALSE(SolveTwoBoneReach(*shoulder, *shoulder, *hand, Shoulder() + Vector3(0.2f, 0, 0), Hint(), 1));
    EXPECT_EQ(shoulder->LocalRotation(), before);
}

}  // namespace
