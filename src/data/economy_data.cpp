#include "data/economy_data.h"

#include <cmath>
#include <optional>
#include <string>

#include "data/need_modifier_entry.h"
#include "data/shipped_data.h"
#include "platform/json/json_utility.h"
#include "platform/log/log.h"
#include "data/data_file.h"

namespace Velmora {

namespace {

struct EconomyFile {
    EconomyBalance values;
    template <class Fields>
    void DescribeFields(Fields& f) {
        EconomyBalance& v = values;
        f("xpToNextLevel", v.xpToNextLevel);
        f("xpIncreaseToNextLevel", v.xpIncreaseToNextLevel);
        f("xpToNextLevel2", v.xpToNextLevel2);
        f("xpIncreaseToNextLevel2", v.xpIncreaseToNextLevel2);
        f("maxPercentEarningsReducedFromNeeds", v.maxPercentEarningsReducedFromNeeds);
        f("needIncreasePerLevel", v.needIncreasePerLevel);
        f("needIncreasePerLevel_chores", v.needIncreasePerLevel_chores);
        f("needIncreasePerLevel_singleNeed", v.needIncreasePerLevel_singleNeed);
        f("needReduceFromWorkTasks", v.needReduceFromWorkTasks);
        f("needReduceFromWorkTasks2", v.needReduceFromWorkTasks2);
        f("needReduceFromWorkTasks3", v.needReduceFromWorkTasks3);
        f("choresRevenueIncreasePerLevel", v.choresRevenueIncreasePerLevel);
        f("bonusMoneyFromMinigamesPerLevel", v.bonusMoneyFromMinigamesPerLevel);
    }
};

struct TaskEntry {
    std::string uuid;
    std::string name;
    int32_t unlockAtLevel = 0;
    float needChangeModifierPerLevel = 0.0f;
    float tickRate = 0.0f;
    int32_t moneyPerTick = -1;
    int32_t increaseMoneyPerTickPerLevel = -1;
    int32_t moneyToUnlock = -1;
    int32_t upgradeCost = -1;
    int32_t increaseUpgradeCostPerLevel = -1;
    std::vector<NeedModifierEntry> modifiers;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("uuid", uuid);
        f("name", name);
        f("unlockAtLevel", unlockAtLevel);
        f("needChangeModifierPerLevel", needChangeModifierPerLevel);
        f("tickRate", tickRate);
        f("moneyPerTick", moneyPerTick);
        f("increaseMoneyPerTickPerLevel", increaseMoneyPerTickPerLevel);
        f("moneyToUnlock", moneyToUnlock);
        f("upgradeCost", upgradeCost);
        f("increaseUpgradeCostPerLevel", increaseUpgradeCostPerLevel);
        f("modifiers", modifiers);
    }
};

struct JobEntry {
    std::string name;
    float revenueToNextLevel = 0.0f;
    std::vector<TaskEntry> tasks;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("name", name);
        f("revenueToNextLevel", revenueToNextLevel);
        f("tasks", tasks);
    }
};

struct JobsFile {
    std::vector<JobEntry> jobs;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("jobs", jobs);
    }
};

bool Fail(std::string_view file, const std::string& field, std::string_view reason) {
    return DataFail(file, field, reason);
}

template <class T>
bool ReadWhole(std::string_view text, std::string_view file, T& record) {
    return ReadDataRecord(text, file, record);
}

bool InRange(float value, float low, float high) {
    return DataInRange(value, low, high);
}

bool CheckEconomy(const EconomyBalance& v) {
    const std::string_view file = ECONOMY_FILE;
    const struct {
        const char* field;
        int32_t value;
    } counts[] = {{"xpToNextLevel", v.xpToNextLevel},
                  {"xpIncreaseToNextLevel", v.xpIncreaseToNextLevel},
                  {"xpToNextLevel2", v.xpToNextLevel2},
                  {"xpIncreaseToNextLevel2", v.xpIncreaseToNextLevel2}};
    for (const auto& c : counts) {
        if (c.value < 0) return Fail(file, c.field, "must be 0 or more");
    }
    if (v.xpToNextLevel + v.xpIncreaseToNextLevel <= 0 || v.xpToNextLevel2 + v.xpIncreaseToNextLevel2 <= 0) {
        return Fail(file, "xpToNextLevel", "a level must need some experience");
    }
    if (!InRange(v.maxPercentEarningsReducedFromNeeds, 0.0f, 1.0f)) {
        return Fail(file, "maxPercentEarningsReducedFromNeeds", "must lie in 0..1");
    }
    const struct {
        const char* field;
        float value;
        float low;
        float high;
    } rates[] = {{"needIncreasePerLevel", v.needIncreasePerLevel, 0.0f, 10.0f},
                 {"needIncreasePerLevel_chores", v.needIncreasePerLevel_chores, 0.0f, 10.0f},
                 {"needIncreasePerLevel_singleNeed", v.needIncreasePerLevel_singleNeed, 0.0f, 10.0f},
                 {"needReduceFromWorkTasks", v.needReduceFromWorkTasks, -1.0f, 0.0f},
                 {"needReduceFromWorkTasks2", v.needReduceFromWorkTasks2, -1.0f, 0.0f},
                 {"needReduceFromWorkTasks3", v.needReduceFromWorkTasks3, -1.0f, 0.0f},
                 {"choresRevenueIncreasePerLevel", v.choresRevenueIncreasePerLevel, 0.0f, 100.0f},
                 {"bonusMoneyFromMinigamesPerLevel", v.bonusMoneyFromMinigamesPerLevel, 0.0f, 100.0f}};
    for (const auto& r : rates) {
        if (!InRange(r.value, r.low, r.high)) {
            return Fail(file, r.field,
                        "must lie in " + std::to_string(r.low) + ".." + std::to_string(r.high));
        }
    }
    return true;
}

bool BuildTask(const TaskEntry& e, const std::string& path, int level, const NeedData& needs, WorkTask& out) {
    const std::string_view file = JOBS_FILE;
    if (e.uuid.empty()) return Fail(file, path + ".uuid", "empty");
    if (e.name.empty()) return Fail(file, path + ".name", "empty");
    if (e.unlockAtLevel != level) return Fail(file, path + ".unlockAtLevel", "must be its job's level");
    if (!InRange(e.tickRate, 0.05f, 3600.0f)) return Fail(file, path + ".tickRate", "must lie in 0.05..3600");
    if (!std::isfinite(e.needChangeModifierPerLevel))
        return Fail(file, path + ".needChangeModifierPerLevel", "");
    if (e.moneyPerTick < 1) return Fail(file, path + ".moneyPerTick", "must be 1 or more");
    const struct {
        const char* field;
        int32_t value;
    } prices[] = {{"increaseMoneyPerTickPerLevel", e.increaseMoneyPerTickPerLevel},
                  {"moneyToUnlock", e.moneyToUnlock},
                  {"upgradeCost", e.upgradeCost},
                  {"increaseUpgradeCostPerLevel", e.increaseUpgradeCostPerLevel}};
    for (const auto& p : prices) {
        if (p.value < 0) return Fail(file, path + "." + p.field, "must be 0 or more");
    }
    if (e.modifiers.empty()) return Fail(file, path + ".modifiers", "a task needs a modifier for its icon");
    std::vector<NeedResourceModifier> modifiers;
    if (!ResolveNeedModifiers(e.modifiers, file, path + ".modifiers", needs, modifiers)) return false;
    out = WorkTask(e.moneyPerTick, e.upgradeCost, std::move(modifiers));
    out.uuid = e.uuid;
    out.name = e.name;
    out.unlockAtLevel = e.unlockAtLevel;
    out.needChangeModifierPerLevel = e.needChangeModifierPerLevel;
    out.tickRate = e.tickRate;
    out.increaseMoneyPerTickPerLevel = e.increaseMoneyPerTickPerLevel;
    out.moneyToUnlock = e.moneyToUnlock;
    out.increaseUpgradeCostPerLevel = e.increaseUpgradeCostPerLevel;
    return true;
}

bool BuildJobs(const JobsFile& parsed, const NeedData& needs, std::vector<JobTitles>& out) {
    const std::string_view file = JOBS_FILE;
    if (parsed.jobs.size() != static_cast<size_t>(EconomyBalance::MAX_LEVEL)) {
        return Fail(file, "jobs", "needs exactly " + std::to_string(EconomyBalance::MAX_LEVEL) + " jobs");
    }
    std::vector<std::string> uuids;
    for (size_t j = 0; j < parsed.jobs.size(); ++j) {
        const JobEntry& entry = parsed.jobs[j];
        const std::string path = "jobs[" + std::to_string(j) + "]";
        if (entry.name.empty()) return Fail(file, path + ".name", "empty");
        if (!InRange(entry.revenueToNextLevel, 0.0f, 1e12f) || entry.revenueToNextLevel <= 0.0f) {
            return Fail(file, path + ".revenueToNextLevel", "must be above 0");
        }
        if (j > 0 && entry.revenueToNextLevel <= parsed.jobs[j - 1].revenueToNextLevel) {
            return Fail(file, path + ".revenueToNextLevel", "must rise from job to job");
        }
        if (entry.tasks.empty()) return Fail(file, path + ".tasks", "a job needs a task");
        JobTitles job{entry.name, entry.revenueToNextLevel, {}};
        for (size_t t = 0; t < entry.tasks.size(); ++t) {
            const std::string at = path + ".tasks[" + std::to_string(t) + "]";
            WorkTask task;
            if (!BuildTask(entry.tasks[t], at, static_cast<int>(j) + 1, needs, task)) return false;
            for (const std::string& seen : uuids) {
                if (seen == task.uuid) return Fail(file, at + ".uuid", "duplicate " + task.uuid);
            }
            uuids.push_back(task.uuid);
            job.tasks.push_back(std::move(task));
        }
        if (job.tasks[0].moneyToUnlock != 0) {
            return Fail(file, path + ".tasks[0].moneyToUnlock", "a job's first task must be free to start");
        }
        out.push_back(std::move(job));
    }
    return true;
}

}  // namespace

bool ParseEconomyBalance(std::string_view economyText, std::string_view jobsText, const NeedData& needs,
                         EconomyBalance& out) {
    EconomyFile economy;
    JobsFile jobs;
    if (!ReadWhole(economyText, ECONOMY_FILE, economy) || !CheckEconomy(economy.values)) return false;
    if (!ReadWhole(jobsText, JOBS_FILE, jobs)) return false;
    EconomyBalance result = economy.values;
    result.jobs.clear();
    if (!BuildJobs(jobs, needs, result.jobs)) return false;
    out = std::move(result);
    return true;
}

namespace {
std::optional<GameDataSet>& LoadedGameData() {
    static std::optional<GameDataSet> data;
    return data;
}
}  // namespace

bool LoadGameData() {
    std::optional<GameDataSet>& loaded = LoadedGameData();
    if (loaded) return true;
    std::string needsText;
    std::string economyText;
    std::string jobsText;
    GameDataSet set;
    if (!ReadShippedFile(NEEDS_FILE, needsText) || !ParseNeedData(needsText, NEEDS_FILE, set.needs) ||
        !ReadShippedFile(ECONOMY_FILE, economyText) || !ReadShippedFile(JOBS_FILE, jobsText) ||
        !ParseEconomyBalance(economyText, jobsText, set.needs, set.economy)) {
        return false;
    }
    // Moving the set keeps the needs' elements in place, so the tasks' modifiers stay valid.
    loaded = std::move(set);
    return true;
}

const GameDataSet& GameData() {
    if (!LoadedGameData()) RequireShippedData(LoadGameData, "needs and economy");
    return *LoadedGameData();
}

const std::vector<Furniture>& FurnitureCatalogue(const ABVariables& group) {
    const GameDataSet& data = GameData();
    return group.characterSelect ? data.furnitureCharSelect : data.furniture;
}

}  // namespace Velmora
