/*
 * Reads the minigame file into definitions the game can use and keeps them for the run. The text
 * first goes into entry records that mirror the written form, with needs as names and vectors as
 * number lists. Each entry is then checked and built in file order, turning need names into
 * pointers and angles into a quaternion. The needs must be loaded first and must outlive the
 * definitions, because the effects point into them. Lookups go through the cached list, which is
 * loaded on first use.
 */
#include "data/minigame_data.h"

#include <optional>
#include <string>

#include "data/economy_balance.h"
#include "data/economy_data.h"
#include "data/need_modifier_entry.h"
#include "data/shipped_data.h"
#include "platform/log/log.h"
#include "data/data_file.h"

namespace Velmora {

namespace {

constexpr std::string_view FILE_NAME = MINIGAMES_FILE;

// The written form of ABData: its effects still name their needs, and BuildABData swaps the names
// for pointers.
struct ABDataEntry {
    bool dataEnabled = false;
    std::vector<NeedModifierEntry> positiveResourceEffects;
    std::vector<NeedModifierEntry> negativeResourceEffects;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("dataEnabled", dataEnabled);
        f("positiveResourceEffects", positiveResourceEffects);
        f("negativeResourceEffects", negativeResourceEffects);
    }
};

// One entry as written: the definition's plain members, and the rest in their written forms.
struct MinigameEntry {
    // Only the members listed by DescribePlainFields are read into this; its effect records,
    // placement and camera stay at their defaults until BuildDefinition fills them.
    MinigameDefinition plain;
    ABDataEntry defaultData;
    ABDataEntry improvements1;
    std::vector<float> placement;  // optional: the scene origin
    std::vector<float> cameraPosition;
    std::vector<float> cameraRotation;  // Euler degrees
    static bool OptionalMember(std::string_view name) { return name == "placement"; }
    template <class Fields>
    void DescribeFields(Fields& f) {
        // Called on the same f as the lines below, so in the file the plain members sit beside the
        // others, not in an object of their own.
        plain.DescribePlainFields(f);
        f("defaultData", defaultData);
        f("improvements1", improvements1);
        f("placement", placement);
        f("cameraPosition", cameraPosition);
        f("cameraRotation", cameraRotation);
    }
};

struct MinigamesFile {
    std::vector<MinigameEntry> minigames;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("minigames", minigames);
    }
};

// A record with dataEnabled false is still resolved in full, so an unknown need in it refuses the
// file too. The effects are appended, so out must come in with empty lists.
bool BuildABData(const ABDataEntry& entry, const std::string& path, const NeedData& needs, ABData& out) {
    out.dataEnabled = entry.dataEnabled;
    return ResolveNeedModifiers(entry.positiveResourceEffects, FILE_NAME, path + ".positiveResourceEffects",
                                needs, out.positiveResourceEffects) &&
           ResolveNeedModifiers(entry.negativeResourceEffects, FILE_NAME, path + ".negativeResourceEffects",
                                needs, out.negativeResourceEffects);
}

// An empty list fails the size test as well; a caller with an optional vector has to test for
// empty first, as BuildDefinition does for placement.
bool BuildVector(const std::vector<float>& values, const std::string& path, Platform::Vector3& out) {
    if (values.size() != 3) return DataFail(FILE_NAME, path, "needs three numbers");
    for (float v : values) {
        if (!DataInRange(v, -1000.0f, 1000.0f))
            return DataFail(FILE_NAME, path, "numbers must lie in -1000..1000");
    }
    out = Platform::Vector3(values[0], values[1], values[2]);
    return true;
}

bool ValidLevel(int32_t level) {
    return level >= 1 && level <= EconomyBalance::MAX_LEVEL;
}

// Builds one definition from its entry. The earlier list holds the definitions already accepted,
// so a duplicate is reported at the later of the two: if entries 0 and 1 share a uuid, the log
// names minigames[1].uuid.
bool BuildDefinition(const MinigameEntry& entry, const std::string& path, const NeedData& needs,
                     const std::vector<MinigameDefinition>& earlier, MinigameDefinition& out) {
    const MinigameDefinition& e = entry.plain;
    if (e.minigameName.empty()) return DataFail(FILE_NAME, path + ".minigameName", "empty");
    if (e.uuid.empty()) return DataFail(FILE_NAME, path + ".uuid", "empty");
    for (const MinigameDefinition& other : earlier) {
        if (other.uuid == e.uuid) return DataFail(FILE_NAME, path + ".uuid", "used twice");
        if (other.minigameName == e.minigameName)
            return DataFail(FILE_NAME, path + ".minigameName", "used twice");
    }
    if (e.earnMoney < 0) return DataFail(FILE_NAME, path + ".earnMoney", "must be 0 or more");
    if (!ValidLevel(e.unlockLevel)) return DataFail(FILE_NAME, path + ".unlockLevel", "must lie in 1..8");
    if (!ValidLevel(e.unlockLevel_improvements3)) {
        return DataFail(FILE_NAME, path + ".unlockLevel_improvements3", "must lie in 1..8");
    }
    // The copy must come before the steps below: e carries default effect records and vectors,
    // which would overwrite the built ones if it were assigned afterwards.
    out = e;
    Platform::Vector3 euler;
    // The chain stops at the first failure, so one fault is logged per parse. A placement that is
    // left out or written as [] skips BuildVector and keeps the default.
    if (!BuildABData(entry.defaultData, path + ".defaultData", needs, out.defaultData) ||
        !BuildABData(entry.improvements1, path + ".improvements1", needs, out.improvements1) ||
        (!entry.placement.empty() && !BuildVector(entry.placement, path + ".placement", out.placement)) ||
        !BuildVector(entry.cameraPosition, path + ".cameraPosition", out.cameraPosition) ||
        !BuildVector(entry.cameraRotation, path + ".cameraRotation", euler)) {
        return false;
    }
    // The angles pass the same -1000..1000 check as positions, so a turn such as 180 or 360
    // degrees is accepted as written.
    out.cameraRotation = Platform::Quaternion::Euler(euler);
    return true;
}

}  // namespace

bool ParseMinigameDefinitions(std::string_view text, const NeedData& needs,
                              std::vector<MinigameDefinition>& out) {
    MinigamesFile parsed;
    if (!ReadDataRecord(text, FILE_NAME, parsed)) return false;
    std::vector<MinigameDefinition> result;
    for (size_t i = 0; i < parsed.minigames.size(); ++i) {
        const std::string path = "minigames[" + std::to_string(i) + "]";
        MinigameDefinition definition;
        // result doubles as the list of earlier definitions, so each entry is compared with those
        // before it and never with itself.
        if (!BuildDefinition(parsed.minigames[i], path, needs, result, definition)) return false;
        result.push_back(std::move(definition));
    }
    out = std::move(result);
    return true;
}

namespace {
std::optional<std::vector<MinigameDefinition>>& LoadedDefinitions() {
    static std::optional<std::vector<MinigameDefinition>> definitions;
    return definitions;
}
}  // namespace

bool LoadMinigameDefinitions() {
    if (LoadedDefinitions()) return true;
    std::string text;
    std::vector<MinigameDefinition> definitions;
    // The order matters: GameData().needs is used only after LoadGameData has succeeded, and the
    // stored effects keep pointing into it for the rest of the run.
    if (!LoadGameData() || !ReadShippedFile(FILE_NAME, text) ||
        !ParseMinigameDefinitions(text, GameData().needs, definitions)) {
        return false;
    }
    LoadedDefinitions() = std::move(definitions);
    return true;
}

// Once filled, the cache is not replaced, since a second load returns at once; references and
// pointers into the list therefore stay good for the run.
const std::vector<MinigameDefinition>& MinigameDefinitions() {
    if (!LoadedDefinitions()) RequireShippedData(LoadMinigameDefinitions, "minigames");
    return *LoadedDefinitions();
}

// The match is exact, and names are unique after parsing, so the first hit is the only one. The
// call may trigger the load, and the pointer it returns belongs to the cached list.
const MinigameDefinition* FindMinigameDefinition(std::string_view minigameName) {
    for (const MinigameDefinition& definition : MinigameDefinitions()) {
        if (definition.minigameName == minigameName) return &definition;
    }
    Platform::Log::Error("No minigame definition named \"" + std::string(minigameName) + "\"");
    return nullptr;
}

}  // namespace Velmora
