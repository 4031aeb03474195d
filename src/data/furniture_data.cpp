/*
 * Builds the two furniture catalogues from JSON and keeps the shipped set for the run. Text is
 * first read into entry records that refer to needs, zones and upgrades by name. BuildPiece then
 * checks each entry and resolves its zone and needs, and LinkUpgrades turns upgrade names into
 * pointers once all pieces of that catalogue exist. Those pointers lead into the catalogue's own
 * vector, so after linking it may be moved but not resized or copied. The needs must be loaded
 * before the furniture, since the stat effects point into them.
 */
#include "data/furniture_data.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "data/data_file.h"
#include "data/economy_balance.h"
#include "data/economy_data.h"
#include "data/shipped_data.h"

namespace Velmora {

namespace {

constexpr std::string_view FILE_NAME = FURNITURE_FILE;

// Holds the need by name, because the pointer can only be found once the NeedData is at hand in
// BuildPiece.
struct StatEffectEntry {
    std::string statType;  // the need's name
    float value = 0.0f;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("statType", statType);
        f("value", value);
    }
};

// One piece as written: its plain members, the upgrades by uuid within the same catalogue, the
// effects by need name and the zone by name.
struct FurnitureEntry {
    Furniture plain;
    std::string replaceFurniture;
    std::string replaceFurniture_charSelect;
    std::vector<StatEffectEntry> FurnitureStatEffects;
    std::string furnitureZone;

    // What most pieces leave at its default may be left out; names, level, prices, icon and zone may not.
    static bool OptionalMember(std::string_view name) {
        // A new plain member is required in the file unless its name is added here.
        return name == "charSelectName" || name == "unlockLevel_charSelect" || name == "replaceableFurnitureID" ||
               name == "unlockWithAd" || name == "unlockURL" || name == "urlIcon" || name == "earningsBonus" ||
               name == "replaceFurniture" || name == "replaceFurniture_charSelect" ||
               name == "visualRepresentation" || name == "visualRepresentation2" || name == "FurnitureStatEffects";
    }
    template <class Fields>
    void DescribeFields(Fields& f) {
        plain.DescribePlainFields(f);
        f("replaceFurniture", replaceFurniture);
        f("replaceFurniture_charSelect", replaceFurniture_charSelect);
        f("FurnitureStatEffects", FurnitureStatEffects);
        f("furnitureZone", furnitureZone);
    }
};

struct FurnitureFile {
    std::vector<FurnitureEntry> furniture;
    std::vector<FurnitureEntry> furniture_charSelect;
    template <class Fields>
    void DescribeFields(Fields& f) {
        f("furniture", furniture);
        f("furniture_charSelect", furniture_charSelect);
    }
};

bool ValidLevel(int32_t level) {
    return level >= 1 && level <= EconomyBalance::MAX_LEVEL;
}

// Leaves both upgrade pointers null; they can't be set until the other pieces have been built.
bool BuildPiece(const FurnitureEntry& entry, const std::string& path, const NeedData& needs, Furniture& out) {
    const Furniture& e = entry.plain;
    if (e.uuid.empty()) return DataFail(FILE_NAME, path + ".uuid", "empty");
    if (e.defaultName.empty()) return DataFail(FILE_NAME, path + ".defaultName", "empty");
    if (e.icon.empty()) return DataFail(FILE_NAME, path + ".icon", "empty");
    if (!ValidLevel(e.unlockLevel)) return DataFail(FILE_NAME, path + ".unlockLevel", "must lie in 1..8");
    // -1 stands for "use the plain level" and is let through before the range check; 0 is refused.
    if (e.unlockLevel_charSelect != -1 && !ValidLevel(e.unlockLevel_charSelect))
        return DataFail(FILE_NAME, path + ".unlockLevel_charSelect", "must be -1 or lie in 1..8");
    if (e.cost < 0) return DataFail(FILE_NAME, path + ".cost", "must be 0 or more");
    if (e.charSelectCost < 0) return DataFail(FILE_NAME, path + ".charSelectCost", "must be 0 or more");
    if (!e.unlockURL.empty() && !IsHttpsUrl(e.unlockURL))
        return DataFail(FILE_NAME, path + ".unlockURL", "must be an https link");
    if (!DataInRange(e.earningsBonus, 0.0f, 10.0f))
        return DataFail(FILE_NAME, path + ".earningsBonus", "must lie in 0..10");
    const std::optional<FurnitureZone> zone = ParseFurnitureZone(entry.furnitureZone);
    if (!zone) return DataFail(FILE_NAME, path + ".furnitureZone", "must be Office, Bedroom or LivingRoom");

    // The copy brings along the default zone and an empty effect list, so both have to be filled
    // in after it.
    out = e;
    out.furnitureZone = *zone;
    for (size_t i = 0; i < entry.FurnitureStatEffects.size(); ++i) {
        const StatEffectEntry& effect = entry.FurnitureStatEffects[i];
        const std::string at = path + ".FurnitureStatEffects[" + std::to_string(i) + "]";
        const NeedResourceData* need = needs.Find(effect.statType);
        if (need == nullptr) return DataFail(FILE_NAME, at + ".statType", "no need named \"" + effect.statType + "\"");
        // Values are fractions of one, so 0.1 means 10% and the upper limit of 10 means 1000%.
        if (!DataInRange(effect.value, 0.0f, 10.0f)) return DataFail(FILE_NAME, at + ".value", "must lie in 0..10");
        out.FurnitureStatEffects.push_back({need, effect.value});
    }
    return true;
}

// Points one upgrade field at the piece it names; a chain must end, or the shop could never offer any of
// its pieces.
bool LinkUpgrades(const std::vector<FurnitureEntry>& entries, const std::string& list,
                  std::vector<Furniture>& pieces) {
    // Covers one catalogue only, so an upgrade can't lead from one list into the other. It is
    // complete before any link is made, which lets a piece name one that comes later in the file.
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // emplace refuses a key it already holds, so the later of two equal pieces is the one
        // reported.
        if (!index.emplace(pieces[i].uuid, i).second)
            return DataFail(FILE_NAME, list + "[" + std::to_string(i) + "].uuid", "used twice");
    }
    // Pairs each written name with the pointer it fills. The two fields are linked and checked one
    // after the other, as separate chains.
    const struct {
        const char* name;
        std::string FurnitureEntry::*written;
        const Furniture* Furniture::*linked;
    } fields[] = {{"replaceFurniture", &FurnitureEntry::replaceFurniture, &Furniture::replaceFurniture},
                  {"replaceFurniture_charSelect", &FurnitureEntry::replaceFurniture_charSelect,
                   &Furniture::replaceFurniture_charSelect}};
    for (const auto& field : fields) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            // Entries and pieces run in parallel: entry i was built into piece i.
            const std::string& named = entries[i].*field.written;
            // No name means no upgrade: the pointer stays null and the chain ends here.
            if (named.empty()) continue;
            const std::string at = list + "[" + std::to_string(i) + "]." + field.name;
            const auto found = index.find(named);
            if (found == index.end()) return DataFail(FILE_NAME, at, "no piece \"" + named + "\" in " + list);
            if (found->second == i) return DataFail(FILE_NAME, at, "a piece cannot upgrade itself");
            pieces[i].*field.linked = &pieces[found->second];
        }
        // Runs after all links of this field are set, since a circle may close through a later
        // piece.
        for (size_t i = 0; i < pieces.size(); ++i) {
            size_t steps = 0;
            for (const Furniture* p = pieces[i].*field.linked; p != nullptr; p = p->*field.linked) {
                // A chain that ends has fewer links than there are pieces, so more steps than
                // pieces proves a circle. With a to b and b to a, the third step exceeds the two
                // pieces and the file is refused.
                if (++steps > pieces.size())
                    return DataFail(FILE_NAME, list + "[" + std::to_string(i) + "]." + field.name,
                                    "the upgrade chain runs in a circle");
            }
        }
    }
    return true;
}

bool BuildCatalogue(const std::vector<FurnitureEntry>& entries, const std::string& list, const NeedData& needs,
                    std::vector<Furniture>& out) {
    // Sized once, so the upgrade pointers set below stay valid.
    std::vector<Furniture> pieces(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!BuildPiece(entries[i], list + "[" + std::to_string(i) + "]", needs, pieces[i])) return false;
    }
    if (!LinkUpgrades(entries, list, pieces)) return false;
    // Moving hands over the vector's buffer, so the upgrade pointers still hit their targets; a
    // copy would leave them pointing into the old one.
    out = std::move(pieces);
    return true;
}

// Filled at most once, because LoadFurnitureCatalogues returns early when it holds a value.
// References handed out by LoadedFurnitureCatalogues therefore stay valid for the rest of the run.
std::optional<FurnitureCatalogues>& Loaded() {
    static std::optional<FurnitureCatalogues> catalogues;
    return catalogues;
}

}  // namespace

bool ParseFurnitureCatalogues(std::string_view text, const NeedData& needs, FurnitureCatalogues& out) {
    FurnitureFile parsed;
    if (!ReadDataRecord(text, FILE_NAME, parsed)) return false;
    FurnitureCatalogues result;
    // Each list is built on its own, so the same uuid may appear once in both.
    if (!BuildCatalogue(parsed.furniture, "furniture", needs, result.furniture) ||
        !BuildCatalogue(parsed.furniture_charSelect, "furniture_charSelect", needs, result.furnitureCharSelect)) {
        return false;
    }
    out = std::move(result);
    return true;
}

bool LoadFurnitureCatalogues() {
    if (Loaded()) return true;
    std::string text;
    FurnitureCatalogues catalogues;
    // The order matters: the game data must be loaded before its needs are passed to the parser,
    // and a failure at any step skips the rest.
    if (!LoadGameData() || !ReadShippedFile(FILE_NAME, text) ||
        !ParseFurnitureCatalogues(text, GameData().needs, catalogues)) {
        return false;
    }
    Loaded() = std::move(catalogues);
    return true;
}

const FurnitureCatalogues& LoadedFurnitureCatalogues() {
    if (!Loaded()) RequireShippedData(LoadFurnitureCatalogues, "furniture");
    return *Loaded();
}

// Pointers between pieces stay within the list returned here, so following an upgrade never leaves
// the group's catalogue.
const std::vector<Furniture>& FurnitureCatalogue(const ABVariables& group) {
    const FurnitureCatalogues& data = LoadedFurnitureCatalogues();
    return group.characterSelect ? data.furnitureCharSelect : data.furniture;
}

}  // namespace Velmora
