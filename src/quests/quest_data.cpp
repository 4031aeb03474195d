/*
 * Turns the text of the quest file into checked QuestData and keeps one loaded copy.
 * ParseQuestData reads the text into raw entry records, builds each definition with BuildQuest,
 * then checks the uuid lists and finally each level with CheckLevel. The order matters: later
 * steps look quests up through QuestData::Find and count on the earlier steps having passed.
 * CheckLevel asks WhyNotDoable about every quest a level can give, once per group that plays with
 * quests. The first fault ends the parse through DataFail, with the path of the offending field.
 * LoadQuestData supplies the other game data as references and stores the result only when
 * everything passed.
 */
#include "quests/quest_data.h"

#include <algorithm>
#include <unordered_set>

#include "data/data_file.h"
#include "data/economy_data.h"
#include "data/experiment_group_data.h"
#include "data/minigame_data.h"
#include "data/shipped_data.h"

namespace Velmora {

namespace {

constexpr std::string_view FILE_NAME = QUESTS_FILE;
// More than anyone would ask of one quest: a bigger number is a slip of the keyboard.
constexpr int32_t MAX_TRIGGER_VALUE = 1000;

// The quest as it stands in the file, before any check: kind is still text here, and BuildQuest
// turns the record into a QuestDefinition.
struct QuestEntry {
    std::string uuid;
    std::string questName;
    int32_t triggerValue = 1;
    std::string kind;
    std::string target;
    bool unlockTasks = false;
    bool upgradeTasks = false;

    // "Any" needs no target, and only the work-task kind has the two flags.
    static bool OptionalMember(std::string_view name) {
        return name == "target" || name == "unlockTasks" || name == "upgradeTasks";
    }
    // Pairs each member name in the file with the field it belongs to. OptionalMember compares
    // against the same spellings, so a renamed member has to change in both places.
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("uuid", uuid);
        f("questName", questName);
        f("triggerValue", triggerValue);
        f("kind", kind);
        f("target", target);
        f("unlockTasks", unlockTasks);
        f("upgradeTasks", upgradeTasks);
    }
};

struct LevelEntry {
    int32_t numQuests = 0;
    std::vector<std::string> specificQuests;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("numQuests", numQuests);
        f("specificQuests", specificQuests);
    }
};

// The root record of the file. Its three member names also appear as literal paths in the error
// messages below, so a rename here must be carried over to them.
struct QuestFile {
    std::vector<QuestEntry> allQuests;
    std::vector<std::string> randomQuests;
    std::vector<LevelEntry> questsPerLevel;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("allQuests", allQuests);
        f("randomQuests", randomQuests);
        f("questsPerLevel", questsPerLevel);
    }
};

// Builds the path of a list element for an error message: At("allQuests", 3) gives "allQuests[3]".
// The index counts from 0, while player levels count from 1.
std::string At(const std::string& list, size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

const std::vector<Furniture>& CatalogueOf(const QuestReferences& refs, const ABVariables& group) {
    return group.characterSelect ? refs.furniture->furnitureCharSelect : refs.furniture->furniture;
}

// The result points into the catalogue passed in, so it lasts only as long as that vector stays
// unchanged; nullptr when no piece has the uuid.
const Furniture* FindPiece(const std::vector<Furniture>& catalogue, const std::string& uuid) {
    const auto found =
        std::find_if(catalogue.begin(), catalogue.end(), [&](const Furniture& f) { return f.uuid == uuid; });
    return found == catalogue.end() ? nullptr : &*found;
}

const MinigameDefinition* FindMinigame(const QuestReferences& refs, const std::string& uuid) {
    const auto found = std::find_if(refs.minigames->begin(), refs.minigames->end(),
                                    [&](const MinigameDefinition& m) { return m.uuid == uuid; });
    return found == refs.minigames->end() ? nullptr : &*found;
}

// The job whose tasks the work-task list shows at a level, or none.
const EconomyBalance::JobTitles* JobAt(const QuestReferences& refs, int32_t level) {
    // The lower bound is tested before the cast, since a negative level would turn into a huge
    // index. Level 1 maps to jobs[0], and a level past the last job gives nullptr.
    if (level < 1 || static_cast<size_t>(level) > refs.economy->jobs.size()) return nullptr;
    return &refs.economy->jobs[static_cast<size_t>(level - 1)];
}

// Searches the tasks of all jobs, whatever the level. It only proves that the uuid exists; whether
// the task is on the list at a given level is decided in WhyNotDoable.
bool TaskExists(const QuestReferences& refs, const std::string& uuid) {
    for (const auto& job : refs.economy->jobs) {
        for (const WorkTask& task : job.tasks) {
            if (task.uuid == uuid) return true;
        }
    }
    return false;
}

// The one task every player owns from the start: unlocking it again is not possible.
bool IsStartingTask(const QuestReferences& refs, const WorkTask& task) {
    // The starting task is the first task of the first job, so the order of the jobs data decides
    // it. Both empty checks must come before the front() calls, which are undefined on an empty
    // vector.
    return !refs.economy->jobs.empty() && !refs.economy->jobs.front().tasks.empty() &&
           refs.economy->jobs.front().tasks.front().uuid == task.uuid;
}

// Needs open one per level in the group's unlock order, so the first `level` entries are open: at
// level 3 those are entries 0, 1 and 2. An empty name asks whether any need is open.
bool NeedOpenAt(const QuestReferences& refs, const ABVariables& group, const std::string& name, int32_t level) {
    const auto& order = group.slowerNeedUnlocks ? refs.needs->needsUnlockOrder2 : refs.needs->needsUnlockOrder1;
    // The clamp to 0 keeps a negative level from becoming a huge size_t, and the min stops at the
    // end of the order once the level exceeds its length. A null entry still takes up a level but
    // never matches.
    const size_t count = std::min(order.size(), static_cast<size_t>(std::max(level, 0)));
    for (size_t i = 0; i < count; ++i) {
        if (order[i] != nullptr && (name.empty() || order[i]->name == name)) return true;
    }
    return false;
}

std::string GroupText(const ABVariables& group) {
    return std::string(ABGroupName(group.group));
}

// Why the quest cannot be finished at this level in this group, or empty when it can.
std::string WhyNotDoable(const QuestDefinition& q, int32_t level, const ABVariables& group,
                         const QuestReferences& refs) {
    // Both fragments begin with a space because they are appended straight onto the messages
    // below.
    const std::string inGroup = " in group " + GroupText(group);
    const std::string atLevel = " at level " + std::to_string(level);
    switch (q.kind) {
    case QuestKind::BuyFurniture: {
        const std::vector<Furniture>& catalogue = CatalogueOf(refs, group);
        // Equipping counts once per piece, and a piece of an earlier level may be owned already, so only
        // the pieces that open at this very level are sure to be there to buy.
        const auto fresh = std::count_if(catalogue.begin(), catalogue.end(),
                                         [&](const Furniture& f) { return f.UnlockLevel(group) == level; });
        // With no target, the count must be covered by the pieces opening at this level: with two
        // fresh pieces a triggerValue of 2 passes and 3 is refused.
        if (q.target.empty()) {
            if (q.triggerValue > fresh)
                return "asks for " + std::to_string(q.triggerValue) + " pieces" + atLevel + ", where only " +
                       std::to_string(fresh) + " open" + inGroup;
            return {};
        }
        // BuildQuest accepts a piece found in either catalogue, so a piece sold in only one of
        // them gets this far and is refused here for a group that uses the other.
        const Furniture* piece = FindPiece(catalogue, q.target);
        if (piece == nullptr) return "piece \"" + q.target + "\" is not sold" + inGroup;
        if (q.triggerValue != 1) return "a piece is bought once, so its quest's triggerValue must be 1";
        if (piece->UnlockLevel(group) != level)
            return "piece \"" + q.target + "\" opens at level " + std::to_string(piece->UnlockLevel(group)) +
                   inGroup + ", so it may not be bought" + atLevel;
        return {};
    }
    case QuestKind::PlayMinigame: {
        // One matching minigame whose unlock level has been reached is enough; triggerValue plays
        // no part in this check.
        for (const MinigameDefinition& m : *refs.minigames) {
            if ((q.target.empty() || m.uuid == q.target) && m.UnlockLevel(group) <= level) return {};
        }
        return (q.target.empty() ? std::string("no minigame") : "minigame \"" + q.target + "\" is not") +
               " open" + atLevel + inGroup;
    }
    case QuestKind::ReplenishNeed: {
        // The need itself must be open first; only then is it worth looking for a minigame that
        // raises it.
        if (!NeedOpenAt(refs, group, q.target, level))
            return (q.target.empty() ? std::string("no need") : "need \"" + q.target + "\" is not") + " open" +
                   atLevel + inGroup;
        // Needs rise only through minigames, so one open by then must raise the need (any open one will do
        // for "any need").
        for (const MinigameDefinition& m : *refs.minigames) {
            if (m.UnlockLevel(group) > level) continue;
            // The effects are taken from the group's own variant of the minigame, so the same
            // quest can pass in one group and fail in another.
            for (const NeedResourceModifier& effect : m.GetCurrentABData(group).positiveResourceEffects) {
                // The rate must be above zero because ReplenishNeedQuest ignores changes that are
                // not a rise. The last condition matters when there is no target: an effect on a
                // need still closed at this level does not make "any need" doable.
                if (effect.changeRate > 0.0f && effect.need != nullptr &&
                    (q.target.empty() || effect.need->name == q.target) &&
                    NeedOpenAt(refs, group, effect.need->name, level))
                    return {};
            }
        }
        return "no minigame open" + atLevel + inGroup + " raises " +
               (q.target.empty() ? std::string("an open need") : "need \"" + q.target + "\"");
    }
    case QuestKind::UpgradeTask: {
        const EconomyBalance::JobTitles* job = JobAt(refs, level);
        if (job == nullptr) return "no job" + atLevel;
        // Counts the tasks open at this level that can still be unlocked, which leaves out the
        // starting task. With three open tasks, one of them the starting one, this is 2, so an
        // unlock-only quest asking for 3 is refused.
        int32_t lockable = 0;
        const WorkTask* target = nullptr;
        for (const WorkTask& task : job->tasks) {
            if (task.unlockAtLevel > level) continue;
            if (task.uuid == q.target) target = &task;
            if (!IsStartingTask(refs, task)) ++lockable;
        }
        // The unlock limits apply only when upgrades do not count. An unlock-only quest with a
        // target must ask for exactly 1 and must not name the starting task; with upgradeTasks
        // set, being on the list is enough.
        if (!q.target.empty()) {
            if (target == nullptr) return "task \"" + q.target + "\" is not on the list" + atLevel;
            if (!q.upgradeTasks && (q.triggerValue != 1 || IsStartingTask(refs, *target)))
                return "task \"" + q.target + "\" can be unlocked once" + atLevel +
                       (IsStartingTask(refs, *target) ? " (and is owned from the start)" : "") +
                       ", so this quest cannot be finished";
            return {};
        }
        if (!q.upgradeTasks && q.triggerValue > lockable)
            return "asks for " + std::to_string(q.triggerValue) + " unlocks" + atLevel + ", where only " +
                   std::to_string(lockable) + " tasks can be unlocked";
        return {};
    }
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return "unknown kind";
}

// Checks what can be judged without a level or a group: the entry's own fields, then that its
// target exists in the data for its kind. Whether the quest can be finished is left to
// WhyNotDoable. out is written only after the last check.
bool BuildQuest(const QuestEntry& e, const std::string& path, const QuestReferences& refs, QuestDefinition& out) {
    if (e.uuid.empty()) return DataFail(FILE_NAME, path + ".uuid", "empty");
    if (e.questName.empty()) return DataFail(FILE_NAME, path + ".questName", "empty");
    if (e.triggerValue < 1 || e.triggerValue > MAX_TRIGGER_VALUE)
        return DataFail(FILE_NAME, path + ".triggerValue", "must lie in 1.." + std::to_string(MAX_TRIGGER_VALUE));
    const std::optional<QuestKind> kind = ParseQuestKind(e.kind);
    if (!kind)
        return DataFail(FILE_NAME, path + ".kind", "must be BuyFurniture, PlayMinigame, ReplenishNeed or UpgradeTask");
    // The flags mean something only for work tasks, so on another kind they are refused rather
    // than ignored. The path names unlockTasks when both are set.
    if (*kind != QuestKind::UpgradeTask && (e.unlockTasks || e.upgradeTasks))
        return DataFail(FILE_NAME, path + (e.unlockTasks ? ".unlockTasks" : ".upgradeTasks"),
                        "only an UpgradeTask quest counts work tasks");
    if (*kind == QuestKind::UpgradeTask && !e.unlockTasks && !e.upgradeTasks)
        return DataFail(FILE_NAME, path + ".upgradeTasks", "an UpgradeTask quest needs unlockTasks or upgradeTasks");
    if (!e.target.empty()) {
        const std::string at = path + ".target";
        switch (*kind) {
        case QuestKind::BuyFurniture:
            // Both catalogues are searched because the groups differ in which one they use; a
            // piece missing from both is a wrong uuid for everyone.
            if (FindPiece(refs.furniture->furniture, e.target) == nullptr &&
                FindPiece(refs.furniture->furnitureCharSelect, e.target) == nullptr)
                return DataFail(FILE_NAME, at, "no piece \"" + e.target + "\" in data/furniture.json");
            break;
        case QuestKind::PlayMinigame:
            if (FindMinigame(refs, e.target) == nullptr)
                return DataFail(FILE_NAME, at, "no minigame with uuid \"" + e.target + "\" in data/minigames.json");
            break;
        case QuestKind::ReplenishNeed:
            if (refs.needs->Find(e.target) == nullptr)
                return DataFail(FILE_NAME, at, "no need named \"" + e.target + "\" in data/needs.json");
            break;
        case QuestKind::UpgradeTask:
            if (!TaskExists(refs, e.target))
                return DataFail(FILE_NAME, at, "no work task \"" + e.target + "\" in data/jobs.json");
            break;
        }
    }
    out.uuid = e.uuid;
    out.questName = e.questName;
    out.triggerValue = e.triggerValue;
    out.kind = *kind;
    out.target = e.target;
    out.unlockTasks = e.unlockTasks;
    out.upgradeTasks = e.upgradeTasks;
    return true;
}

// A list of quest uuids: each authored, none twice.
bool CheckUuidList(const std::vector<std::string>& list, const std::string& path, const QuestData& data) {
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        // Looks the uuid up in data.allQuests, so that list must be complete before this runs. An
        // empty list passes.
        if (data.Find(list[i]) == nullptr)
            return DataFail(FILE_NAME, At(path, i), "no quest \"" + list[i] + "\" in allQuests");
        if (!seen.insert(list[i]).second) return DataFail(FILE_NAME, At(path, i), "\"" + list[i] + "\" given twice");
    }
    return true;
}

// number is the player level, counted from 1. The cheap checks on counts and uuids come first,
// because the loops at the end dereference Find without testing it.
bool CheckLevel(const LevelEntry& level, int32_t number, const QuestReferences& refs, const QuestData& data) {
    const std::string path = At("questsPerLevel", static_cast<size_t>(number - 1));
    if (level.numQuests < 1)
        return DataFail(FILE_NAME, path + ".numQuests", "must be 1 or more, or the level could never be finished");
    const auto specifics = static_cast<int32_t>(level.specificQuests.size());
    if (level.numQuests < specifics)
        return DataFail(FILE_NAME, path + ".numQuests", "counts the specific quests too, so it must be at least " +
                                                            std::to_string(specifics));
    if (!CheckUuidList(level.specificQuests, path + ".specificQuests", data)) return false;
    // Counts the pool quests that are not already fixed at this level, so that random picks need
    // not repeat one. With numQuests 3, one specific quest and a pool of four that includes it,
    // there are 3 candidates for 2 picks, which passes.
    const auto candidates = std::count_if(data.randomQuests.begin(), data.randomQuests.end(), [&](const std::string& u) {
        return std::find(level.specificQuests.begin(), level.specificQuests.end(), u) == level.specificQuests.end();
    });
    // Cannot be negative, as numQuests was checked against the number of specific quests above.
    const int32_t randomPicks = level.numQuests - specifics;
    if (candidates < randomPicks)
        return DataFail(FILE_NAME, path + ".numQuests",
                        "needs " + std::to_string(randomPicks) + " random quests besides its specific ones, and "
                        "randomQuests holds " + std::to_string(candidates));
    for (const ABVariables& group : refs.questGroups) {
        for (size_t i = 0; i < level.specificQuests.size(); ++i) {
            // Find cannot return nullptr here: CheckUuidList has accepted these uuids just above,
            // and ParseQuestData has done the same for the pool before calling CheckLevel.
            const std::string why = WhyNotDoable(*data.Find(level.specificQuests[i]), number, group, refs);
            if (!why.empty()) return DataFail(FILE_NAME, At(path + ".specificQuests", i), why);
        }
        // A level made up of specific quests never draws from the pool, so pool quests need not be
        // doable there.
        if (randomPicks == 0) continue;
        // The whole pool is checked, since any of it may be drawn. A pool quest therefore has to
        // be doable at every level that draws; one that names a piece of furniture passes only at
        // the level where that piece opens.
        for (size_t i = 0; i < data.randomQuests.size(); ++i) {
            const std::string why = WhyNotDoable(*data.Find(data.randomQuests[i]), number, group, refs);
            if (!why.empty())
                return DataFail(FILE_NAME, At("randomQuests", i), why + " (level " + std::to_string(number) +
                                                                      " draws from randomQuests)");
        }
    }
    return true;
}

// Holds the one copy for the run, empty until a load succeeds. Being a local static, it is created
// on first use and does not depend on the order in which globals are initialised.
std::optional<QuestData>& Loaded() {
    static std::optional<QuestData> data;
    return data;
}

}  // namespace

// The match is exact and case-sensitive. A new kind needs a line here, a case in both switches
// above and its name in BuildQuest's error message.
std::optional<QuestKind> ParseQuestKind(std::string_view name) {
    if (name == "BuyFurniture") return QuestKind::BuyFurniture;
    if (name == "PlayMinigame") return QuestKind::PlayMinigame;
    if (name == "ReplenishNeed") return QuestKind::ReplenishNeed;
    if (name == "UpgradeTask") return QuestKind::UpgradeTask;
    return std::nullopt;
}

// Linear search returning the first match, or nullptr. The pointer goes into allQuests and is
// invalid once that vector is resized or destroyed.
const QuestDefinition* QuestData::Find(std::string_view uuid) const {
    const auto found =
        std::find_if(allQuests.begin(), allQuests.end(), [&](const QuestDefinition& q) { return q.uuid == uuid; });
    return found == allQuests.end() ? nullptr : &*found;
}

bool ParseQuestData(std::string_view text, const QuestReferences& references, QuestData& out) {
    QuestFile parsed;
    if (!ReadDataRecord(text, FILE_NAME, parsed)) return false;
    QuestData result;
    std::unordered_set<std::string> uuids;
    // Sized up front so that BuildQuest can fill each element in place.
    result.allQuests.resize(parsed.allQuests.size());
    for (size_t i = 0; i < parsed.allQuests.size(); ++i) {
        const std::string path = At("allQuests", i);
        if (!BuildQuest(parsed.allQuests[i], path, references, result.allQuests[i])) return false;
        if (!uuids.insert(result.allQuests[i].uuid).second) return DataFail(FILE_NAME, path + ".uuid", "used twice");
    }
    // The pool is checked and stored before the level loop, because CheckLevel reads
    // result.randomQuests to count candidates and to test them.
    if (!CheckUuidList(parsed.randomQuests, "randomQuests", result)) return false;
    result.randomQuests = parsed.randomQuests;
    // The count must match exactly, as entry i stands for level i + 1: a missing entry would leave
    // a level without quests, and an extra one would belong to no level.
    if (parsed.questsPerLevel.size() != static_cast<size_t>(EconomyBalance::MAX_LEVEL))
        return DataFail(FILE_NAME, "questsPerLevel",
                        "needs one entry per level 1.." + std::to_string(EconomyBalance::MAX_LEVEL) + ", has " +
                            std::to_string(parsed.questsPerLevel.size()));
    for (size_t i = 0; i < parsed.questsPerLevel.size(); ++i) {
        if (!CheckLevel(parsed.questsPerLevel[i], static_cast<int32_t>(i + 1), references, result)) return false;
        result.questsPerLevel.push_back({parsed.questsPerLevel[i].numQuests, parsed.questsPerLevel[i].specificQuests});
    }
    // out is assigned only here, after every check has passed.
    out = std::move(result);
    return true;
}

bool LoadQuestData() {
    if (Loaded()) return true;
    // These must succeed before the references below are filled in, since those point into the
    // loaded data. The first one to fail stops the rest.
    if (!LoadGameData() || !LoadFurnitureCatalogues() || !LoadMinigameDefinitions() || !LoadShippedExperimentGroups())
        return false;
    QuestReferences references;
    references.needs = &GameData().needs;
    references.economy = &GameData().economy;
    references.furniture = &LoadedFurnitureCatalogues();
    references.minigames = &MinigameDefinitions();
    for (const ABVariables& group : LoadExperimentGroupData().groups) {
        // The chores mode has no quest panel, so only the idle groups with quests play them.
        if (group.questSystem && !group.choresMode) references.questGroups.push_back(group);
    }
    std::string text;
    QuestData data;
    // A failed read or parse leaves Loaded() empty, so a later call tries again instead of
    // returning half-checked data.
    if (!ReadShippedFile(FILE_NAME, text) || !ParseQuestData(text, references, data)) return false;
    Loaded() = std::move(data);
    return true;
}

const QuestData& LoadedQuestData() {
    // RequireShippedData does not return on a defect, which is why the optional can be
    // dereferenced without another test.
    if (!Loaded()) RequireShippedData(LoadQuestData, "quests");
    return *Loaded();
}

}  // namespace Velmora
