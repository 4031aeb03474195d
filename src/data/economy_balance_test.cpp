/*
 * Pins the level formulas to worked numbers and checks that job lookups stay inside the list. The
 * formula tests start from a default balance and overwrite the tuning fields they need, so they do
 * not depend on the shipped files. The lookup test uses a small list of three jobs and reads the
 * log to tell a clamped level from a valid one.
 */
#include "data/economy_balance.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace {

using Velmora::EconomyBalance;
using Velmora::EconomyFlags;

EconomyBalance ThreeJobs() {
    EconomyBalance balance;
    for (const char* name : {"A", "B", "C"}) {
        Velmora::WorkTask task(1, 1, {});
        task.uuid = name;
        // The size is read before the push, so the jobs get revenue targets 1, 2 and 3. Each task
        // carries its job's name as uuid, which lets a test tell from a task which job it came
        // from.
        balance.jobs.push_back({name, static_cast<float>(balance.jobs.size() + 1), {task}});
    }
    return balance;
}

TEST(EconomyBalance, ExperienceToNextLevel) {
    EconomyBalance balance;
    const EconomyFlags idle;
    const struct {
        // Level 3 gives 3 + 17 = 20 and level 13 gives exactly 30; level 14 would give 31 and
        // shows the cap.
        int level;
        int xp;
    } idleCases[] = {{1, 5}, {2, 15}, {3, 20}, {4, 21}, {13, 30}, {14, 30}};
    for (const auto& c : idleCases) EXPECT_EQ(balance.XPToNextLevel(c.level, idle), c.xp) << c.level;
    balance.xpToNextLevel = 40;
    balance.xpIncreaseToNextLevel = 30;
    balance.xpToNextLevel2 = 10;
    balance.xpIncreaseToNextLevel2 = 7;
    EXPECT_EQ(balance.XPToNextLevel(3, {true, false, false}), 40 + 3 * 30);
    EXPECT_EQ(balance.XPToNextLevel(4, {true, false, false}), 150);
    EXPECT_EQ(balance.XPToNextLevel(5, {true, true, false}), 10 + 5 * 7);
    // The increase alone comes to 7,000,000,000 here, beyond int32, so this fails if the product
    // is no longer computed in 64 bits.
    EXPECT_EQ(balance.XPToNextLevel(1000000000, {true, true, false}), 150);
}

TEST(EconomyBalance, OfflineCapIsThreeThousandTimesTheLevelFactorial) {
    int factorial = 1;
    for (int level = 1; level <= EconomyBalance::MAX_LEVEL; ++level) {
        factorial *= level;
        EXPECT_EQ(EconomyBalance::MaxOfflineEarnings(level), 3000 * factorial) << level;
    }
    for (int level : {0, 9, 1000, -1}) EXPECT_EQ(EconomyBalance::MaxOfflineEarnings(level), 120960000);
}

TEST(EconomyBalance, LevelFactorsFollowTheFlags) {
    EconomyBalance balance;
    // The flags are in declaration order: choresMode, choresImprovements1, singleNeedSetup. The
    // single case also sets choresMode, which proves that the single-need rate takes precedence.
    const EconomyFlags idle, chores{true, false, false}, single{true, false, true}, improved{true, true, false};
    EXPECT_EQ(balance.NeedsBonusAtLevel(1, idle), 0.0f);
    EXPECT_FLOAT_EQ(1.0f + balance.NeedsBonusAtLevel(3, idle), 1.666f);
    balance.needIncreasePerLevel_chores = 0.5f;
    EXPECT_FLOAT_EQ(balance.NeedsBonusAtLevel(3, chores), 1.0f);
    EXPECT_FLOAT_EQ(balance.NeedsBonusAtLevel(3, single), 0.2f);
    EXPECT_FLOAT_EQ(balance.MinigameRevenueIncreasePerLevel(3, chores), 1.4f);
    EXPECT_FLOAT_EQ(balance.MinigameRevenueIncreasePerLevel(3, idle), 4.0f);
    EXPECT_FLOAT_EQ(balance.MinigameRevenueIncreasePerLevel(1, idle), 1.0f);
    // The first two reductions share the default -0.25, so one must change before the test can
    // tell which was read.
    balance.needReduceFromWorkTasks2 = -0.3f;
    EXPECT_FLOAT_EQ(balance.NeedReducedFromWorkTasks(idle), -0.25f);
    EXPECT_FLOAT_EQ(balance.NeedReducedFromWorkTasks(improved), -0.3f);
    EXPECT_FLOAT_EQ(balance.NeedReducedFromWorkTasks({true, true, true}), -0.5f);
}

TEST(EconomyBalance, JobsAreNeverReadPastEitherEnd) {
    const EconomyBalance balance = ThreeJobs();
    const struct {
        int level;
        const char* job;
        bool logged;
    } cases[] = {{1, "A", false}, {3, "C", false}, {0, "A", true}, {4, "C", true}, {1000, "C", true},
                 {-5, "A", true}};
    for (const auto& c : cases) {
        Platform::Log::Clear();
        EXPECT_EQ(balance.CurrentJobTitle(c.level), c.job) << c.level;
        EXPECT_EQ(balance.CurrentJobTasks(c.level).at(0).uuid, c.job);
        EXPECT_EQ(Platform::Log::Contains(Platform::LogLevel::Warning, "outside 1..3"), c.logged) << c.level;
    }
    EXPECT_FLOAT_EQ(balance.RevenueToNextPromotion(9), 3.0f);
    EXPECT_EQ(balance.GetJobTitle(1), "B");
    EXPECT_EQ(balance.GetJobTitle(8), "C");
    EXPECT_EQ(balance.GetJobTitle(-1), "A");
    // The balance is a temporary, but the returned list belongs to the static empty job and not to
    // it.
    EXPECT_TRUE(EconomyBalance{}.CurrentJobTasks(1).empty());
    const auto all = balance.GetAllJobTasks();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].uuid, "C");
}

}  // namespace
