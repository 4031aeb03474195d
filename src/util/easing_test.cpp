/*
 * Checks the curves by shared properties first and by single values second. The CURVES table
 * drives the endpoint test, while other tests pin hand-computed values, the size of the overshoot,
 * monotonic rise, behaviour outside 0 to 1 and the choice made by Evaluate. The curves are pure
 * functions, so the tests share no state and can run in any order.
 */
#include "util/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using Curve = float (*)(float);

struct NamedCurve {
    const char* name;
    Curve curve;
};

// Only the endpoint test walks this table; a new curve gets that check once it is added here, but
// needs its own entry in the monotonic list.
const NamedCurve CURVES[] = {
    {"Quadratic::In", Easing::Quadratic::In},
    {"Quadratic::Out", Easing::Quadratic::Out},
    {"Quadratic::InOut", Easing::Quadratic::InOut},
    {"Cubic::In", Easing::Cubic::In},
    {"Cubic::Out", Easing::Cubic::Out},
    {"Quartic::In", Easing::Quartic::In},
    {"Exponential::In", Easing::Exponential::In},
    {"Exponential::Out", Easing::Exponential::Out},
    {"Exponential::InOut", Easing::Exponential::InOut},
    {"Elastic::Out", Easing::Elastic::Out},
    {"Back::In", Easing::Back::In},
    {"Back::Out", Easing::Back::Out},
    {"Bounce::Out", Easing::Bounce::Out},
};

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    // A tolerance is used because some curves reach their ends through rounded arithmetic; the
    // exactly pinned ends are compared for equality separately.
    for (const NamedCurve& c : CURVES) {
        EXPECT_NEAR(c.curve(0.0f), 0.0f, 1e-5f) << c.name;
        EXPECT_NEAR(c.curve(1.0f), 1.0f, 1e-5f) << c.name;
    }
    EXPECT_EQ(Easing::Exponential::In(0.0f), 0.0f);
    EXPECT_EQ(Easing::Exponential::In(1.0f), 1.0f);
    // The exponential curves are pinned at their ends: just inside, the formula is still 2^-10 away.
    EXPECT_NEAR(Easing::Exponential::In(1e-6f), 1.0f / 1024.0f, 1e-6f);
    EXPECT_NEAR(Easing::Exponential::Out(1.0f - 1e-6f), 1.0f - 1.0f / 1024.0f, 1e-6f);
}

TEST(Easing, ExactValues) {
    EXPECT_EQ(Easing::Elastic::Out(0.0f), 0.0f);
    EXPECT_EQ(Easing::Elastic::Out(1.0f), 1.0f);
    // At k = 0.1 the sine's argument is zero, so the decaying factor drops out and only the 1
    // remains.
    EXPECT_NEAR(Easing::Elastic::Out(0.1f), 1.0f, 1e-6f);
    EXPECT_EQ(Easing::Exponential::Out(1.0f), 1.0f);
    EXPECT_EQ(Easing::Exponential::InOut(0.0f), 0.0f);
    EXPECT_EQ(Easing::Exponential::InOut(1.0f), 1.0f);
    // Here m is exactly 1, so the second half is used: 0.5 * (2 - 2^0) = 0.5.
    EXPECT_EQ(Easing::Exponential::InOut(0.5f), 0.5f);
    EXPECT_EQ(Easing::Quadratic::InOut(0.5f), 0.5f);
    EXPECT_EQ(Easing::Quadratic::InOut(0.25f), 0.125f);
    EXPECT_EQ(Easing::Quadratic::InOut(0.75f), 0.875f);
    EXPECT_EQ(Easing::Quadratic::In(0.5f), 0.25f);
    EXPECT_EQ(Easing::Quadratic::Out(0.5f), 0.75f);
    EXPECT_EQ(Easing::Cubic::In(0.5f), 0.125f);
    EXPECT_EQ(Easing::Cubic::Out(0.5f), 0.875f);
    EXPECT_EQ(Easing::Quartic::In(0.5f), 0.0625f);
    EXPECT_NEAR(Easing::Bounce::Out(1.0f), 1.0f, 1e-6f);
    // Each bounce lands back on 1 at the end of its arc.
    EXPECT_NEAR(Easing::Bounce::Out(1.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(Easing::Bounce::Out(2.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(Easing::Bounce::Out(2.5f / 2.75f), 1.0f, 1e-5f);
    // The middle of the second arc, its lowest point.
    EXPECT_NEAR(Easing::Bounce::Out(1.5f / 2.75f), 0.75f, 1e-6f);
}

TEST(Easing, OvershootingCurvesLeaveTheUnitRange) {
    // Starting from 0 is enough, since Back::In must go below it and the other two must go above
    // it.
    float backInLowest = 0, backOutHighest = 0, elasticHighest = 0;
    // Sampling at steps of 0.01 can miss the true extreme slightly, which the tolerances below
    // allow for.
    for (int i = 1; i < 100; ++i) {
        const float k = static_cast<float>(i) / 100.0f;
        backInLowest = std::min(backInLowest, Easing::Back::In(k));
        backOutHighest = std::max(backOutHighest, Easing::Back::Out(k));
        elasticHighest = std::max(elasticHighest, Easing::Elastic::Out(k));
    }
    // The back family swings about a tenth past its ends.
    EXPECT_NEAR(backInLowest, -0.1f, 0.003f);
    EXPECT_NEAR(backOutHighest, 1.1f, 0.003f);
    // At k = 0.2 the sine is at its peak and the curve is 1 + 2^-2 = 1.25, so the bound holds with
    // room to spare.
    EXPECT_GT(elasticHighest, 1.2f);
}

TEST(Easing, MonotonicCurvesNeverGoBack) {
    // Elastic, Back and Bounce are left out because they turn back by design.
    const Curve monotonic[] = {Easing::Quadratic::In,   Easing::Quadratic::Out,   Easing::Quadratic::InOut,
                               Easing::Cubic::In,       Easing::Cubic::Out,       Easing::Quartic::In,
                               Easing::Exponential::In, Easing::Exponential::Out, Easing::Exponential::InOut};
    for (size_t c = 0; c < std::size(monotonic); ++c) {
        float previous = monotonic[c](0.0f);
        for (int i = 1; i <= 1000; ++i) {
            const float value = monotonic[c](static_cast<float>(i) / 1000.0f);
            // Equal neighbours are allowed. The assertion ends the test at the first drop, naming
            // the curve by its index in the list above.
            ASSERT_GE(value, previous) << "curve " << c << " at " << i;
            previous = value;
        }
    }
}

TEST(Easing, CurvesAreNotClamped) {
    // Worked by hand: Quadratic::Out(2) is 2 * (2 - 2) = 0, Exponential::Out(-0.1) is 1 - 2^1 =
    // -1, and Back::Out(2) has j = 1, leaving the sum of its coefficients plus 1.
    EXPECT_EQ(Easing::Quadratic::In(2.0f), 4.0f);
    EXPECT_EQ(Easing::Quadratic::Out(2.0f), 0.0f);
    EXPECT_EQ(Easing::Cubic::In(-1.0f), -1.0f);
    EXPECT_FLOAT_EQ(Easing::Exponential::Out(-0.1f), -1.0f);
    EXPECT_FLOAT_EQ(Easing::Back::Out(2.0f), 1.0f + 2.70158f + 1.70158f);
}

TEST(Easing, EvaluateByAuthoredType) {
    for (int i = 0; i <= 20; ++i) {
        const float k = static_cast<float>(i) / 20.0f;
        // Exact equality is fair here, since Evaluate forwards the same k to the same function.
        EXPECT_EQ(Easing::Evaluate(EasingType::ELASTIC, k), Easing::Elastic::Out(k));
        EXPECT_EQ(Easing::Evaluate(EasingType::EXPONENTIAL, k), Easing::Exponential::Out(k));
    }
    EXPECT_EQ(static_cast<int32_t>(EasingType::ELASTIC), 0);
    EXPECT_EQ(static_cast<int32_t>(EasingType::EXPONENTIAL), 1);
}

}  // namespace
