#pragma once
// The authored furniture, data/furniture.json: the plain catalogue and the one characterSelect groups
// play with, validated on load. A bad piece refuses the whole file.
#include <string_view>
#include <vector>

#include "data/ab_test_group.h"
#include "data/furniture.h"
#include "data/need_data.h"

namespace Velmora {

inline constexpr std::string_view FURNITURE_FILE = "data/furniture.json";

// Pieces point at each other (the upgrade chains) and at the needs, so the set is move-only: moving
// keeps the elements where they are.
struct FurnitureCatalogues {
    std::vector<Furniture> furniture;
    std::vector<Furniture> furnitureCharSelect;

    FurnitureCatalogues() = default;
    FurnitureCatalogues(FurnitureCatalogues&&) = default;
    FurnitureCatalogues& operator=(FurnitureCatalogues&&) = default;
    FurnitureCatalogues(const FurnitureCatalogues&) = delete;
    FurnitureCatalogues& operator=(const FurnitureCatalogues&) = delete;
};

// The stat effects point into needs, which must outlive out. False, with a log line naming the file,
// the field and the reason, at the first fault (out is then unspecified).
bool ParseFurnitureCatalogues(std::string_view text, const NeedData& needs, FurnitureCatalogues& out);

// Reads the shipped file strictly against the game's needs and keeps it for the run (a shipped data
// set, shipped_data.h); true at once when already loaded.
bool LoadFurnitureCatalogues();
// The loaded catalogues; loads them first when nobody has (aborting on a defect).
const FurnitureCatalogues& LoadedFurnitureCatalogues();
// The catalogue the group plays with, in authored order.
const std::vector<Furniture>& FurnitureCatalogue(const ABVariables& group);

}  // namespace Velmora
