/*
 * Decides what the shop and the room may do with furniture, working only from the catalogue, the
 * group's values and the player's stats, with no scene involved. A money purchase passes
 * UnlockWayOf, then CanAcquireFurniture and the price check, and then shares
 * CompleteFurnitureAcquisition with the other ways of acquiring. The room plan sorts equipped
 * pieces into shown and replaced. Sorted lists and plans hold pointers into the caller's
 * catalogue, so that vector must outlive them and must not be resized meanwhile.
 */
#include "furniture/furniture_rules.h"

#include <algorithm>
#include <unordered_set>

#include "platform/log/log.h"
#include "progression/player_stats.h"

namespace Velmora {

std::vector<const Furniture*> SortFurnitureForShop(const std::vector<Furniture>& catalogue, const ABVariables& group) {
    std::vector<const Furniture*> sorted;
    sorted.reserve(catalogue.size());
    for (const Furniture& f : catalogue) sorted.push_back(&f);
    // Level and cost are asked of the group, so the same catalogue can sort differently for two
    // groups. The stable sort leaves pieces that tie on both in catalogue order.
    std::stable_sort(sorted.begin(), sorted.end(), [&group](const Furniture* a, const Furniture* b) {
        const int32_t levelA = a->UnlockLevel(group);
        const int32_t levelB = b->UnlockLevel(group);
        if (levelA != levelB) return levelA < levelB;
        return a->Cost(group) < b->Cost(group);
    });
    return sorted;
}

FurnitureUnlockWay UnlockWayOf(const Furniture& f, const ABVariables& group) {
    // Outside characterSelect groups a link is ignored and the piece falls through to
    // advertisement or money. Inside them a bad link ends in None, even for a piece that also has
    // unlockWithAd set.
    if (group.characterSelect && !f.unlockURL.empty()) {
        if (f.UnlockedByLink(group)) return FurnitureUnlockWay::Link;
        Platform::Log::Error("Furniture " + f.uuid + " has an unlock link that is not an https URL: " + f.unlockURL);
        return FurnitureUnlockWay::None;
    }
    if (f.unlockWithAd) return FurnitureUnlockWay::Advertisement;
    return FurnitureUnlockWay::Money;
}

bool CanAcquireFurniture(const Furniture& f, const ABVariables& group, const PlayerStats& stats) {
    if (stats.CurrentLevel() < f.UnlockLevel(group)) return false;
    if (stats.IsFurnitureUnlocked(f)) return false;
    const Furniture* prerequisite = f.ReplaceFurniture(group);
    return prerequisite == nullptr || stats.IsFurnitureUnlocked(*prerequisite);
}

bool CompleteFurnitureAcquisition(const Furniture& f, const ABVariables& group, PlayerStats& stats) {
    if (!CanAcquireFurniture(f, group, stats)) return false;
    stats.UnlockFurniture(f);
    stats.EquipFurniture(f);
    return true;
}

bool BuyFurnitureWithMoney(const Furniture& f, const ABVariables& group, PlayerStats& stats) {
    if (UnlockWayOf(f, group) != FurnitureUnlockWay::Money) return false;
    const int32_t cost = f.Cost(group);
    // Everything that can refuse is checked before anything changes, so the result of the
    // completing call below needs no second look. Equip listeners run before the money is taken.
    if (!CanAcquireFurniture(f, group, stats) || !stats.CanAffordMoney(cost)) return false;
    CompleteFurnitureAcquisition(f, group, stats);
    stats.SpendMoney(cost, "Furniture", f.Name(group));
    return true;
}

std::string FurnitureZoneCount::Label(const std::string& zoneName) const {
    return zoneName + "\n<size=70%>(" + std::to_string(owned) + "/" + std::to_string(total) + ")";
}

FurnitureZoneCount CountFurnitureInZone(const std::vector<const Furniture*>& pieces, FurnitureZone zone,
                                        const PlayerStats& stats) {
    FurnitureZoneCount count;
    for (const Furniture* f : pieces) {
        // Null entries are skipped and count towards neither number.
        if (f == nullptr || f->furnitureZone != zone) continue;
        ++count.total;
        if (stats.IsFurnitureUnlocked(*f)) ++count.owned;
    }
    return count;
}

FurnitureRoomPlan PlanFurnitureRoom(const std::vector<Furniture>& catalogue, const ABVariables& group,
                                    const std::function<bool(const Furniture&)>& isEquipped) {
    std::vector<const Furniture*> equipped;
    for (const Furniture& f : catalogue) {
        if (isEquipped(f)) equipped.push_back(&f);
    }
    // First every piece an equipped upgrade replaces, whether or not that upgrade is itself replaced.
    std::unordered_set<std::string> replaced;
    // An upgrade names just its direct predecessor. With desk, desk2 and desk3 equipped the set
    // becomes desk and desk2, which leaves desk3 to show.
    for (const Furniture* f : equipped) {
        if (const Furniture* older = f->ReplaceFurniture(group)) replaced.insert(older->uuid);
    }
    FurnitureRoomPlan plan;
    for (const Furniture* f : equipped) {
        // Replaced pieces add their placeholder too, because the oldest piece of a chain may be
        // the one that names it. The search keeps each id in the list once.
        if (!f->replaceableFurnitureID.empty() &&
            std::find(plan.hiddenPlaceholders.begin(), plan.hiddenPlaceholders.end(), f->replaceableFurnitureID) ==
                plan.hiddenPlaceholders.end()) {
            plan.hiddenPlaceholders.push_back(f->replaceableFurnitureID);
        }
        (replaced.count(f->uuid) != 0 ? plan.replaced : plan.shown).push_back(f);
    }
    return plan;
}

FurnitureRoomPlan PlanFurnitureRoom(const std::vector<Furniture>& catalogue, const ABVariables& group,
                                    const PlayerStats& stats) {
    return PlanFurnitureRoom(catalogue, group, [&stats](const Furniture& f) { return stats.IsFurnitureEquipped(f); });
}

// The result refers to a string inside f, so it is valid only as long as f is.
const std::string& FurnitureTemplateOf(const Furniture& f, const ABVariables& group) {
    if (group.choresImprovements1 && !f.visualRepresentation2.empty()) return f.visualRepresentation2;
    return f.visualRepresentation;
}

}  // namespace Velmora
