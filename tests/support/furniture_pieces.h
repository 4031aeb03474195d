#pragma once
// A piece of furniture made up by a test: named by its uuid, the same price for every group, and a
// room object of the same name.
#include <cstdint>
#include <string>
#include <utility>

#include "data/furniture.h"

namespace Velmora::Testing {

inline Furniture TestPiece(std::string uuid, int32_t level, int32_t cost, FurnitureZone zone = FurnitureZone::Office) {
    Furniture f;
    f.uuid = std::move(uuid);
    f.defaultName = f.uuid;
    f.unlockLevel = level;
    f.cost = cost;
    f.charSelectCost = cost;
    f.furnitureZone = zone;
    f.visualRepresentation = f.uuid;
    return f;
}

}  // namespace Velmora::Testing
