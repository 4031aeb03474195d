/*
 * Turns the economy and jobs texts into a validated EconomyBalance and keeps one loaded set for
 * the run. Text is first read into plain records, then checked field by field, and the tasks' need
 * names are resolved into modifiers that point at the loaded needs. Needs must therefore be parsed
 * before jobs and must stay alive as long as the tasks. The first defect stops the work with a
 * message naming the file and the path of the field. Results are built in local objects and handed
 * over only on success, so a failure leaves the caller's object and the stored set as they were.
 */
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


// One task as written: its plain members, and its modifiers by need name.
struct TaskEntry {
    // The modifiers stay apart from the task because the file names needs by text, while a
    // WorkTask holds modifiers that refer to loaded needs. BuildTask joins the two.
    WorkTask plain;
    std::vector<NeedModifierEntry> modifiers;
    template <class Fields>
    void DescribeFields(Fields& f) {
        plain.DescribePlainFields(f);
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

bool CheckEconomy(const EconomyBalance& v) {
    const std::string_view file = ECONOMY_FILE;
    const struct {
        // The name is kept beside the value so that one loop can check all counts and still report
        // the exact field.
        const char* field;
        int32_t value;
    } counts[] = {{"xpToNextLevel", v.xpToNextLevel},
                  {"xpIncreaseToNextLevel", v.xpIncreaseToNextLevel},
                  {"xpToNextLevel2", v.xpToNextLevel2},
                  {"xpIncreaseToNextLevel2", v.xpIncreaseToNextLevel2}};
    for (const auto& c : counts) {
        if (c.value < 0) return DataFail(file, c.field, "must be 0 or more");
    }
    // The sum is what chores mode asks for at level 1: base plus one increase. One of the two may
    // be 0, but with both at 0 every level would cost nothing.
    if (v.xpToNextLevel + v.xpIncreaseToNextLevel <= 0 || v.xpToNextLevel2 + v.xpIncreaseToNextLevel2 <= 0) {
        return DataFail(file, "xpToNextLevel", "a level must need some experience");
    }
    if (!DataInRange(v.maxPercentEarningsReducedFromNeeds, 0.0f, 1.0f)) {
        return DataFail(file, "maxPercentEarningsReducedFromNeeds", "must lie in 0..1");
    }
    // Growth rates may not be negative and work reductions may not be positive, so a wrong sign in
    // the file is refused instead of reversing the effect.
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
        if (!DataInRange(r.value, r.low, r.high)) {
            return DataFail(file, r.field,
                        "must lie in " + std::to_string(r.low) + ".." + std::to_string(r.high));
        }
    }
    return true;
}

// Checks one task and writes out only at the end, after its modifiers are resolved. The path, such
// as jobs[0].tasks[2], is put before the field name in each message; level is the job's position
// counted from 1.
bool BuildTask(const TaskEntry& entry, const std::string& path, int level, const NeedData& needs, WorkTask& out) {
    const std::string_view file = JOBS_FILE;
    const WorkTask& e = entry.plain;
    if (e.uuid.empty()) return DataFail(file, path + ".uuid", "empty");
    if (e.name.empty()) return DataFail(file, path + ".name", "empty");
    if (e.unlockAtLevel != level) return DataFail(file, path + ".unlockAtLevel", "must be its job's level");
    // The lower bound keeps 0 out, as money per tick is divided by this value to get a rate per
    // second.
    if (!DataInRange(e.tickRate, 0.05f, 3600.0f)) return DataFail(file, path + ".tickRate", "must lie in 0.05..3600");
    // Either sign is allowed here; only infinities and NaN are refused.
    if (!std::isfinite(e.needChangeModifierPerLevel))
        return DataFail(file, path + ".needChangeModifierPerLevel", "");
    if (e.BaseMoneyPerTick() < 1) return DataFail(file, path + ".moneyPerTick", "must be 1 or more");
    const struct {
        const char* field;
        int32_t value;
    } prices[] = {{"increaseMoneyPerTickPerLevel", e.increaseMoneyPerTickPerLevel},
                  {"moneyToUnlock", e.moneyToUnlock},
                  {"upgradeCost", e.BaseUpgradeCost()},
                  {"increaseUpgradeCostPerLevel", e.increaseUpgradeCostPerLevel}};
    for (const auto& p : prices) {
        if (p.value < 0) return DataFail(file, path + "." + p.field, "must be 0 or more");
    }
    if (entry.modifiers.empty()) return DataFail(file, path + ".modifiers", "a task needs a modifier for its icon");
    std::vector<NeedResourceModifier> modifiers;
    if (!ResolveNeedModifiers(entry.modifiers, file, path + ".modifiers", needs, modifiers)) return false;
    // The copy brings over the plain members, and the resolved modifiers have to be set after it
    // or the assignment would replace them.
    out = e;
    out.SetModifiers(std::move(modifiers));
    return true;
}

// Appends to out job by job, so a failure midway leaves a partial list. ParseEconomyBalance passes
// the list of a local result and drops it in that case.
bool BuildJobs(const JobsFile& parsed, const NeedData& needs, std::vector<JobTitles>& out) {
    const std::string_view file = JOBS_FILE;
    if (parsed.jobs.size() != static_cast<size_t>(EconomyBalance::MAX_LEVEL)) {
        return DataFail(file, "jobs", "needs exactly " + std::to_string(EconomyBalance::MAX_LEVEL) + " jobs");
    }
    // Collected across all jobs, not per job, so a uuid repeated in a later job is also refused.
    std::vector<std::string> uuids;
    for (size_t j = 0; j < parsed.jobs.size(); ++j) {
        const JobEntry& entry = parsed.jobs[j];
        const std::string path = "jobs[" + std::to_string(j) + "]";
        if (entry.name.empty()) return DataFail(file, path + ".name", "empty");
        // The range begins at 0, and the second comparison refuses 0 itself.
        if (!DataInRange(entry.revenueToNextLevel, 0.0f, 1e12f) || entry.revenueToNextLevel <= 0.0f) {
            return DataFail(file, path + ".revenueToNextLevel", "must be above 0");
        }
        // Equal targets are refused too: a job at 9.0 followed by another at 9.0 fails at the
        // second one.
        if (j > 0 && entry.revenueToNextLevel <= parsed.jobs[j - 1].revenueToNextLevel) {
            return DataFail(file, path + ".revenueToNextLevel", "must rise from job to job");
        }
        if (entry.tasks.empty()) return DataFail(file, path + ".tasks", "a job needs a task");
        JobTitles job{entry.name, entry.revenueToNextLevel, {}};
        for (size_t t = 0; t < entry.tasks.size(); ++t) {
            const std::string at = path + ".tasks[" + std::to_string(t) + "]";
            WorkTask task;
            if (!BuildTask(entry.tasks[t], at, static_cast<int>(j) + 1, needs, task)) return false;
            for (const std::string& seen : uuids) {
                if (seen == task.uuid) return DataFail(file, at + ".uuid", "duplicate " + task.uuid);
            }
            uuids.push_back(task.uuid);
            job.tasks.push_back(std::move(task));
        }
        // Index 0 exists because an empty task list was refused above and each entry that passed
        // added one task. A price here would leave a new job with nothing to earn from.
        if (job.tasks[0].moneyToUnlock != 0) {
            return DataFail(file, path + ".tasks[0].moneyToUnlock", "a job's first task must be free to start");
        }
        out.push_back(std::move(job));
    }
    return true;
}

}  // namespace

bool ParseEconomyBalance(std::string_view economyText, std::string_view jobsText, const NeedData& needs,
                         EconomyBalance& out) {
    EconomyBalance result;
    JobsFile jobs;
    if (!ReadDataRecord(economyText, ECONOMY_FILE, result) || !CheckEconomy(result)) return false;
    if (!ReadDataRecord(jobsText, JOBS_FILE, jobs)) return false;
    if (!BuildJobs(jobs, needs, result.jobs)) return false;
    // The only write to out, reached when both files have passed.
    out = std::move(result);
    return true;
}

namespace {
// Empty until a load has succeeded. A static inside a function is built on first use, so it does
// not depend on the initialization order of other files.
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
    // The order matters: && stops at the first failure, and the needs have to be parsed before the
    // tasks can be resolved against them. On failure nothing is stored, so a later call tries
    // again.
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
    // The dereference below relies on this step having filled the set, since RequireShippedData
    // does not return after a defect.
    if (!LoadedGameData()) RequireShippedData(LoadGameData, "needs and economy");
    return *LoadedGameData();
}

}  // namespace Velmora
