/*
 * Checks the shipped needs, economy and jobs files from three sides: they load without a warning
 * or error, their numbers give the intended pace of play, and damaged copies are refused with the
 * right message. The pacing test replays level 1 as a small purchase simulation using the tasks'
 * own price and income methods. The refusal tests change one spot in a copy of the shipped text,
 * so they depend on its exact wording and must follow when the data files are edited.
 */
#include "data/economy_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/app/assets.h"
#include "platform/log/log.h"

namespace {

using namespace Velmora;

std::string Asset(const char* path) {
    std::string text;
    // EXPECT and not ASSERT, because a googletest ASSERT can only be used in a function returning
    // void. The path is added to the failure message.
    EXPECT_TRUE(Platform::ReadAsset(path, text)) << path;
    return text;
}

TEST(EconomyData, AuthoredFilesLoadCleanly) {
    Platform::Log::Clear();
    NeedData needs;
    ASSERT_TRUE(ParseNeedData(Asset("data/needs.json"), "data/needs.json", needs));
    EconomyBalance balance;
    ASSERT_TRUE(ParseEconomyBalance(Asset("data/economy.json"), Asset("data/jobs.json"), needs, balance));
    EXPECT_EQ(Platform::Log::Count(Platform::LogLevel::Warning), 0u);
    EXPECT_EQ(Platform::Log::Count(Platform::LogLevel::Error), 0u);
    EXPECT_EQ(needs.needs.size(), 4u);
    EXPECT_EQ(balance.jobs.size(), 8u);
    // Compares addresses, not text: the first task's modifier must point into the stored set
    // itself, which shows that the pointers survived the move into storage.
    EXPECT_EQ(&GameData().economy.jobs[0].tasks[0].Modifiers()[0].need->name, &GameData().needs.needs[0].name);
}

// Pacing checked from the authored numbers alone.
TEST(EconomyData, AuthoredNumbersMeetThePacingTargets) {
    NeedData needs;
    EconomyBalance balance;
    ASSERT_TRUE(ParseNeedData(Asset("data/needs.json"), "data/needs.json", needs));
    ASSERT_TRUE(ParseEconomyBalance(Asset("data/economy.json"), Asset("data/jobs.json"), needs, balance));
    for (int level = 1; level <= EconomyBalance::MAX_LEVEL; ++level) {
        // The revenue target is money per second, so cap divided by target is the time in seconds
        // to fill the offline cap. At a target of 0.83, level 1 takes 3000 / 0.83 / 3600, about
        // 1.004 hours.
        const float hours = EconomyBalance::MaxOfflineEarnings(level) / balance.RevenueToNextPromotion(level) / 3600;
        EXPECT_GE(hours, 1.0f) << level;
        EXPECT_LE(hours, 4.0f) << level;
    }
    // Level 1 in idle play with the level-1 tasks bought greedily by gain per price, the idle earnings
    // multiplied five times by taps and minigames (what the pacing simulator measures for an engaged
    // player at level 1, where a tap pays 2): the promotion comes in 3 to 5 minutes after 5 to 15 purchases.
    const auto& tasks = balance.CurrentJobTasks(1);
    std::vector<int> levels(tasks.size(), 0);
    // Level 0 means not bought yet. The first task starts at level 1, which its free unlock
    // allows, and it gives the income that the waiting time is later divided by.
    levels[0] = 1;
    auto mps = [&] {
        double sum = 0;
        for (size_t i = 0; i < tasks.size(); ++i) {
            if (levels[i] > 0) sum += tasks[i].GetMoneyPerTick(levels[i]) / tasks[i].tickRate;
        }
        return sum;
    };
    double seconds = 0;
    int purchases = 0;
    // The limit of 100 ends the loop when the authored numbers can never reach the target; the
    // time and income then show up in the checks below.
    while (mps() < balance.RevenueToNextPromotion(1) && purchases < 100) {
        size_t best = 0;
        double bestRatio = -1, bestCost = 0;
        for (size_t i = 0; i < tasks.size(); ++i) {
            // A locked task costs its unlock price and brings its whole level-1 income; an owned
            // one costs an upgrade and brings just the increase per level. Both gains are per
            // second, so the two kinds of purchase can be compared.
            const double cost = levels[i] == 0 ? tasks[i].moneyToUnlock : tasks[i].GetUpgradeCost(levels[i]);
            const double gain = levels[i] == 0 ? tasks[i].GetMoneyPerTick(1) / tasks[i].tickRate
                                               : tasks[i].increaseMoneyPerTickPerLevel / tasks[i].tickRate;
            // The price is raised to at least 1 for the ratio, which avoids dividing by zero for a
            // free task. On a tie the earlier task stays chosen.
            if (gain / std::max(cost, 1.0) > bestRatio) bestRatio = gain / std::max(cost, 1.0), best = i, bestCost = cost;
        }
        // The wait is counted at the income before the purchase, so it has to come before the
        // level is raised. A price of 20 at 0.5 a second takes 20 / (0.5 * 5) = 8 seconds.
        seconds += bestCost / (mps() * 5.0);
        ++levels[best];
        ++purchases;
    }
    EXPECT_GE(seconds, 180.0);
    EXPECT_LE(seconds, 300.0);
    EXPECT_GE(purchases, 5);
    // A full need lasts 5 to 15 minutes at level 1 with every level-1 task running.
    for (const NeedResourceData& need : needs.needs) {
        float rate = need.decreaseRate;
        // Tasks that lower a need have a negative change rate, so subtracting it speeds up the
        // drain. A maximum of 1 at a total rate of 0.002 lasts 500 seconds, inside the 300 to 900
        // allowed.
        for (const WorkTask& task : tasks) rate -= task.ChangeRateForNeedResource(need, 1);
        EXPECT_GE(need.maxValue / rate, 300.0f) << need.name;
        EXPECT_LE(need.maxValue / rate, 900.0f) << need.name;
    }
}

TEST(EconomyData, BadTextOrFieldsAreLoggedAndRefused) {
    const NeedData& needs = GameData().needs;
    const std::string economy = Asset("data/economy.json");
    const std::string jobs = Asset("data/jobs.json");
    // Takes the text by value, so each case starts from the intact file, and changes the first
    // match only. A pattern that no longer occurs is reported by name.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Misspelt members are added in front of the real one in two cases, so the unknown name is the
    // sole defect and not also a missing field. Raising the first job's revenue to 9.0 is reported
    // at jobs[1], because that is the job that no longer exceeds the one before it.
    const struct {
        std::string economy, jobs, logged;
    } cases[] = {
        {"{", jobs, "data/economy.json: (root)"},
        {replaced(economy, "0.2,", "\"x\","), jobs,
         "data/economy.json: maxPercentEarningsReducedFromNeeds: should be a number"},
        {replaced(economy, "\"xpToNextLevel2\"", "\"xpToNextLevelTwo\""), jobs,
         "data/economy.json: xpToNextLevel2: missing"},
        {replaced(economy, "\"xpToNextLevel\"", "\"xpToNexLevel\": 1, \"xpToNextLevel\""), jobs,
         "data/economy.json: xpToNexLevel: unknown member"},
        {economy, replaced(jobs, "\"changeRate\"", "\"changeRat\": 0, \"changeRate\""),
         "data/jobs.json: jobs[0].tasks[0].modifiers[0].changeRat: unknown member"},
        {economy, replaced(jobs, "\"tickRate\": 8.0,", ""), "data/jobs.json: jobs[0].tasks[0].tickRate: missing"},
        {replaced(economy, "0.2,", "1.5,"), jobs, "maxPercentEarningsReducedFromNeeds"},
        {economy, replaced(jobs, "\"Intern\"", "\"\""), "jobs[0].name: empty"},
        {economy, replaced(jobs, "\"focus\"", "\"sleep\""), "jobs[0].tasks[0].modifiers[0].need: unknown need"},
        {economy, replaced(jobs, "\"revenueToNextLevel\": 0.83", "\"revenueToNextLevel\": 9.0"),
         "jobs[1].revenueToNextLevel: must rise"},
        {economy, replaced(jobs, "\"tickRate\": 8.0", "\"tickRate\": 0.0"), "jobs[0].tasks[0].tickRate"},
        {economy, "{\"jobs\": []}", "needs exactly 8 jobs"},
    };
    for (const auto& c : cases) {
        Platform::Log::Clear();
        EconomyBalance balance;
        EXPECT_FALSE(ParseEconomyBalance(c.economy, c.jobs, needs, balance)) << c.logged;
        EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, c.logged)) << c.logged;
    }
}

TEST(NeedData, BadNeedFilesAreLoggedAndRefused) {
    const std::string text = Asset("data/needs.json");
    // There is no separate check for a lost pattern here: std::string::replace throws when the
    // position is npos, which fails the test.
    auto replaced = [](std::string t, const std::string& from, const std::string& to) {
        return t.replace(t.find(from), from.size(), to);
    };
    const struct {
        std::string text, logged;
    } cases[] = {
        {"[1]", "(root)"},
        {replaced(text, "\"maxValue\": 1.0", "\"maxValue\": -1.0"), "needs[0].maxValue"},
        {replaced(text, "\"name\": \"health\"", "\"name\": \"focus\""), "needs[1].name: duplicate"},
        {replaced(text, "\"hygiene\", \"\", \"social\"", "\"hygene\", \"\", \"social\""),
         "needsUnlockOrder1[3]: unknown need"},
        {replaced(text, "\"Sharp and focused\"", "3"), "needs[0].needFullText: should be a string"},
        {replaced(text, "\"icon\": \"heart\"", "\"icn\": \"heart\""), "needs[1].icon: missing"},
    };
    for (const auto& c : cases) {
        Platform::Log::Clear();
        NeedData needs;
        EXPECT_FALSE(ParseNeedData(c.text, "data/needs.json", needs)) << c.logged;
        // The file name is checked apart from the field, since the expected texts in the table
        // leave it out.
        EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "data/needs.json: ")) << c.logged;
        EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, c.logged)) << c.logged;
    }
    NeedData loaded;
    ASSERT_TRUE(ParseNeedData(text, "data/needs.json", loaded));
    // A slot in an unlock order can load as null, so code walking the order has to expect it. A
    // filled slot points to the same element that Find returns for the name.
    EXPECT_EQ(loaded.needsUnlockOrder1[2], nullptr);
    EXPECT_EQ(loaded.needsUnlockOrder2[7], loaded.Find("social"));
}

}  // namespace
