#pragma once
// One authored piece of furniture. Pieces are read from the catalogue data and never change during a
// run; the player's ownership of a piece lives in PlayerStats. The derived values below depend on the
// group's characterSelect flag, which the caller reads at the moment of the call.
#include <cstdint>
#include <string>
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
};

}  // namespace Velmora
