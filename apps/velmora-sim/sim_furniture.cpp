/*
 * Picks the piece the simulated player takes next and turns prices into minutes of work-task
 * earnings. The choice only reads the player's stats: it returns a piece and a way, and the caller
 * has to carry out the purchase. Both the choice and the table ask UnlockWayOf how a piece is had
 * in the given group, so one catalogue can give different answers for different groups. The table
 * takes the mean earnings per level, and a run's purchases if given, and ends with the gaps.
 */
#include "sim_furniture.h"

#include <string_view>

#include "progression/player_stats.h"

namespace VelmoraSim {

using namespace Velmora;

FurnitureChoice ChooseFurniture(const std::vector<const Furniture*>& shopOrder, const ABVariables& group,
                                const PlayerStats& stats, const FurniturePolicy& policy) {
    const Furniture* cheapest = nullptr;
    for (const Furniture* f : shopOrder) {
        // Pieces that cannot be acquired yet drop out before prices are compared, so a cheap
        // locked one does not hide a dearer open one.
        if (f == nullptr || !CanAcquireFurniture(*f, group, stats)) continue;
        const FurnitureUnlockWay way = UnlockWayOf(*f, group);
        if (way == FurnitureUnlockWay::Advertisement) {
            // Returned at once, before the money check below, so it is taken even with nothing in
            // hand.
            if (policy.watchesAds) return {f, way};
        } else if (way == FurnitureUnlockWay::Money) {
            // Strictly cheaper only: of two equal prices the earlier wins.
            if (cheapest == nullptr || f->Cost(group) < cheapest->Cost(group)) cheapest = f;
        }
    }
    if (cheapest == nullptr) return {};
    const int32_t cost = cheapest->Cost(group);
    // With a share of 0.5 a piece at 500 is refused at 999 held (499.5) and taken at 1000, since
    // equality passes. The affordability check still matters for a share above 1.
    if (!stats.CanAffordMoney(cost) || static_cast<double>(cost) > policy.moneyShare * stats.Money()) return {};
    return {cheapest, FurnitureUnlockWay::Money};
}

double FurniturePurchase::MinutesOfEarnings() const {
    // Zero also stands for no earnings at that moment, which keeps the division off a zero rate.
    if (byAdvertisement || moneyPerSecond <= 0.0f) return 0.0;
    return cost / (static_cast<double>(moneyPerSecond) * 60.0);
}

double LevelEarnings::Minutes(int32_t cost, int32_t level) const {
    const auto found = meanMoneyPerSecond.find(level);
    // A level whose mean is zero gets the same -1 as one without samples, so callers test the sign
    // before using the result.
    if (found == meanMoneyPerSecond.end() || found->second <= 0.0) return -1.0;
    return cost / (found->second * 60.0);
}

namespace {

const char* WayName(FurnitureUnlockWay way) {
    switch (way) {
        case FurnitureUnlockWay::Link: return "link";
        case FurnitureUnlockWay::Advertisement: return "ad";
        case FurnitureUnlockWay::Money: return "money";
        case FurnitureUnlockWay::None: break;
    }
    return "none";
}

}  // namespace

// Only pieces that unlock exactly at a level count for it, so one from level 1 does not fill level
// 2. Gaps come zone by zone with levels rising, and a maxLevel below 1 gives none. The pieces must
// not be null.
std::vector<std::string> FurnitureGaps(const std::vector<const Furniture*>& shopOrder, const ABVariables& group,
                                       int32_t maxLevel) {
    std::vector<std::string> gaps;
    for (FurnitureZone zone : ALL_FURNITURE_ZONES) {
        for (int32_t level = 1; level <= maxLevel; ++level) {
            bool byMoney = false, byAd = false, byLink = false;
            for (const Furniture* f : shopOrder) {
                if (f->furnitureZone != zone || f->UnlockLevel(group) != level) continue;
                switch (UnlockWayOf(*f, group)) {
                    case FurnitureUnlockWay::Money: byMoney = true; break;
                    case FurnitureUnlockWay::Advertisement: byAd = true; break;
                    case FurnitureUnlockWay::Link: byLink = true; break;
                    case FurnitureUnlockWay::None: break;
                }
            }
            // One money piece is enough, even at price 0; the other ways only decide the wording.
            if (byMoney) continue;
            std::string gap = std::string(FurnitureZoneName(zone)) + " at level " + std::to_string(level) + ": ";
            if (byAd && byLink) gap += "by advertisement or link only";
            else if (byAd) gap += "by advertisement only";
            else if (byLink) gap += "by link only";
            else gap += "nothing";
            gaps.push_back(std::move(gap));
        }
    }
    return gaps;
}

void PrintFurnitureTable(std::FILE* out, const std::vector<const Furniture*>& shopOrder, const ABVariables& group,
                         const LevelEarnings& earnings, const std::vector<FurniturePurchase>* purchases) {
    std::fprintf(out, "%-18s %5s %-10s %-5s %10s %8s  %-46s %s\n", "piece", "level", "zone", "way", "cost",
                 "minutes", purchases != nullptr ? "bought" : "", "effects");
    for (const Furniture* f : shopOrder) {
        const FurnitureUnlockWay way = UnlockWayOf(*f, group);
        const int32_t level = f->UnlockLevel(group);
        // The dash stays for pieces not sold for money and for unlock levels without earnings.
        char minutes[32] = "-";
        if (way == FurnitureUnlockWay::Money) {
            const double m = earnings.Minutes(f->Cost(group), level);
            if (m >= 0.0) std::snprintf(minutes, sizeof minutes, "%.1f", m);
        }
        std::string effects;
        char text[96];
        for (const FurnitureStatEffect& e : f->FurnitureStatEffects) {
            // The separator depends on what has been gathered so far, so the first effect gets
            // none. A value of 0.15 reads +15%.
            std::snprintf(text, sizeof text, "%s%s +%.0f%%", effects.empty() ? "" : ", ",
                          e.statType != nullptr ? e.statType->name.c_str() : "?", e.value * 100.0f);
            effects += text;
        }
        if (f->earningsBonus > 0.0f) {
            std::snprintf(text, sizeof text, "%searnings +%.0f%%", effects.empty() ? "" : ", ", f->earningsBonus * 100.0f);
            effects += text;
        }
        std::string bought;
        if (purchases != nullptr) {
            bought = "not bought";
            // Matched by uuid; if one appears twice, the later entry is shown.
            for (const FurniturePurchase& p : *purchases) {
                if (p.uuid != f->uuid) continue;
                if (p.byAdvertisement)
                    std::snprintf(text, sizeof text, "level %d, %.0f s of play, by advertisement", p.level, p.playSeconds);
                else
                    std::snprintf(text, sizeof text, "level %d, %.0f s of play, %.1f minutes then", p.level,
                                  p.playSeconds, p.MinutesOfEarnings());
                bought = text;
            }
        }
        // The column widths repeat those of the heading row and have to change with them. The
        // temporary zone string lives until the call returns, so its c_str() stays valid.
        std::fprintf(out, "%-18s %5d %-10s %-5s %10d %8s  %-46s %s\n", f->uuid.c_str(), level,
                     std::string(FurnitureZoneName(f->furnitureZone)).c_str(), WayName(way), f->Cost(group), minutes,
                     bought.c_str(), effects.c_str());
    }
    for (const std::string& gap : FurnitureGaps(shopOrder, group, Velmora::PlayerStats::MAX_LEVEL))
        std::fprintf(out, "nothing new by money: %s\n", gap.c_str());
}

}  // namespace VelmoraSim
