#pragma once
// The progression tuning: job titles and tasks per level, experience and offline caps, need growth and
// minigame money per level. Every answer is computed on demand from the level and the group's flags the
// caller passes (the current ones), so nothing here goes stale.
#include <cstdint>
#include <string>
#include <vector>

#include "data/work_task.h"

namespace Velmora {

// The experiment-group flags these formulas read.
struct EconomyFlags {
    bool choresMode = false;
    bool choresImprovements1 = false;
    bool singleNeedSetup = false;
};

class EconomyBalance {
public:
    struct JobTitles {
        std::string name;
        float revenueToNextLevel = 0.0f;
        std::vector<WorkTask> tasks;
    };

    static constexpr int MAX_LEVEL = 8;

    int32_t xpToNextLevel = 0;
    int32_t xpIncreaseToNextLevel = 0;
    int32_t xpToNextLevel2 = 0;
    int32_t xpIncreaseToNextLevel2 = 0;
    std::vector<JobTitles> jobs;
    float maxPercentEarningsReducedFromNeeds = 0.2f;
    float needIncreasePerLevel = 0.333f;
    float needIncreasePerLevel_chores = 0.333f;
    float needIncreasePerLevel_singleNeed = 0.1f;
    float needReduceFromWorkTasks = -0.25f;
    float needReduceFromWorkTasks2 = -0.25f;
    float needReduceFromWorkTasks3 = -0.5f;
    float choresRevenueIncreasePerLevel = 0.2f;
    float bonusMoneyFromMinigamesPerLevel = 1.5f;

    // The members of data/economy.json; the jobs come from data/jobs.json.
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("xpToNextLevel", xpToNextLevel);
        f("xpIncreaseToNextLevel", xpIncreaseToNextLevel);
        f("xpToNextLevel2", xpToNextLevel2);
        f("xpIncreaseToNextLevel2", xpIncreaseToNextLevel2);
        f("maxPercentEarningsReducedFromNeeds", maxPercentEarningsReducedFromNeeds);
        f("needIncreasePerLevel", needIncreasePerLevel);
        f("needIncreasePerLevel_chores", needIncreasePerLevel_chores);
        f("needIncreasePerLevel_singleNeed", needIncreasePerLevel_singleNeed);
        f("needReduceFromWorkTasks", needReduceFromWorkTasks);
        f("needReduceFromWorkTasks2", needReduceFromWorkTasks2);
        f("needReduceFromWorkTasks3", needReduceFromWorkTasks3);
        f("choresRevenueIncreasePerLevel", choresRevenueIncreasePerLevel);
        f("bonusMoneyFromMinigamesPerLevel", bonusMoneyFromMinigamesPerLevel);
    }

    // The job of a level. A level outside 1..number of jobs is logged and clamped, so a bad saved level
    // never reads past the list.
    const JobTitles& CurrentJob(int level) const;
    const std::string& CurrentJobTitle(int level) const { return CurrentJob(level).name; }
    const std::vector<WorkTask>& CurrentJobTasks(int level) const { return CurrentJob(level).tasks; }
    float RevenueToNextPromotion(int level) const { return CurrentJob(level).revenueToNextLevel; }
    // Only the upper end is clamped by design; a negative index is a caller's fault and reads job 0.
    const std::string& GetJobTitle(int index) const;
    std::vector<WorkTask> GetAllJobTasks() const;

    int32_t XPToNextLevel(int level, const EconomyFlags& flags) const;
    static int32_t MaxOfflineEarnings(int level);
    float NeedsBonusAtLevel(int level, const EconomyFlags& flags) const;
    float MinigameRevenueIncreasePerLevel(int level, const EconomyFlags& flags) const;
    float NeedReducedFromWorkTasks(const EconomyFlags& flags) const;
    float MaxPercentEarningsReducedFromNeeds() const { return maxPercentEarningsReducedFromNeeds; }
};

using JobTitles = EconomyBalance::JobTitles;

}  // namespace Velmora
