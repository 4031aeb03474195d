/*
 * Checks the work task formulas at ordinary levels, at levels that overflow int32 and below level
 * 1. It also checks how need modifiers add up, with needs told apart by object and not by name.
 */
#include "data/work_task.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Velmora::NeedResourceData;
using Velmora::WorkTask;

TEST(WorkTask, MoneyPerTickAndUpgradeCostFollowTheirFormulas) {
    WorkTask task(7, 100, {});
    task.increaseMoneyPerTickPerLevel = 3;
    task.increaseUpgradeCostPerLevel = 50;
    for (int level : {1, 2, 4, 5, 10}) {
        EXPECT_EQ(task.GetMoneyPerTick(level), 7 + 3 * (level - 1)) << level;
        const float p = std::pow(static_cast<float>(level - 1), 1.5f);
        EXPECT_EQ(task.GetUpgradeCost(level), static_cast<int>(p * 50.0f + 100.0f)) << level;
    }
    // A worked value beside the formula: 2 to the power 1.5 is about 2.828, times 50 plus 100 is
    // 241.4, cut to 241.
    EXPECT_EQ(task.GetUpgradeCost(3), 241);
    WorkTask steep(1, 100, {});
    steep.increaseUpgradeCostPerLevel = 1000000;
    // At level 1 the power is 0, so even a steep increase adds nothing to the base price.
    EXPECT_EQ(steep.GetUpgradeCost(1), 100);
}

TEST(WorkTask, HugeLevelsSaturateInsteadOfWrapping) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    WorkTask task(max - 5, max - 5, {});
    task.increaseMoneyPerTickPerLevel = 1000;
    task.increaseUpgradeCostPerLevel = 1000000;
    EXPECT_EQ(task.GetMoneyPerTick(2), max);
    EXPECT_EQ(task.GetMoneyPerTick(max), max);
    // The power is about 31.6 million here and is multiplied by a million, far above the int32
    // maximum.
    EXPECT_EQ(task.GetUpgradeCost(100000), max);
    // Below level 1 the task is treated as level 1 (no negative power, no negative pay).
    EXPECT_EQ(task.GetMoneyPerTick(0), max - 5);
    EXPECT_EQ(task.GetMoneyPerTick(-1000), max - 5);
    EXPECT_EQ(Velmora::TruncateToInt32(NAN), 0);
    EXPECT_EQ(Velmora::TruncateToInt32(-3.9f), -3);
    EXPECT_EQ(Velmora::TruncateToInt32(-1e20f), std::numeric_limits<int32_t>::min());
}

TEST(WorkTask, ChangeRateSumsEveryModifierOfTheNeed) {
    NeedResourceData focus{"focus", "a", "b", 1.0f, 0.1f, ""};
    NeedResourceData social{"social", "a", "b", 1.0f, 0.1f, ""};
    NeedResourceData hygiene{"hygiene", "a", "b", 1.0f, 0.1f, ""};
    WorkTask task(1, 1, {{&focus, -0.5f}, {&social, -0.25f}, {&focus, -0.125f}});
    task.needChangeModifierPerLevel = -0.01f;
    EXPECT_FLOAT_EQ(task.ChangeRateForNeedResource(focus, 1), -0.625f);
    // Level 4 is three steps of -0.01, and each of the two focus modifiers gets the full -0.03.
    EXPECT_FLOAT_EQ(task.ChangeRateForNeedResource(focus, 4), (-0.5f - 0.03f) + (-0.125f - 0.03f));
    EXPECT_FLOAT_EQ(task.ChangeRateForNeedResource(social, 3), -0.25f - 0.02f);
    EXPECT_EQ(task.ChangeRateForNeedResource(hygiene, 3), 0.0f);
    // Same name, different definition: not the same need.
    NeedResourceData otherFocus = focus;
    EXPECT_EQ(task.ChangeRateForNeedResource(otherFocus, 1), 0.0f);
}

}  // namespace
