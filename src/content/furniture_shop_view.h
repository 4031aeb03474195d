#pragma once
// The furniture tab's content on the idle screen's bottom panel: a row of zone buttons (office,
// bedroom, living room) over a scrolling list of the zone's pieces. Each entry shows the piece's
// icon, name and effects, and on its right the way to get it (a price, an advertisement or a link),
// the job that unlocks it, the piece it upgrades, or a tick once owned.
#include <string>
#include <string_view>

#include "data/furniture.h"

namespace Platform {
class Transform;
}

namespace Velmora {
class FurnitureMenu;
}

namespace Velmora::Content {

// Paths below the idle canvas. The list's entries are named by their piece's uuid.
constexpr const char* FURNITURE_SHOP = "TaskPanel/Furniture";
constexpr const char* FURNITURE_ZONE_ROW = "TaskPanel/Furniture/Zones";
constexpr const char* FURNITURE_LIST_VIEW = "TaskPanel/Furniture/List";
constexpr const char* FURNITURE_LIST = "TaskPanel/Furniture/List/Content";
// Inside an entry.
constexpr const char* SHOP_ENTRY_BUY_BUTTON = "Action/BuyButton";
constexpr const char* SHOP_ENTRY_LEVEL_BANNER = "Action/LevelLock";
constexpr const char* SHOP_ENTRY_PREREQ_BANNER = "Action/Prerequisite";
constexpr const char* SHOP_ENTRY_OWNED = "Action/Owned";

// The zone's button (named as the data files name the zone) and a piece's entry, below the idle canvas.
inline std::string FurnitureZoneButtonPath(FurnitureZone zone) {
    return std::string(FURNITURE_ZONE_ROW) + "/" + std::string(FurnitureZoneName(zone));
}
inline std::string ShopEntryPath(std::string_view uuid) {
    return std::string(FURNITURE_LIST) + "/" + std::string(uuid);
}

// Registers the NewShopEntryUI template (again, replacing any earlier one).
void RegisterShopEntryTemplate();

// The shop inside the panel, below its tabs (`top` from the panel's top edge); hidden until the tab
// is chosen, and filled on its first showing.
FurnitureMenu& BuildFurnitureShop(Platform::Transform& panel, float top);

}  // namespace Velmora::Content
