/*
 * Answers what a level is worth: its job, the experience to the next level, the offline cap and
 * the growth of needs and minigame money. The methods are lookups and formulas over the tuning
 * fields, with the flags choosing between variants of a value. Levels count from 1 while the job
 * list and the cap table count from 0, hence the level - 1 in the code. Jobs and titles come back
 * by reference into the job list, so they must not be kept across a change to it.
 */
#include "data/economy_balance.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace Velmora {

namespace {

// A fixed rule of the game, not tuning: 3000 times the factorial of the level.
constexpr int32_t OFFLINE_CAPS[EconomyBalance::MAX_LEVEL] = {3000,   6000,    18000,    72000,
                                                             360000, 2160000, 15120000, 120960000};

// A function-local static, so the references handed out for an empty job list still refer to
// something after the call.
const EconomyBalance::JobTitles& EmptyJob() {
    static const EconomyBalance::JobTitles empty;
    return empty;
}

}  // namespace

const EconomyBalance::JobTitles& EconomyBalance::CurrentJob(int level) const {
    if (jobs.empty()) {
        Platform::Log::Error("EconomyBalance: no jobs are loaded");
        return EmptyJob();
    }
    const int count = static_cast<int>(jobs.size());
    // With three jobs, level 4 becomes 3 and reads index 2, and level -5 becomes 1 and reads index
    // 0. The clamp needs a count of at least 1, which the empty check above ensures.
    const int clamped = std::clamp(level, 1, count);
    if (clamped != level) {
        Platform::Log::Warning("EconomyBalance: level " + std::to_string(level) + " is outside 1.." +
                               std::to_string(count) + "; using the job of level " + std::to_string(clamped));
    }
    return jobs[static_cast<size_t>(clamped - 1)];
}

const std::string& EconomyBalance::GetJobTitle(int index) const {
    if (jobs.empty()) return EmptyJob().name;
    const int last = static_cast<int>(jobs.size()) - 1;
    if (index < 0) Platform::Log::Warning("EconomyBalance: job index " + std::to_string(index) + " is negative");
    return jobs[static_cast<size_t>(std::clamp(index, 0, last))].name;
}

std::vector<WorkTask> EconomyBalance::GetAllJobTasks() const {
    std::vector<WorkTask> all;
    for (const JobTitles& job : jobs) all.insert(all.end(), job.tasks.begin(), job.tasks.end());
    return all;
}

int32_t EconomyBalance::XPToNextLevel(int level, const EconomyFlags& flags) const {
    if (flags.choresMode) {
        const bool second = flags.choresImprovements1;
        const int64_t base = second ? xpToNextLevel2 : xpToNextLevel;
        const int64_t increase = second ? xpIncreaseToNextLevel2 : xpIncreaseToNextLevel;
        // Computed in 64 bits because a large level times the increase can pass the int32 range;
        // the cap of 150 is applied before the cast. With base 40 and increase 30, level 3 gives
        // 130 and level 4 gives 160, cut to 150.
        return static_cast<int32_t>(std::min<int64_t>(base + int64_t{level} * increase, 150));
    }
    if (level == 1) return 5;
    if (level == 2) return 15;
    return std::min(level + 17, 30);
}

int32_t EconomyBalance::MaxOfflineEarnings(int level) {
    // A level below 1 gets the top cap as well, not the lowest one.
    if (level < 1 || level > MAX_LEVEL) return OFFLINE_CAPS[MAX_LEVEL - 1];
    return OFFLINE_CAPS[level - 1];
}

float EconomyBalance::NeedsBonusAtLevel(int level, const EconomyFlags& flags) const {
    const float steps = static_cast<float>(level - 1);
    // Tested before choresMode because both flags can be set together, and then the single-need
    // rate must win.
    if (flags.singleNeedSetup) return needIncreasePerLevel_singleNeed * steps;
    if (flags.choresMode) return steps * needIncreasePerLevel_chores;
    return steps * needIncreasePerLevel;
}

float EconomyBalance::MinigameRevenueIncreasePerLevel(int level, const EconomyFlags& flags) const {
    const float r = flags.choresMode ? choresRevenueIncreasePerLevel : bonusMoneyFromMinigamesPerLevel;
    // The result is a multiplier: level 1 gives 1, and level 3 at a rate of 0.2 gives 0.2 * 2 + 1
    // = 1.4.
    return r * static_cast<float>(level - 1) + 1.0f;
}

float EconomyBalance::NeedReducedFromWorkTasks(const EconomyFlags& flags) const {
    if (flags.singleNeedSetup) return needReduceFromWorkTasks3;
    if (flags.choresImprovements1) return needReduceFromWorkTasks2;
    return needReduceFromWorkTasks;
}

}  // namespace Velmora
