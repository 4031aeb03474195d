/*
 * Checks the math types against values worked out by hand and against identities such as inverse
 * times matrix. Most tests loop over a table of cases, with a label or SCOPED_TRACE naming the
 * failing row. Value types are compared through EXPECT_NEAR_VALUE, which calls the ApproxEqual
 * overload for the type and prints both sides with the matching Show. Exact comparisons are kept
 * for results that need no rounding. Angles are in degrees, and the frame is left-handed with
 * Forward along +z.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/math_util.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace Platform {
namespace {

// Failure messages that show the values: the types themselves carry no printing.
std::string Show(float v) {
    // Seven significant digits with sign and exponent, such as -1.234567e-38, take 13 characters,
    // so 32 leaves ample room.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", v);
    return text;
}
std::string Show(Vector2 v) {
    return "(" + Show(v.x) + ", " + Show(v.y) + ")";
}
std::string Show(Vector3 v) {
    return "(" + Show(v.x) + ", " + Show(v.y) + ", " + Show(v.z) + ")";
}
std::string Show(Vector4 v) {
    return "(" + Show(v.x) + ", " + Show(v.y) + ", " + Show(v.z) + ", " + Show(v.w) + ")";
}
std::string Show(Quaternion q) {
    return "q" + Show(Vector4(q.x, q.y, q.z, q.w));
}
std::string Show(Color c) {
    return "rgba" + Show(Vector4(c.r, c.g, c.b, c.a));
}
std::string Show(const Matrix4x4& m) {
    std::string text;
    // Prints row by row although the matrix is stored by columns, so the text reads as a matrix is
    // written on paper.
    for (int row = 0; row < 4; ++row) text += "\n  " + Show(m.GetRow(row));
    return text;
}

// The tolerance Near applies to each value type; plain scalars mostly go through EXPECT_NEAR with
// limits of their own.
constexpr float EPS = 1e-4f;

// The value types are usable in constant expressions on every supported compiler.
static_assert(Vector3::Cross(Vector3::Up(), Vector3::Forward()) == Vector3::Right());
// Moving the point (1, 1, 1) by (1, 2, 3) gives (2, 3, 4) exactly, so plain equality is enough
// here.
static_assert(Matrix4x4::Translate({1, 2, 3}).MultiplyPoint3x4({1, 1, 1}) == Vector3(2, 3, 4));
// Reading through an empty optional is not a constant expression, so a failed parse of the first
// text would stop the build. The second text is refused for its length of 4, before its digits are
// looked at.
static_assert(Color::FromHex("#FF000080")->r == 1 && !Color::FromHex("#XYZ"));
static_assert(Rect::MinMaxRect(0, 0, 2, 2).Contains({1, 1}));

// Has the shape EXPECT_PRED_FORMAT2 calls: the source text of both arguments, then their values.
// Both values deduce the same T, so comparing two different types does not compile. A new type
// needs an ApproxEqual and a Show overload before it can be used here.
template <typename T>
::testing::AssertionResult Near(const char* actualText, const char* expectedText, const T& actual,
                                const T& expected) {
    if (ApproxEqual(actual, expected, EPS)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualText << " = " << Show(actual) << "\n  expected "
                                         << expectedText << " = " << Show(expected);
}

// A macro rather than a function, so a failure reports the caller's line and the expressions as
// written there, and the caller can still append a message with <<.
#define EXPECT_NEAR_VALUE(actual, expected) EXPECT_PRED_FORMAT2(Near, actual, expected)

// Angle triples with the pitch away from the poles, so EulerAngles must read back the very angles.
const Vector3 EULER_TRIPLES[] = {
    {0, 0, 0},    {30, 0, 0},   {0, 45, 0},     {0, 0, 60},          {10, 20, 30},    {-30, 200, -45},
    {80, 350, 5}, {-89, 10, 0}, {45, -90, 170}, {0.5f, 0.25f, 0.1f}, {359, 181, 359}, {60, 720 + 30, -720},
};

// Brings each angle into the range EulerAngles reports, from 0 up to but not including 360: -45
// becomes 315, 750 becomes 30 and -720 becomes 0.
Vector3 Wrapped(Vector3 degrees) {
    return {Repeat(degrees.x, 360), Repeat(degrees.y, 360), Repeat(degrees.z, 360)};
}

// Angles differ by a multiple of 360 only; compares wrapped readings near 0 and 360 correctly.
bool SameAngles(Vector3 a, Vector3 b) {
    // DeltaAngle gives the signed shortest difference, so 359.9999 and 0 count as 0.0001 apart.
    // Subtracting directly would see almost a full turn between them.
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(DeltaAngle(a[i], b[i])) > 1e-3f) return false;
    }
    return true;
}

TEST(MathUtil, ScalarHelpers) {
    struct Case {
        const char* what;
        float actual, expected;
    };
    // Some rows pin down choices that are easy to lose. LerpAngle(350, 10, 0.5) goes 10 of the 20
    // degrees forward and gives 360, not wrapped to 0. Repeat(-1e-6, 360) must give 0, because 360
    // - 1e-6 rounds to 360 in a float and would leave the range. PingPong(9, 4) has a period of 8,
    // so 9 reads as 1.
    const Case cases[] = {
        {"Clamp below", Clamp(-2.f, -1.f, 1.f), -1},
        {"Clamp above", Clamp(5.f, -1.f, 1.f), 1},
        {"Clamp inside", Clamp(0.25f, -1.f, 1.f), 0.25f},
        {"Clamp01", Clamp01(1.5f), 1},
        {"Lerp clamps", Lerp(2, 4, 1.5f), 4},
        {"Lerp middle", Lerp(2, 4, 0.25f), 2.5f},
        {"LerpUnclamped", LerpUnclamped(2, 4, 1.5f), 5},
        {"InverseLerp", InverseLerp(10, 20, 15), 0.5f},
        {"InverseLerp clamps", InverseLerp(10, 20, 30), 1},
        {"InverseLerp reversed range", InverseLerp(20, 10, 12), 0.8f},
        {"InverseLerp empty range", InverseLerp(3, 3, 3), 0},
        {"MoveTowards step", MoveTowards(0, 10, 3), 3},
        {"MoveTowards down", MoveTowards(10, 0, 3), 7},
        {"MoveTowards arrives", MoveTowards(9, 10, 3), 10},
        {"Repeat", Repeat(370, 360), 10},
        {"Repeat negative", Repeat(-30, 360), 330},
        {"Repeat just below zero stays below length", Repeat(-1e-6f, 360), 0},
        {"PingPong rising", PingPong(3, 4), 3},
        {"PingPong falling", PingPong(5, 4), 3},
        {"PingPong second cycle", PingPong(9, 4), 1},
        {"DeltaAngle across zero", DeltaAngle(350, 10), 20},
        {"DeltaAngle backwards", DeltaAngle(10, 350), -20},
        {"LerpAngle short way", LerpAngle(350, 10, 0.5f), 360},
        {"Deg2Rad", 180 * Deg2Rad, PI},
        {"Rad2Deg", PI * Rad2Deg, 180},
    };
    // Neighbouring floats from 256 to 512 lie about 3e-5 apart, so for the expected 330 and 360
    // this tolerance accepts only the exact value.
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.what;

    // The tolerance grows with the size of the numbers: a gap of 0.5 passes at a million, while
    // 0.001 is already too much at 1. A gap of 8 at a million must still fail.
    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 8));
}

TEST(MathUtil, SmoothDampSettlesWithoutOvershootAndHonoursMaxSpeed) {
    struct Case {
        float start, target, maxSpeed, startVelocity;
    };
    // The last case arrives with a speed that would carry it past the target.
    const Case cases[] = {{0, 10, 1e9f, 0}, {10, -5, 1e9f, 0}, {0, 10, 4, 0}, {0, 10, 1e9f, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(Vector4(c.start, c.target, c.maxSpeed, c.startVelocity)));
        float value = c.start, velocity = c.startVelocity;
        const float dt = 1.0f / 60;
        // Multiplying by the direction lets one pair of assertions serve both ways. Going from 10
        // to -5, a step to 9 gives (9 - 10) * -1 = 1, which counts as progress.
        const float direction = c.target > c.start ? 1.f : -1.f;
        // 600 frames of 1/60 second make 10 seconds. With the speed capped at 4, covering 10 units
        // takes at least 2.5 seconds, so there is time left to settle.
        for (int frame = 0; frame < 600; ++frame) {
            const float next = SmoothDamp(value, c.target, velocity, 0.3f, dt, c.maxSpeed);
            // ASSERT leaves the test at the first bad frame, so one wrong step does not produce
            // hundreds of follow-on failures.
            ASSERT_GE((next - value) * direction, 0) << "moved away at frame " << frame;
            ASSERT_LE((next - c.target) * direction, 0) << "passed the target at frame " << frame;
            // The cap of 4 is the one that bites: a frame may move at most 4 / 60 * 1.01, about
            // 0.067. The one per cent allows for rounding in the subtraction.
            if (c.startVelocity == 0) {
                ASSERT_LE(std::fabs(next - value), c.maxSpeed * dt * 1.01f) << "too fast at frame " << frame;
            }
            value = next;
        }
        EXPECT_NEAR(value, c.target, 1e-3f);
    }
}

TEST(Vector, Operations) {
    struct Case {
        const char* what;
        Vector3 actual, expected;
    };
    // The expected values below follow from these two. For example, Dot is 1 * -4 + 2 * 0.5 + 3 *
    // 2 = 3, and Scale multiplies the same pairs without adding them.
    const Vector3 a(1, 2, 3), b(-4, 0.5f, 2);
    // The axis given to Project and the normal given to ProjectOnPlane are deliberately not of
    // unit length: (0, 0, 5) must still yield (0, 0, 3). ClampMagnitude turns (0, 6, 8), of length
    // 10, into (0, 3, 4) by halving it, which keeps the direction.
    const Case cases[] = {
        {"sum", a + b, {-3, 2.5f, 5}},
        {"difference", a - b, {5, 1.5f, 1}},
        {"negation", -a, {-1, -2, -3}},
        {"scalar product both sides", a * 2 + 2 * a, {4, 8, 12}},
        {"division", a / 2, {0.5f, 1, 1.5f}},
        {"Scale", Vector3::Scale(a, b), {-4, 1, 6}},
        {"Cross(Up, Forward) is Right in a left-handed frame",
         Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right()},
        {"Cross(Right, Up) is Forward", Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward()},
        {"Normalized", Vector3(0, 3, 4).Normalized(), {0, 0.6f, 0.8f}},
        {"Normalized zero stays zero", Vector3::Zero().Normalized(), Vector3::Zero()},
        {"Lerp clamps", Vector3::Lerp(a, b, 2), b},
        {"LerpUnclamped extrapolates", Vector3::LerpUnclamped(Vector3::Zero(), a, 2), a * 2},
        {"MoveTowards steps", Vector3::MoveTowards(Vector3::Zero(), {10, 0, 0}, 4), {4, 0, 0}},
        {"MoveTowards arrives", Vector3::MoveTowards(Vector3::Zero(), {1, 0, 0}, 4), {1, 0, 0}},
        {"ClampMagnitude shortens", Vector3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}},
        {"ClampMagnitude leaves short ones", Vector3::ClampMagnitude({0, 3, 4}, 6), {0, 3, 4}},
        {"Min", Vector3::Min(a, b), {-4, 0.5f, 2}},
        {"Max", Vector3::Max(a, b), {1, 2, 3}},
        {"Project", Vector3::Project(a, {0, 0, 5}), {0, 0, 3}},
        {"ProjectOnPlane", Vector3::ProjectOnPlane(a, {0, 2, 0}), {1, 0, 3}},
        {"Reflect", Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}},
        {"from Vector2", ToVector3(Vector2(1, 2), 3), {1, 2, 3}},
        {"from Vector4", ToVector3(Vector4(a, 7)), a},
    };
    for (const Case& c : cases) EXPECT_NEAR_VALUE(c.actual, c.expected) << c.what;

    struct ScalarCase {
        const char* what;
        float actual, expected;
    };
    // The small angle is there for precision. Its cosine is about 1 - 5e-7, while floats just
    // below 1 are 6e-8 apart, so the arc cosine of a float dot product could miss this tolerance.
    // The signed rows also fix the sense: swapping the two vectors flips the sign.
    const ScalarCase scalars[] = {
        {"Dot", Vector3::Dot(a, b), 3},
        {"Magnitude", Vector3(2, 3, 6).Magnitude(), 7},
        {"SqrMagnitude", Vector3(2, 3, 6).SqrMagnitude(), 49},
        {"Distance", Vector3::Distance({1, 1, 1}, {3, 4, 7}), 7},
        {"Angle right", Vector3::Angle(Vector3::Forward(), Vector3::Up()), 90},
        {"Angle opposite", Vector3::Angle(Vector3::Forward(), Vector3::Back()), 180},
        {"Angle small", Vector3::Angle({1, 0, 0}, {1, 0.001f, 0}), 0.0572958f},
        {"Angle with zero", Vector3::Angle(Vector3::Zero(), a), 0},
        {"SignedAngle Forward to Right about Up",
         Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90},
        {"SignedAngle Right to Forward about Up",
         Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90},
        {"Vector2 Angle", Vector2::Angle({1, 0}, {-1, 1}), 135},
        {"Vector2 SignedAngle counter-clockwise", Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90},
        {"Vector2 SignedAngle clockwise", Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90},
        {"Vector2 Magnitude", Vector2(3, 4).Magnitude(), 5},
        {"Vector4 Dot", Vector4::Dot({1, 2, 3, 4}, {4, 3, 2, 1}), 20},
        {"Vector4 Angle", Vector4::Angle({1, 0, 0, 0}, {0, 0, 0, 2}), 90},
        {"Vector4 Magnitude", Vector4(1, 1, 1, 1).Magnitude(), 2},
    };
    for (const ScalarCase& c : scalars) EXPECT_NEAR(c.actual, c.expected, 1e-5f) << c.what;

    EXPECT_NEAR_VALUE(ToVector2(a), Vector2(1, 2));
    EXPECT_NEAR_VALUE(Vector2::Lerp({0, 0}, {2, 4}, 0.5f), Vector2(1, 2));
    EXPECT_NEAR_VALUE(Vector2::MoveTowards({0, 0}, {0, 10}, 2), Vector2(0, 2));
    EXPECT_NEAR_VALUE(Vector4::Normalize({0, 0, 3, 4}), Vector4(0, 0, 0.6f, 0.8f));
    // Compared exactly: the zero vector has no direction, and normalising it must give zeros
    // rather than the NaN of 0 / 0.
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector3(1, 2, 3), a);
    // Equality has no tolerance, so a difference of 0.0001 in one component already makes two
    // vectors unequal.
    EXPECT_NE(Vector3(1, 2, 3.0001f), a);
}

// Rotating by each quaternion must send the vector where the left-handed, clockwise-about-the-axis
// convention says.
TEST(Quaternion, RotatesVectorsByTheLeftHandedConvention) {
    struct Case {
        const char* what;
        Quaternion rotation;
        Vector3 v, expected;
    };
    const Quaternion yaw90 = Quaternion::AngleAxis(90, Vector3::Up());
    const Quaternion pitch90 = Quaternion::AngleAxis(90, Vector3::Right());
    // Composed turns can be followed by hand. Euler(90, 0, 90) on Right: the roll gives Up, then
    // the pitch gives Forward. For yaw90 * pitch90 on Forward, the pitch gives Down, which the yaw
    // about Up leaves alone; in the other order the yaw gives Right, which the pitch about Right
    // leaves alone.
    const Case cases[] = {
        {"yaw 90 turns Forward into Right", yaw90, Vector3::Forward(), Vector3::Right()},
        {"yaw 90 turns Right into Back", yaw90, Vector3::Right(), Vector3::Back()},
        {"Euler yaw 90", Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
        {"positive pitch looks down", Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
        {"positive roll lifts Right to Up", Quaternion::Euler(0, 0, 90), Vector3::Right(), Vector3::Up()},
        {"Euler rolls before it pitches", Quaternion::Euler(90, 0, 90), Vector3::Right(), Vector3::Forward()},
        {"Euler pitches before it yaws", Quaternion::Euler(90, 90, 0), Vector3::Up(), Vector3::Right()},
        {"q1 * q2 applies q2 first", yaw90 * pitch90, Vector3::Forward(), Vector3::Down()},
        {"q2 * q1 applies q1 first", pitch90 * yaw90, Vector3::Forward(), Vector3::Right()},
        {"a non-unit axis", Quaternion::AngleAxis(-90, {0, 5, 0}), Vector3::Forward(), Vector3::Left()},
        {"a zero axis is no turn", Quaternion::AngleAxis(90, Vector3::Zero()), {1, 2, 3}, {1, 2, 3}},
        {"half turn about a diagonal", Quaternion::AngleAxis(180, {1, 1, 0}), Vector3::Right(),
         Vector3::Up()},
        {"Identity", Quaternion::Identity(), {1, 2, 3}, {1, 2, 3}},
        {"default is identity", Quaternion(), {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) EXPECT_NEAR_VALUE(c.rotation * c.v, c.expected) << c.what;
}

TEST(Quaternion, EulerComposesRollPitchYawAndReadsBack) {
    for (const Vector3& e : EULER_TRIPLES) {
        SCOPED_TRACE(Show(e));
        const Quaternion q = Quaternion::Euler(e);
        // The rightmost factor acts first, so this product rolls about z, then pitches about x,
        // then yaws about y. Changing the order gives a different rotation for rows where more
        // than one angle is set.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::Forward());
        EXPECT_NEAR_VALUE(q, composed);
        const Vector3 read = q.EulerAngles();
        // The input is wrapped first because the angles are read back without their full turns:
        // (60, 750, -720) comes back as (60, 30, 0).
        EXPECT_TRUE(SameAngles(read, Wrapped(e))) << Show(read);
        for (int i = 0; i < 3; ++i) {
            // The range is half-open: a reading of exactly 360 fails, since the same angle has to
            // be reported as 0.
            EXPECT_GE(read[i], 0);
            EXPECT_LT(read[i], 360);
        }
    }
}

// Angles beyond the readable pitch range, and the poles where yaw and roll share an axis, read back
// as other angles for the same rotation.
TEST(Quaternion, EulerAnglesRebuildTheRotationEverywhere) {
    const Vector3 triples[] = {
        {90, 30, 20},  {-90, 30, 20},  {270, 0, 45}, {89.999f, 10, 70}, {-89.99f, 123, -40}, {120, 0, 0},
        {179, 45, 10}, {200, -30, 80}, {90, 0, 0},   {45, 45, 45},      {89.5f, 300, 300},   {0, 180, 180},
    };
    for (const Vector3& e : triples) {
        SCOPED_TRACE(Show(e));
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 read = q.EulerAngles();
        // Compares rotations instead of angles, since these triples may legitimately come back as
        // different numbers.
        EXPECT_NEAR_VALUE(Quaternion::Euler(read), q) << Show(read);
        // A pitch from -90 to 90 reads as 0 to 90 or 270 to 360 once negative values are wrapped.
        const bool pitchInRange = read.x <= 90 || read.x >= 270;
        EXPECT_TRUE(pitchInRange) << Show(read);
    }
    // A pitch of 120 goes past the pole. The same rotation has pitch 180 - 120 = 60 with yaw and
    // roll each turned by 180.
    EXPECT_TRUE(SameAngles(Quaternion::Euler(120, 0, 0).EulerAngles(), {60, 180, 180}));
    // At a pitch of 90 only yaw minus roll matters, so (90, 0, -30) would be the same rotation.
    // The expected reading puts the turn in the yaw and leaves roll at 0.
    EXPECT_TRUE(SameAngles(Quaternion::Euler(90, 30, 0).EulerAngles(), {90, 30, 0}));
}

TEST(Quaternion, AngleAxisRoundTrip) {
    struct Case {
        float angle;
        Vector3 axis;
    };
    const Case cases[] = {{90, Vector3::Up()}, {30, {1, 2, 3}}, {270, Vector3::Right()}, {0.5f, {0, 0, -1}}};
    for (const Case& c : cases) {
        float angle = 0;
        Vector3 axis;
        // The outputs must be the angle as given and a unit axis. The 270 degree row therefore has
        // to come back as 270 about Right, not as the equal turn of 90 about Left.
        Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.angle, 1e-3f);
        EXPECT_NEAR_VALUE(axis, c.axis.Normalized());
    }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpUp) {
    struct Case {
        Vector3 forward, up;
    };
    // The last three rows look straight along the up direction or against it, where the cross
    // product of the two is zero and gives no sideways axis. A valid rotation is still required
    // there.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up()},
        {Vector3::Right(), Vector3::Up()},
        {Vector3::Back(), Vector3::Up()},
        {{1, -2, 3}, Vector3::Up()},
        {{0, 0, 5}, {1, 1, 0}},
        {{-3, 4, 0.5f}, {0, 0, -1}},
        {Vector3::Down(), Vector3::Up()},
        {Vector3::Up(), Vector3::Up()},
        {{0, 7, 0}, {0, -2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.forward) + " up " + Show(c.up));
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
        EXPECT_NEAR_VALUE(q * Vector3::Forward(), c.forward.Normalized());
        // For the rows with forward parallel to up, the cross product below is zero and stays zero
        // when normalised, so the plane check passes for any roll. The forward and unit-length
        // checks carry the weight for those rows.
        const Vector3 up = q * Vector3::Up();
        // The rotated Up() lies in the plane of forward and the wanted up, on up's side.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.up, c.forward).Normalized()), 0, EPS);
        // The slack is needed when forward is parallel to up: the rotated up is then perpendicular
        // to the wanted one, and rounding can leave the product slightly below zero.
        EXPECT_GE(Vector3::Dot(up, c.up), -EPS);
    }
    EXPECT_NEAR_VALUE(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
    // These calls leave out the up argument and pin the roll as well as the direction. Looking
    // Down must equal a pure pitch of 90, and a zero forward, which names no direction, must give
    // the identity.
    EXPECT_NEAR_VALUE(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR_VALUE(Quaternion::LookRotation(Vector3::Down()), Quaternion::Euler(90, 0, 0));
    EXPECT_NEAR_VALUE(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, FromToRotationTakesFromToTo) {
    struct Case {
        Vector3 from, to;
    };
    // The second row of the table holds opposite vectors. Their cross product is zero, so the turn
    // axis cannot come from it and has to be chosen some other way.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right()}, {{1, 2, 3}, {-2, 0.5f, 1}},       {{0, 0, 2}, {0, 0, 9}},
        {Vector3::Forward(), Vector3::Back()},  {Vector3::Up(), Vector3::Down()}, {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.from) + " to " + Show(c.to));
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
        // Lengths are taken out before comparing, because a rotation cannot change them: (0, 0, 2)
        // to (0, 0, 9) is no turn at all.
        EXPECT_NEAR_VALUE(q * c.from.Normalized(), c.to.Normalized());
        // Many rotations take one direction to the other, differing by a twist about it. Matching
        // the angle between the vectors demands the smallest one, without added twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-3f);
    }
    // Turning round is a yaw, so an upright object stays upright.
    EXPECT_NEAR_VALUE(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Up(),
                      Vector3::Up());
}

TEST(Quaternion, AngleInterpolationAndInverse) {
    const Vector3 axis = Vector3(1, -2, 0.5f).Normalized();
    const Quaternion start = Quaternion::Euler(10, 20, 30);
    struct Case {
        float degrees, expectedAngle;
    };
    // The expected angle is the shorter way round, without sign: 270 is 90 the other way, and -60
    // measures 60.
    const Case cases[] = {{0.1f, 0.1f}, {45, 45}, {120, 120}, {180, 180}, {270, 90}, {-60, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.degrees));
        // Multiplying on the left applies the extra turn after start, so the angle between start
        // and end depends on the degrees alone, not on start.
        const Quaternion end = Quaternion::AngleAxis(c.degrees, axis) * start;
        EXPECT_NEAR(Quaternion::Angle(start, end), c.expectedAngle, 1e-3f);
        // At 180 degrees both ways round are equally short. Checking the angle rather than the
        // resulting rotation accepts either of them.
        EXPECT_NEAR(Quaternion::Angle(start, Quaternion::Slerp(start, end, 0.25f)), c.expectedAngle * 0.25f,
                    1e-3f);
        EXPECT_NEAR(Quaternion::Angle(start, Quaternion::SlerpUnclamped(start, end, 0.5f)),
                    c.expectedAngle * 0.5f, 1e-3f);
        EXPECT_NEAR_VALUE(Quaternion::Slerp(start, end, 7), end);
        EXPECT_NEAR_VALUE(Quaternion::Slerp(start, end, -1), start);
        EXPECT_NEAR_VALUE(Quaternion::Lerp(start, end, 1.5f), end);
        // A step is limited to 30 degrees but must not pass the end: with 45 to go it moves 30 and
        // leaves 15, with 0.1 to go it moves 0.1 and arrives.
        const Quaternion towards = Quaternion::RotateTowards(start, end, 30);
        const float moved = std::fmin(30.0f, c.expectedAngle);
        EXPECT_NEAR(Quaternion::Angle(start, towards), moved, 1e-3f);
        EXPECT_NEAR(Quaternion::Angle(towards, end), c.expectedAngle - moved, 1e-3f);
        EXPECT_NEAR_VALUE(Quaternion::Inverse(end) * (end * axis), axis);
        EXPECT_NEAR_VALUE(end * Quaternion::Inverse(end), Quaternion::Identity());
    }
    // Interpolating towards -q, the same rotation, must not take the long way round.
    const Quaternion target = Quaternion::Euler(0, 40, 0);
    const Quaternion negated(-target.x, -target.y, -target.z, -target.w);
    EXPECT_NEAR_VALUE(Quaternion::Slerp(Quaternion::Identity(), negated, 0.5f), Quaternion::Euler(0, 20, 0));
    EXPECT_NEAR_VALUE(Quaternion::Lerp(Quaternion::Identity(), negated, 0.5f), Quaternion::Euler(0, 20, 0));
    // The input is not of unit length, so the conjugate alone would be wrong. Dividing by the
    // squared length gives 2 / 4 = 0.5.
    EXPECT_NEAR_VALUE(Quaternion::Inverse({0, 0, 0, 2}), Quaternion(0, 0, 0, 0.5f));
    EXPECT_NEAR_VALUE(Quaternion(0, 3, 0, 4).Normalized(), Quaternion(0, 0.6f, 0, 0.8f));
}

// One object placement, with euler in degrees. The TRS, inverse and view tests share the table
// below, so a row added there must suit all three; the view test ignores the scale.
struct TransformCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The scale of 0.001 gives a determinant of about 1e-9 that still has to count as invertible. The
// -1 in the last row mirrors one axis, which makes the determinant negative.
const TransformCase TRANSFORMS[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-4, 0.5f, 9}, {30, -45, 10}, {2, 0.5f, 3}},
    {{0, 10, 0}, {90, 0, 0}, {0.001f, 0.001f, 0.001f}},
    {{100, -50, 25}, {-20, 170, 80}, {-1, 2, 1}},
};

TEST(Matrix4x4, TRSComposesScaleThenRotationThenTranslation) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}};
    for (const TransformCase& t : TRANSFORMS) {
        SCOPED_TRACE(Show(t.position) + Show(t.euler) + Show(t.scale));
        const Quaternion rotation = Quaternion::Euler(t.euler);
        const Matrix4x4 trs = Matrix4x4::TRS(t.position, rotation, t.scale);
        EXPECT_NEAR_VALUE(
            trs, Matrix4x4::Translate(t.position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(t.scale));
        EXPECT_NEAR_VALUE(trs.GetPosition(), t.position);
        for (const Vector3& p : points) {
            // Builds the expected point without any matrix: scale, rotate, then move. Rotating
            // before an uneven scale would skew the shape.
            const Vector3 expected = t.position + rotation * Vector3::Scale(t.scale, p);
            EXPECT_NEAR_VALUE(trs.MultiplyPoint3x4(p), expected);
            // The bottom row of a TRS matrix is (0, 0, 0, 1), so w stays 1 and the full
            // multiplication must agree with the 3x4 one.
            EXPECT_NEAR_VALUE(trs.MultiplyPoint(p), expected);
            // Directions take the scale and the rotation but not the position.
            EXPECT_NEAR_VALUE(trs.MultiplyVector(p), rotation * Vector3::Scale(t.scale, p));
        }
    }
}

TEST(Matrix4x4, InverseUndoesTheMatrix) {
    std::vector<Matrix4x4> matrices;
    for (const TransformCase& t : TRANSFORMS)
        matrices.push_back(Matrix4x4::TRS(t.position, Quaternion::Euler(t.euler), t.scale));
    matrices.push_back(Matrix4x4::Perspective(60, 9.0f / 16, 0.1f, 500));
    matrices.push_back(Matrix4x4::Orthographic(-5, 5, -8, 8, 0.3f, 100));
    // The braces are columns, so the bottom row is (0.5, 0, -1, 2). With this row and the
    // perspective matrix, an inverse written only for affine matrices would fail.
    matrices.push_back(Matrix4x4({2, 1, 0, 0.5f}, {-1, 3, 1, 0}, {0, 0.5f, 1, -1}, {4, -2, 1, 2}));
    for (const Matrix4x4& m : matrices) {
        SCOPED_TRACE(Show(m));
        // Starts as false, so the check below fails if Inverse does not set the flag. The singular
        // test starts from true for the same reason.
        bool invertible = false;
        const Matrix4x4 inverse = m.Inverse(&invertible);
        EXPECT_TRUE(invertible);
        EXPECT_NEAR_VALUE(inverse * m, Matrix4x4::Identity());
        EXPECT_NEAR_VALUE(m * inverse, Matrix4x4::Identity());
    }
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24, 1e-5f);
    EXPECT_NEAR(Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)).Determinant(), 1, 1e-5f);
}

TEST(Matrix4x4, SingularMatricesReportFailureAndGiveIdentity) {
    // The rows lose a dimension in different ways: zero scales, a second column that is twice the
    // first, and a third column that is the sum of the first two.
    const Matrix4x4 singular[] = {
        Matrix4x4::Zero(),
        Matrix4x4::Scale({1, 0, 1}),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 0}),
        Matrix4x4({1, 2, 3, 4}, {2, 4, 6, 8}, {0, 1, 0, 0}, {0, 0, 0, 1}),
        Matrix4x4({1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 0, 1}),
        // Flattened between two turns: float rounding leaves a tiny determinant that is not zero.
        Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)) * Matrix4x4::Scale({1, 1, 0}) *
            Matrix4x4::Rotate(Quaternion::Euler(-40, 50, 70)),
    };
    for (const Matrix4x4& m : singular) {
        SCOPED_TRACE(Show(m));
        bool invertible = true;
        // Exact equality, since the fallback must be the identity itself and not a failed inverse
        // that happens to be near it. The call without a flag below has to give the same fallback.
        EXPECT_EQ(m.Inverse(&invertible), Matrix4x4::Identity());
        EXPECT_FALSE(invertible);
        EXPECT_EQ(m.Inverse(), Matrix4x4::Identity());
    }
}

TEST(Matrix4x4, LayoutTransposeAndProducts) {
    // The four braces are columns, so the numbers run down each column, and (0, 1), row 0 of
    // column 1, is 5. Row 1 is (2, 6, 10, 14), which the transpose turns into column 1.
    const Matrix4x4 m({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16});
    // Column-major, as a GL uniform upload expects.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.data()[i], float(i + 1));
    EXPECT_EQ(m(0, 1), 5);
    EXPECT_EQ(m.GetRow(1), Vector4(2, 6, 10, 14));
    EXPECT_EQ(m.Transpose().GetColumn(1), Vector4(2, 6, 10, 14));
    EXPECT_EQ(m.Transpose().Transpose(), m);
    // Selects the first and last columns and adds them: (1, 2, 3, 4) + (13, 14, 15, 16).
    EXPECT_EQ(m * Vector4(1, 0, 0, 1), Vector4(14, 16, 18, 20));
    // A * B applies B first.
    const Matrix4x4 moveThenTurn =
        Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) * Matrix4x4::Translate({0, 0, 1});
    // The origin first moves to (0, 0, 1), which is Forward, and the yaw of 90 turns that into
    // Right. Turning first would have left it at (0, 0, 1).
    EXPECT_NEAR_VALUE(moveThenTurn.MultiplyPoint3x4(Vector3::Zero()), Vector3::Right());
    EXPECT_NEAR_VALUE(Matrix4x4::Translate({1, 2, 3}).MultiplyVector({1, 1, 1}), Vector3(1, 1, 1));
    EXPECT_EQ(Matrix4x4(), Matrix4x4::Identity());
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoTheClipCube) {
    struct Case {
        float fov, aspect, near, far;
    };
    const Case cases[] = {{60, 9.0f / 16, 0.3f, 1000}, {90, 1, 1, 10}, {35, 16.0f / 9, 0.01f, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(Vector4(c.fov, c.aspect, c.near, c.far)));
        const Matrix4x4 p = Matrix4x4::Perspective(c.fov, c.aspect, c.near, c.far);
        // Half the height of the view at depth 1, from the vertical field of view. With 90 degrees
        // and aspect 1 it is 1, so at depth 10 the corner (1, 1) lies at (10, 10, 10) and must map
        // to (1, 1, 1).
        const float halfHeight = std::tan(c.fov * Deg2Rad / 2);
        const float halfWidth = halfHeight * c.aspect;
        for (float depth : {c.near, c.far}) {
            // Depth maps to -1 on the near plane and 1 on the far plane, as OpenGL clip space has
            // it, not to a range of 0 to 1.
            const float expectedZ = depth == c.near ? -1.f : 1.f;
            struct Corner {
                float x, y;
            };
            for (Corner k : {Corner{0, 0}, Corner{1, 1}, Corner{-1, 0.5f}, Corner{0.25f, -1}}) {
                const Vector3 view(k.x * halfWidth * depth, k.y * halfHeight * depth, depth);
                // Right stays right and up stays up: the left-handed view needs no mirroring.
                EXPECT_NEAR_VALUE(p.MultiplyPoint(view), Vector3(k.x, k.y, expectedZ));
            }
        }
        // w carries the distance in front of the camera, and dividing by it is what makes far
        // things smaller.
        EXPECT_NEAR((p * Vector4(0, 0, 5, 1)).w, 5, 1e-5f);
    }
    const Matrix4x4 o = Matrix4x4::Orthographic(-4, 6, -2, 8, 1, 11);
    // The box is 10 units wide on each axis, so its corners reach -1 and 1 and its middle, (1, 3,
    // 6), lands on the origin.
    EXPECT_NEAR_VALUE(o.MultiplyPoint({-4, -2, 1}), Vector3(-1, -1, -1));
    EXPECT_NEAR_VALUE(o.MultiplyPoint({6, 8, 11}), Vector3(1, 1, 1));
    EXPECT_NEAR_VALUE(o.MultiplyPoint({1, 3, 6}), Vector3(0, 0, 0));
}

TEST(Matrix4x4, ViewMatricesBringTheCameraToTheOrigin) {
    for (const TransformCase& t : TRANSFORMS) {
        SCOPED_TRACE(Show(t.position) + Show(t.euler));
        const Quaternion rotation = Quaternion::Euler(t.euler);
        // A view matrix undoes the placement of the camera. The unit scale is used on purpose,
        // because View takes only a position and a rotation.
        EXPECT_NEAR_VALUE(
            Matrix4x4::View(t.position, rotation) * Matrix4x4::TRS(t.position, rotation, Vector3::One()),
            Matrix4x4::Identity());
    }
    const Vector3 eye(3, 4, -5), target(-1, 2, 7);
    const Matrix4x4 view = Matrix4x4::LookAt(eye, target);
    EXPECT_NEAR_VALUE(view.MultiplyPoint3x4(eye), Vector3::Zero());
    // The camera looks along +z in view space. The offset to the target is (-4, -2, 12), so it
    // must appear straight ahead at a depth of sqrt(164), about 12.8.
    EXPECT_NEAR_VALUE(view.MultiplyPoint3x4(target), Vector3(0, 0, Vector3::Distance(eye, target)));
    // A point above the target stays above the middle of the view.
    EXPECT_GT(view.MultiplyPoint3x4(target + Vector3::Up()).y, 0);
}

TEST(Rect, ContainsOverlapsAndEdges) {
    const Rect r(10, 20, 30, 40);
    struct ContainsCase {
        Rect rect;
        Vector2 point;
        bool expected;
    };
    // The edges are half-open: the minimum corner (10, 20) is inside, but x = 40 or y = 60 is
    // outside, so rectangles side by side never share a point. Negative sizes describe the same
    // area from the opposite corner, and a zero size contains nothing, not even its own corner.
    const ContainsCase contains[] = {
        {r, {25, 40}, true},
        {r, {10, 20}, true},
        {r, {40, 60}, false},
        {r, {39.99f, 59.99f}, true},
        {r, {40, 30}, false},
        {r, {9.99f, 30}, false},
        {r, {25, 60}, false},
        {Rect(40, 60, -30, -40), {25, 40}, true},
        {Rect(5, 5, 0, 0), {5, 5}, false},
    };
    for (const ContainsCase& c : contains)
        EXPECT_EQ(c.rect.Contains(c.point), c.expected)
            << Show(c.point) << " in " << Show(Vector4(c.rect.x, c.rect.y, c.rect.width, c.rect.height));

    struct OverlapCase {
        Rect other;
        bool expected;
    };
    // Touching is not overlapping: {0, 0, 10, 100} ends at x = 10, where r begins. The last row
    // has negative sizes and covers 35 to 45 by 50 to 70, which shares 35 to 40 by 50 to 60 with
    // r.
    const OverlapCase overlaps[] = {
        {{0, 0, 11, 21}, true},   {{0, 0, 10, 100}, false}, {{15, 25, 5, 5}, true},
        {{0, 0, 100, 100}, true}, {{40, 20, 5, 5}, false},  {{45, 70, -10, -20}, true},
    };
    for (const OverlapCase& c : overlaps) {
        EXPECT_EQ(r.Overlaps(c.other), c.expected)
            << Show(Vector4(c.other.x, c.other.y, c.other.width, c.other.height));
        // Overlap must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.Overlaps(r), c.expected);
    }

    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    EXPECT_EQ(r.XMin(), 10);
    EXPECT_EQ(r.YMin(), 20);
    EXPECT_EQ(r.XMax(), 40);
    EXPECT_EQ(r.YMax(), 60);
    EXPECT_EQ(r.Center(), Vector2(25, 40));
    EXPECT_EQ(Rect(40, 60, -30, -40).Min(), Vector2(10, 20));
}

TEST(Color, FromHexAndBytes) {
    struct Case {
        const char* text;
        std::optional<Color32> expected;
    };
    // Texts of 6 and 8 characters fail on length, while "#FF 000" has the right length and fails
    // on the space. In the mixed-case row 1a is 1 * 16 + 10 = 26.
    const Case cases[] = {
        {"#FF8000", Color32(255, 128, 0, 255)},
        {"#ff800080", Color32(255, 128, 0, 128)},
        {"#00000000", Color32(0, 0, 0, 0)},
        {"#1a2B3c", Color32(26, 43, 60, 255)},
        {"FF8000", std::nullopt},
        {"#FF800", std::nullopt},
        {"#FF8000F", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#FF 000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Color> color = Color::FromHex(c.text);
        // ASSERT, because the comparison below reads both optionals and may do so only when both
        // hold a value.
        ASSERT_EQ(color.has_value(), c.expected.has_value());
        if (color) {
            EXPECT_EQ(ToColor32(*color), *c.expected);
        }
    }
    EXPECT_NEAR_VALUE(*Color::FromHex("#FF0000"), Color::Red());

    // Runs through each byte value. The division by 255 may round, and the half added before
    // truncation in ToColor32 brings the result back to the same byte.
    for (int v = 0; v < 256; ++v) {
        const Color32 bytes(uint8_t(v), uint8_t(255 - v), uint8_t(v / 2), uint8_t(v));
        EXPECT_EQ(ToColor32(ToColor(bytes)), bytes);
    }
    // The first two components are clamped to 255 and 0, and 0.5 * 255 + 0.5 is exactly 128.
    EXPECT_EQ(ToColor32(Color(1.5f, -0.5f, 0.5f, 1)), Color32(255, 0, 128, 255));
}

TEST(Color, Arithmetic) {
    struct Case {
        const char* what;
        Color actual, expected;
    };
    const Color c(0.2f, 0.4f, 0.6f, 0.8f);
    // Sums and unclamped interpolation must keep values above 1: from Clear at t = 2 the result is
    // twice c, alpha 1.6 included. Black and White are both opaque, so alpha stays 1 between them.
    const Case cases[] = {
        {"scalar fades alpha too", c * 0.5f, {0.1f, 0.2f, 0.3f, 0.4f}},
        {"scalar on the left", 0.5f * c, {0.1f, 0.2f, 0.3f, 0.4f}},
        {"component-wise tint", c * Color(0.5f, 1, 0, 0.5f), {0.1f, 0.4f, 0, 0.4f}},
        {"sum", c + Color::White(), {1.2f, 1.4f, 1.6f, 1.8f}},
        {"Lerp", Color::Lerp(Color::Black(), Color::White(), 0.25f), {0.25f, 0.25f, 0.25f, 1}},
        {"Lerp clamps", Color::Lerp(Color::Black(), Color::White(), 3), Color::White()},
        {"LerpUnclamped", Color::LerpUnclamped(Color::Clear(), c, 2), {0.4f, 0.8f, 1.2f, 1.6f}},
        {"WithAlpha", Color::Red().WithAlpha(0.5f), {1, 0, 0, 0.5f}},
        {"default is clear", Color(), Color::Clear()},
        {"Gray", Color::Gray(), {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Case& k : cases) EXPECT_NEAR_VALUE(k.actual, k.expected) << k.what;
}

}  // namespace
}  // namespace Platform
