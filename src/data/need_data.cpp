/*
 * Parses the needs and their two unlock orders, checks them and links them together. The needs are
 * validated first, since the orders are written as names and can be resolved only against a
 * finished list. The resulting pointers refer to elements of the needs vector, so that vector must
 * not grow or be copied afterwards. The first fault ends the parse with a logged path and reason.
 */
#include "data/need_data.h"

#include <cmath>
#include <string>

#include "platform/json/json_utility.h"
#include "platform/log/log.h"
#include "data/data_file.h"

namespace Velmora {

namespace {

constexpr size_t LEVEL_COUNT = 8;

struct NeedFile {
    std::vector<NeedResourceData> needs;
    std::vector<std::string> needsUnlockOrder1;
    std::vector<std::string> needsUnlockOrder2;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("needs", needs);
        f("needsUnlockOrder1", needsUnlockOrder1);
        f("needsUnlockOrder2", needsUnlockOrder2);
    }
};

bool Fail(std::string_view file, const std::string& field, std::string_view reason) {
    return DataFail(file, field, reason);
}

bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

// Turns one order from names into pointers, with index 0 for level 1. An empty name becomes
// nullptr, a level without a new need. More than eight entries are accepted, fewer are not.
bool ResolveOrder(std::string_view file, const char* field, const std::vector<std::string>& names,
                  const NeedData& data, std::vector<const NeedResourceData*>& out) {
    if (names.size() < LEVEL_COUNT) return Fail(file, field, "needs one entry per level (8)");
    out.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            out.push_back(nullptr);
            continue;
        }
        const NeedResourceData* need = data.Find(names[i]);
        const std::string path = std::string(field) + "[" + std::to_string(i) + "]";
        if (need == nullptr) return Fail(file, path, "unknown need \"" + names[i] + "\"");
        // Null entries never equal need, so several levels may unlock nothing, while a repeated
        // name fails: in "a", "", "a" the fault is reported at index 2.
        for (const NeedResourceData* earlier : out) {
            if (earlier == need) return Fail(file, path, "need \"" + names[i] + "\" unlocks twice");
        }
        out.push_back(need);
    }
    // The size check above guarantees that out[0] exists here.
    if (out[0] == nullptr) return Fail(file, std::string(field) + "[0]", "level 1 must unlock a need");
    return true;
}

}  // namespace

// Exact match on the name. The pointer is into needs and holds only as long as that vector keeps
// its elements in place.
const NeedResourceData* NeedData::Find(std::string_view name) const {
    for (const NeedResourceData& need : needs) {
        if (need.name == name) return &need;
    }
    return nullptr;
}

bool ParseNeedData(std::string_view text, std::string_view file, NeedData& out) {
    NeedFile parsed;
    if (!ReadDataRecord(text, file, parsed)) return false;
    if (parsed.needs.empty()) return Fail(file, "needs", "no needs");
    for (size_t i = 0; i < parsed.needs.size(); ++i) {
        const NeedResourceData& need = parsed.needs[i];
        const std::string path = "needs[" + std::to_string(i) + "]";
        if (need.name.empty()) return Fail(file, path + ".name", "empty");
        if (need.needFullText.empty()) return Fail(file, path + ".needFullText", "empty");
        if (need.needEmptyText.empty()) return Fail(file, path + ".needEmptyText", "empty");
        if (!Positive(need.maxValue)) return Fail(file, path + ".maxValue", "must be above 0");
        if (!std::isfinite(need.decreaseRate) || need.decreaseRate < 0.0f) {
            return Fail(file, path + ".decreaseRate", "must be 0 or more");
        }
        // Looks only at earlier needs, so a duplicate is reported at its second appearance. Find
        // would otherwise return the first one and the later need could not be reached by name.
        for (size_t j = 0; j < i; ++j) {
            if (parsed.needs[j].name == need.name)
                return Fail(file, path + ".name", "duplicate " + need.name);
        }
    }
    NeedData result;
    // Must come before the orders are resolved: the pointers have to refer to result.needs, whose
    // elements then stay put when result is moved into out.
    result.needs = std::move(parsed.needs);
    if (!ResolveOrder(file, "needsUnlockOrder1", parsed.needsUnlockOrder1, result,
                      result.needsUnlockOrder1) ||
        !ResolveOrder(file, "needsUnlockOrder2", parsed.needsUnlockOrder2, result,
                      result.needsUnlockOrder2)) {
        return false;
    }
    out = std::move(result);
    return true;
}

}  // namespace Velmora
