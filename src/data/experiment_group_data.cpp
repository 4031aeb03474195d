/*
 * Turns the authored JSON of experiment groups into one checked flag record per group and an
 * ordered list of the groups open to new players. Text enters through ParseExperimentGroupData,
 * where a Checker walks the JSON tree from the root down to single flags and stops at the first
 * fault. The result reaches the caller only after the whole tree has passed. The load functions
 * run the same parse over the shipped file and keep one result in a function-local static, from
 * which later calls are served.
 */
#include "data/experiment_group_data.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "data/data_file.h"
#include "data/shipped_data.h"
#include "platform/json/json_utility.h"
#include "platform/log/log.h"

namespace {

using nlohmann::json;

class Checker {
public:
    explicit Checker(std::string_view fileName) : fileName(fileName) {}

    // Adds the file name to each fault. The readers return its result as their own, so one call
    // both reports the fault and ends the parse.
    bool Fail(const std::string& field, const std::string& reason) {
        return Velmora::DataFail(fileName, field, reason);
    }

    bool ReadGroupName(const json& value, const std::string& field, ABTESTGROUP& out) {
        if (!value.is_string()) return Fail(field, "expected a group name (string)");
        const auto& name = value.get_ref<const std::string&>();
        const auto group = ParseABGroup(name);
        if (!group) return Fail(field, "unknown group \"" + name + "\"");
        out = *group;
        return true;
    }

    // Works in two passes over the same flag table: first it refuses members it doesn't know, then
    // it demands each flag. A misspelled flag is therefore reported under the name as written, not
    // as a missing flag.
    bool ReadRecord(const json& item, const std::string& field, ABVariables& out) {
        if (!item.is_object()) return Fail(field, "expected an object");
        for (const auto& member : item.items()) {
            if (member.key() == "group" || member.key() == "note") continue;
            bool known = false;
            for (const auto& flag : AB_FLAG_FIELDS) known = known || flag.name == member.key();
            if (!known) return Fail(field + "." + member.key(), "unknown member");
        }
        const auto group = item.find("group");
        if (group == item.end()) return Fail(field + ".group", "missing");
        if (!ReadGroupName(*group, field + ".group", out.group)) return false;
        // The note is optional and only its type is checked; its text is not stored.
        const auto note = item.find("note");
        if (note != item.end() && !note->is_string()) return Fail(field + ".note", "expected a string");
        for (const auto& flag : AB_FLAG_FIELDS) {
            const std::string flagField = field + "." + std::string(flag.name);
            const auto value = item.find(std::string(flag.name));
            if (value == item.end()) return Fail(flagField, "missing flag");
            if (!value->is_boolean()) return Fail(flagField, "expected true or false");
            out.*flag.field = value->get<bool>();
        }
        return true;
    }

    bool ReadRoot(const json& root, ExperimentGroupData& out) {
        for (const auto& member : root.items()) {
            if (member.key() != "groups" && member.key() != "activeGroups") {
                return Fail(member.key(), "unknown member");
            }
        }
        const auto groups = root.find("groups");
        if (groups == root.end()) return Fail("groups", "missing");
        if (!groups->is_array()) return Fail("groups", "expected an array");
        // Indexed by the enum's value, so the group values must run from 0 to AB_GROUP_COUNT - 1
        // without gaps.
        std::array<bool, AB_GROUP_COUNT> seen{};
        for (size_t i = 0; i < groups->size(); ++i) {
            const std::string field = "groups[" + std::to_string(i) + "]";
            ABVariables record;
            if (!ReadRecord((*groups)[i], field, record)) return false;
            bool& once = seen[static_cast<size_t>(record.group)];
            if (once)
                return Fail(field + ".group", "second record for " + std::string(ABGroupName(record.group)));
            once = true;
            // Records stay in file order, so a position in this list says nothing about the group;
            // look at the record's own group member.
            out.groups.push_back(record);
        }
        // Every group needs a record: a player keeps a retired group for good, and must still find its flags.
        for (int32_t g = 0; g < AB_GROUP_COUNT; ++g) {
            if (!seen[static_cast<size_t>(g)]) {
                return Fail("groups",
                            "no record for " + std::string(ABGroupName(static_cast<ABTESTGROUP>(g))));
            }
        }

        const auto active = root.find("activeGroups");
        if (active == root.end()) return Fail("activeGroups", "missing");
        if (!active->is_array()) return Fail("activeGroups", "expected an array");
        if (active->empty()) return Fail("activeGroups", "empty: new players could not be grouped");
        std::array<bool, AB_GROUP_COUNT> listed{};
        for (size_t i = 0; i < active->size(); ++i) {
            const std::string field = "activeGroups[" + std::to_string(i) + "]";
            ABTESTGROUP group{};
            if (!ReadGroupName((*active)[i], field, group)) return false;
            // A repeat would silently give that group a larger share of new players.
            bool& once = listed[static_cast<size_t>(group)];
            if (once) return Fail(field, "listed twice: " + std::string(ABGroupName(group)));
            once = true;
            out.activeGroups.push_back(group);
        }
        return true;
    }

private:
    std::string_view fileName;
};

// Carries the checker, the target and the verdict through the single untyped pointer the JSON
// callback receives. The lambda captures nothing, so whatever it needs must be added here.
struct ParseJob {
    Checker* checker;
    ExperimentGroupData* out;
    bool ok = false;
};

}  // namespace

bool ParseExperimentGroupData(std::string_view text, std::string_view fileName, ExperimentGroupData& out) {
    Checker checker(fileName);
    // Filled in place of `out`, because a fault in activeGroups comes after the group records have
    // already been stored.
    ExperimentGroupData parsed;
    ParseJob job{&checker, &parsed};
    const bool isObject = Platform::detail::ParseObject(
        text,
        [](const json& root, void* target) {
            auto* parseJob = static_cast<ParseJob*>(target);
            parseJob->ok = parseJob->checker->ReadRoot(root, *parseJob->out);
        },
        &job);
    if (!isObject) return checker.Fail("(file)", "not a JSON object");
    // The checker has logged the exact field by now, so nothing more is reported here.
    if (!job.ok) return false;
    out = std::move(parsed);
    return true;
}

namespace {
// Empty until a load succeeds. Returned by reference, so that LoadShippedExperimentGroups can
// store into it.
std::optional<ExperimentGroupData>& Shipped() {
    static std::optional<ExperimentGroupData> data;
    return data;
}
}  // namespace

bool LoadShippedExperimentGroups() {
    if (Shipped()) return true;
    std::string text;
    ExperimentGroupData data;
    if (!Velmora::ReadShippedFile(EXPERIMENT_GROUPS_FILE, text) ||
        !ParseExperimentGroupData(text, EXPERIMENT_GROUPS_FILE, data)) {
        // The kept set stays empty after a failure, so the next call reads the file again.
        return false;
    }
    Shipped() = std::move(data);
    return true;
}

ExperimentGroupData LoadExperimentGroupData() {
    if (!Shipped()) Velmora::RequireShippedData(LoadShippedExperimentGroups, "experiment groups");
    return *Shipped();
}
