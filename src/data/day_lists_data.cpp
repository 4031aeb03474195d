/*
 * Loads the day's minigame lists once and checks each name against the minigame definitions.
 * Loading runs from the file's text through the strict record read, the range check and the list
 * checks, and the first fault ends it. The result is stored only after everything has passed, so
 * DayLists never hands out a half-checked record.
 */
#include "data/day_lists_data.h"

#include <algorithm>
#include <optional>

#include "data/data_file.h"
#include "data/minigame_data.h"
#include "data/shipped_data.h"

namespace Velmora {

namespace {

enum class ListKind { Work, Chore, Other };

// Empty until a load succeeds, so a failed load leaves nothing behind and the next call tries
// again.
std::optional<DayListsData>& Loaded() {
    static std::optional<DayListsData> data;
    return data;
}

// A chore must restore some need, or the needs panel could launch it for nothing.
bool RestoresSomeNeed(const MinigameDefinition& definition) {
    // One positive rate in either variant is enough; a rate of 0 or below does not count.
    for (const ABData* data : {&definition.defaultData, &definition.improvements1}) {
        for (const NeedResourceModifier& effect : data->positiveResourceEffects) {
            if (effect.changeRate > 0.0f) return true;
        }
    }
    return false;
}

// Stops at the first bad entry. The name must be found before its kind can be checked, as those
// checks read the definition.
bool CheckList(const std::vector<std::string>& names, std::string_view listName, ListKind kind,
               std::string_view file, const std::vector<MinigameDefinition>& minigames) {
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string field = std::string(listName) + "[" + std::to_string(i) + "]";
        const std::string& name = names[i];
        const auto found = std::find_if(minigames.begin(), minigames.end(),
                                        [&](const MinigameDefinition& d) { return d.minigameName == name; });
        if (found == minigames.end()) {
            return DataFail(file, field, "\"" + name + "\" is no minigame of " + std::string(MINIGAMES_FILE));
        }
        // Searches only the entries before this one, so the repeat is blamed and not the first
        // use: in a list of A, B, A the fault is at index 2.
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), name) !=
            names.begin() + static_cast<std::ptrdiff_t>(i)) {
            return DataFail(file, field, "\"" + name + "\" is listed twice");
        }
        if (kind == ListKind::Work && !found->workTask) {
            return DataFail(file, field, "\"" + name + "\" is no work task");
        }
        // Applies to chores and to the other lists alike, so a work task can stand only in a work
        // list.
        if (kind != ListKind::Work && found->workTask) {
            return DataFail(file, field, "\"" + name + "\" is a work task");
        }
        if (kind == ListKind::Chore && !RestoresSomeNeed(*found)) {
            return DataFail(file, field, "\"" + name + "\" restores no need");
        }
    }
    return true;
}

}  // namespace

bool ParseDayListsData(std::string_view text, std::string_view file,
                       const std::vector<MinigameDefinition>& minigames, DayListsData& out) {
    DayListsData parsed;
    if (!ReadDataRecord(text, file, parsed)) return false;
    if (parsed.numWorkTasksPerDay < 1 || parsed.numWorkTasksPerDay > MAX_WORK_TASKS_PER_DAY) {
        return DataFail(file, "numWorkTasksPerDay",
                        "must be between 1 and " + std::to_string(MAX_WORK_TASKS_PER_DAY));
    }
    // The entries refer to the vectors inside parsed rather than copying them, so the checks must
    // finish before parsed is moved from.
    const struct {
        const std::vector<std::string>& names;
        std::string_view name;
        ListKind kind;
    } lists[] = {
        {parsed.dayStartMinigames, "dayStartMinigames", ListKind::Other},
        {parsed.workMinigames, "workMinigames", ListKind::Work},
        {parsed.needMinigames, "needMinigames", ListKind::Chore},
        {parsed.dayStartMinigames2, "dayStartMinigames2", ListKind::Other},
        {parsed.workMinigames2, "workMinigames2", ListKind::Work},
        {parsed.needMinigames2, "needMinigames2", ListKind::Chore},
        {parsed.workMinigames3, "workMinigames3", ListKind::Work},
        {parsed.goToBedMinigames, "goToBedMinigames", ListKind::Other},
        {parsed.needMinigames3, "needMinigames3", ListKind::Chore},
        {parsed.dayStartMinigames3, "dayStartMinigames3", ListKind::Other},
    };
    for (const auto& list : lists) {
        if (!CheckList(list.names, list.name, list.kind, file, minigames)) return false;
    }
    // The only write to out, reached after every check has passed, so a refused file leaves the
    // caller's data as it was.
    out = std::move(parsed);
    return true;
}

bool LoadDayListsData() {
    if (Loaded()) return true;
    // The names are checked against these definitions, so they have to be loaded first.
    if (!LoadMinigameDefinitions()) return false;
    std::string text;
    DayListsData data;
    // The parse runs only if the read succeeded, and fills a local record, so Loaded stays empty
    // on either failure.
    if (!ReadShippedFile(DAYS_FILE, text) || !ParseDayListsData(text, DAYS_FILE, MinigameDefinitions(), data)) {
        return false;
    }
    Loaded() = std::move(data);
    return true;
}

const DayListsData& DayLists() {
    // The dereference below relies on this call not returning unless the lists were loaded.
    if (!Loaded()) RequireShippedData(LoadDayListsData, "day lists");
    return *Loaded();
}

}  // namespace Velmora
