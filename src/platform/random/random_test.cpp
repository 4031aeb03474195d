/*
 * Checks what callers rely on: repeatable sequences, the bounds and spread of each kind of draw,
 * and the shared game generator. The generators start from fixed seeds, so even the statistical
 * checks give the same result on each run. A draw advances the state, so two generators can be
 * compared only while both have made the same calls in the same order.
 */
#include "platform/random/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Platform {
namespace {

TEST(Random, SameSeedSameSequence) {
    for (const uint64_t seed : {uint64_t{0}, uint64_t{42}, ~uint64_t{0}}) {
        Random a(seed);
        Random b(seed);
        for (int i = 0; i < 1000; ++i) {
            // Mixing the kinds of draw in one loop also shows that each uses up the same count of
            // numbers on both sides. Integer Range may redraw, and one difference there would
            // shift what follows.
            ASSERT_EQ(a.NextUInt(), b.NextUInt()) << seed << " draw " << i;
            ASSERT_EQ(a.Value(), b.Value());
            ASSERT_EQ(a.Range(-50, 50), b.Range(-50, 50));
            ASSERT_EQ(a.Range(-2.5f, 7.5f), b.Range(-2.5f, 7.5f));
            ASSERT_EQ(a.Chance(0.3f), b.Chance(0.3f));
        }
    }
}

TEST(Random, DifferentSeedsDiffer) {
    // 1 << 32 has no bits set in its low half, so a seed cut to 32 bits would match seed 0 and
    // fail that pair.
    const uint64_t seeds[] = {0, 1, 2, 42, 43, 1ull << 32, ~uint64_t{0}};
    std::vector<std::vector<uint32_t>> sequences;
    for (const uint64_t seed : seeds) {
        Random random(seed);
        std::vector<uint32_t> draws;
        for (int i = 0; i < 8; ++i) draws.push_back(random.NextUInt());
        sequences.push_back(draws);
    }
    for (size_t i = 0; i < sequences.size(); ++i) {
        for (size_t j = i + 1; j < sequences.size(); ++j) {
            EXPECT_NE(sequences[i], sequences[j]) << seeds[i] << " and " << seeds[j];
        }
    }
}

TEST(Random, StateResumesTheSequence) {
    Random random(7);
    for (int i = 0; i < 10; ++i) random.NextUInt();
    const uint64_t saved = random.State();
    std::vector<uint32_t> expected;
    for (int i = 0; i < 100; ++i) expected.push_back(random.NextUInt());

    Random other(99);
    // Seed 99 gives this generator a different past, which SetState must replace completely.
    other.SetState(saved);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(other.NextUInt(), expected[static_cast<size_t>(i)]);
}

TEST(Random, IntegerRangeStaysInBoundsAndHitsEveryValue) {
    struct RangeCase {
        int min, max;
    };
    Random random(42);
    for (const RangeCase c :
         {RangeCase{0, 1}, RangeCase{0, 6}, RangeCase{-3, 4}, RangeCase{-10, -5}, RangeCase{100, 107}}) {
        // One counter per value, at index value - min: {-3, 4} has seven, with -3 at index 0 and 3
        // at index 6. With seven values at most, each expects 700 hits or more, so an empty
        // counter means a value that cannot be reached.
        std::vector<int> hits(static_cast<size_t>(c.max - c.min), 0);
        for (int i = 0; i < 5000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            ++hits[static_cast<size_t>(value - c.min)];
        }
        for (size_t v = 0; v < hits.size(); ++v) EXPECT_GT(hits[v], 0) << c.min + static_cast<int>(v);
    }
    // Empty and reversed ranges give their minimum.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, -3), 5);
    // The widest range must neither overflow nor stall.
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span is 2^32 - 1, more than an int holds. Its rejection threshold is 1, so just a
        // raw draw of 0 is drawn again.
        const int value = random.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(value, INT32_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, IntegerRangeIsEven) {
    // 60000 draws over six values: each count within 5% of 10000 is far beyond chance failure.
    Random random(2024);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) ++counts[random.Range(0, 6)];
    for (const int count : counts) {
        EXPECT_GT(count, 9500);
        EXPECT_LT(count, 10500);
    }
}

TEST(Random, FloatsStayInBounds) {
    struct FloatRange {
        float min, max;
    };
    Random random(5);
    float lowest = 1, highest = 0;
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::fmin(lowest, value);
        highest = std::fmax(highest, value);
        sum += value;
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);

    for (const FloatRange c : {FloatRange{0.1f, 0.3f}, FloatRange{-5.0f, -1.0f}, FloatRange{-1.0f, 1.0f},
                               FloatRange{3.0f, 3.0f}, FloatRange{2.0f, -2.0f}}) {
        // The last pair is reversed, so the bounds are sorted before comparing; 3..3 must give
        // exactly 3.
        const float low = std::fmin(c.min, c.max), high = std::fmax(c.min, c.max);
        for (int i = 0; i < 5000; ++i) {
            const float value = random.Range(c.min, c.max);
            ASSERT_GE(value, low) << c.min << ".." << c.max;
            ASSERT_LE(value, high) << c.min << ".." << c.max;
        }
    }
}

TEST(Random, ChanceFollowsTheOdds) {
    Random random(11);
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        EXPECT_FALSE(random.Chance(0.0f));
        EXPECT_FALSE(random.Chance(-1.0f));
        EXPECT_TRUE(random.Chance(1.0f));
        EXPECT_TRUE(random.Chance(2.0f));
        hits += random.Chance(0.25f) ? 1 : 0;
    }
    // The expected deviation is about 61, the root of 20000 * 0.25 * 0.75, so 400 leaves wide
    // room.
    EXPECT_NEAR(hits, 5000, 400);

    // Every call draws once, whatever the odds, so a later draw does not depend on them.
    Random a(3), b(3);
    a.Chance(0.0f);
    b.Chance(1.0f);
    EXPECT_EQ(a.NextUInt(), b.NextUInt());
}

TEST(Random, GameRandomIsSeeded) {
    SeedGameRandom(123);
    std::vector<uint32_t> first;
    for (int i = 0; i < 20; ++i) first.push_back(GameRandom().NextUInt());
    SeedGameRandom(123);
    Random reference(123);
    for (int i = 0; i < 20; ++i) {
        const uint32_t draw = GameRandom().NextUInt();
        EXPECT_EQ(draw, first[static_cast<size_t>(i)]);
        // Matching a separate generator with the same seed shows that seeding discards the old
        // state instead of mixing into it.
        EXPECT_EQ(draw, reference.NextUInt());
    }
    EXPECT_EQ(&GameRandom(), &GameRandom());
}

}  // namespace
}  // namespace Platform
