#pragma once
// One authored piece of furniture. Pieces are read from the catalogue data and never change during a
// run; the player's ownership of a piece lives in PlayerStats. The derived values below depend on the
// group's characterSelect flag, which the caller reads at the moment of the call.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ab_test_group.h"
#include "data/need_resource_data.h"

namespace Velmora {

enum class FurnitureZone : int32_t {
    Office = 0,
    Bedroom = 1,
    LivingRoom = 2,
};

// Raises one need's maximum by a fraction while the piece is equipped.
struct FurnitureStatEffect {
    const NeedResourceData* statType = nullptr;
    float value = 0.0f;
};

class Furniture {
public:
    std::string uuid;
    std::string defaultName;
    std::string charSelectName;
    int32_t unlockLevel = 1;
    int32_t unlockLevel_charSelect = -1;
    int32_t cost = 0;
    int32_t charSelectCost = 0;
    std::string replaceableFurnitureID;
    bool unlockWithAd = false;
    std::string unlockURL;
    std::string urlIcon;  // icon glyph name
    float earningsBonus = 0.0f;
    const Furniture* replaceFurniture = nullptr;
    const Furniture* replaceFurniture_charSelect = nullptr;
    std::string visualRepresentation;   // room-object template name
    std::string visualRepresentation2;  // the same for groups with choresImprovements1
    std::string icon;                   // icon glyph name
    std::vector<FurnitureStatEffect> FurnitureStatEffects;
    FurnitureZone furnitureZone = FurnitureZone::Office;

    const std::string& Name(const ABVariables& group) const;
    int32_t UnlockLevel(const ABVariables& group) const;
    int32_t Cost(const ABVariables& group) const;
    const Furniture* ReplaceFurniture(const ABVariables& group) const;
    // The shop's text of the piece's effects: one "+10% to focus" line per effect and the earnings bonus
    // for choresImprovements1 groups, else the "Increases focus by 10%" phrases run together.
    std::string GetDescription(const ABVariables& group) const;
    // Acquired by opening a link: characterSelect groups only, and only a link IsHttpsUrl accepts.
    bool UnlockedByLink(const ABVariables& group) const;

    // The members the furniture file holds as they are; the upgrades, effects and zone are named there.
    template <class Fields>
    void DescribePlainFields(Fields& f) {
        f("uuid", uuid);
        f("defaultName", defaultName);
        f("charSelectName", charSelectName);
        f("unlockLevel", unlockLevel);
        f("unlockLevel_charSelect", unlockLevel_charSelect);
        f("cost", cost);
        f("charSelectCost", charSelectCost);
        f("replaceableFurnitureID", replaceableFurnitureID);
        f("unlockWithAd", unlockWithAd);
        f("unlockURL", unlockURL);
        f("urlIcon", urlIcon);
        f("earningsBonus", earningsBonus);
        f("visualRepresentation", visualRepresentation);
        f("visualRepresentation2", visualRepresentation2);
        f("icon", icon);
    }
};

// The zone's name as the data files write it ("Office", "Bedroom", "LivingRoom").
std::string_view FurnitureZoneName(FurnitureZone zone);
std::optional<FurnitureZone> ParseFurnitureZone(std::string_view name);
inline constexpr FurnitureZone ALL_FURNITURE_ZONES[] = {FurnitureZone::Office, FurnitureZone::Bedroom,
                                                        FurnitureZone::LivingRoom};

// A link the game may hand to the system's browser: "https://" followed by a host of letters, digits,
// dots and dashes, then optionally a path, with no spaces or control characters anywhere. Anything else
// (plain http, other schemes, an empty host) could open something other than a web page.
bool IsHttpsUrl(std::string_view url);

}  // namespace Velmora
