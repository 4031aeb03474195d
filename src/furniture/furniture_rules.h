#pragma once
// What the game decides about furniture without any scene: the shop order, whether and how a piece can
// be acquired, how many pieces of a zone are owned, and which owned pieces show in the room. The
// caller passes the group it read at that moment, since flags are never cached.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/ab_test_group.h"
#include "data/furniture.h"

namespace Velmora {

class PlayerStats;

// Unlock level ascending, then cost ascending (the shop's order); pieces equal in both keep no set order.
std::vector<const Furniture*> SortFurnitureForShop(const std::vector<Furniture>& catalogue, const ABVariables& group);

// The one way the shop offers a piece, in this order of preference.
enum class FurnitureUnlockWay {
    Link,           // open the piece's https link
    Advertisement,  // watch a rewarded advertisement
    Money,          // pay Cost
    None,           // a link that is not an https URL: offered no other way, so it is never acquired by mistake
};
FurnitureUnlockWay UnlockWayOf(const Furniture& f, const ABVariables& group);

// Level reached, not yet owned, and the piece it upgrades (if any) owned.
bool CanAcquireFurniture(const Furniture& f, const ABVariables& group, const PlayerStats& stats);

// Unlocks and equips at once, as every acquisition does (after the link's wait or the advertisement's
// reward). False, changing nothing, when the piece cannot be acquired now.
bool CompleteFurnitureAcquisition(const Furniture& f, const ABVariables& group, PlayerStats& stats);

// The money way: when the piece can be acquired and paid for, unlocks, equips and then spends Cost with
// the reason "Furniture" and the piece's Name. False, changing nothing, otherwise (also for a piece that
// the shop offers by link or advertisement).
bool BuyFurnitureWithMoney(const Furniture& f, const ABVariables& group, PlayerStats& stats);

// Owned pieces of one zone out of all its pieces. A zone without pieces reads 0 of 0 and is empty, never a
// division by zero.
struct FurnitureZoneCount {
    int32_t owned = 0;
    int32_t total = 0;
    // owned / total, 0 for an empty zone.
    float Fraction() const { return total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0.0f; }
    // The zone button's label: "Office\n<size=70%>(1/4)".
    std::string Label(const std::string& zoneName) const;
};
FurnitureZoneCount CountFurnitureInZone(const std::vector<const Furniture*>& pieces, FurnitureZone zone,
                                        const PlayerStats& stats);

// Which equipped pieces the room shows. A piece that an equipped upgrade replaces is hidden however the
// catalogue orders them and however long the chain: every replaced piece is worked out first, and only
// then are the rest chosen, so a chain of three owned pieces shows its last one alone.
struct FurnitureRoomPlan {
    std::vector<const Furniture*> shown;       // in catalogue order
    std::vector<const Furniture*> replaced;    // equipped, but hidden behind an equipped upgrade
    std::vector<std::string> hiddenPlaceholders;  // of every equipped piece, shown or replaced
};
FurnitureRoomPlan PlanFurnitureRoom(const std::vector<Furniture>& catalogue, const ABVariables& group,
                                    const std::function<bool(const Furniture&)>& isEquipped);
FurnitureRoomPlan PlanFurnitureRoom(const std::vector<Furniture>& catalogue, const ABVariables& group,
                                    const PlayerStats& stats);

// The room object a shown piece spawns: the second look for choresImprovements1 groups when it has one;
// empty for a piece that shows nothing.
const std::string& FurnitureTemplateOf(const Furniture& f, const ABVariables& group);

}  // namespace Velmora
