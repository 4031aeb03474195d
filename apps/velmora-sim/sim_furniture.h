#pragma once
// What the simulator's player does with furniture, and the table that weighs each piece's price
// against the work tasks' earnings at its unlock level.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "data/ab_test_group.h"
#include "data/furniture.h"
#include "furniture/furniture_rules.h"

namespace Velmora {
class PlayerStats;
}

namespace VelmoraSim {

struct FurniturePolicy {
    // A money piece is bought once it costs at most this share of the money held after the work tasks
    // have had their turn. The tasks are what promotions come from, so they are bought first; the rule
    // then leaves at least as much as the piece cost for the upgrade the player is saving for.
    double moneyShare = 0.5;
    // Takes an advertisement piece as soon as it can, as a player who watches ads does.
    bool watchesAds = true;
};

struct FurnitureChoice {
    const Velmora::Furniture* piece = nullptr;
    Velmora::FurnitureUnlockWay way = Velmora::FurnitureUnlockWay::None;
};

// The piece to take now, if any, from pieces in shop order: an advertisement piece first (the earliest),
// else the cheapest money piece that can be acquired (of equal prices the earliest), when the policy's
// share of the money held covers it (when it does not, a dearer piece would not either). Link pieces are
// left alone.
FurnitureChoice ChooseFurniture(const std::vector<const Velmora::Furniture*>& shopOrder,
                                const ABVariables& group, const Velmora::PlayerStats& stats,
                                const FurniturePolicy& policy);

struct FurniturePurchase {
    std::string uuid;
    int32_t unlockLevel = 1;
    int32_t level = 1;  // the player's level when it was bought
    double gameSeconds = 0.0;
    double playSeconds = 0.0;
    int32_t cost = 0;  // 0 for a piece taken by advertisement
    bool byAdvertisement = false;
    float moneyPerSecond = 0.0f;  // the work tasks' earnings at that moment
    // The price in minutes of those earnings; 0 for an advertisement piece.
    double MinutesOfEarnings() const;
};

// The mean work-task money per second while at each level (the samples are taken at even steps of play).
struct LevelEarnings {
    std::map<int32_t, double> meanMoneyPerSecond;
    // cost / (mean money per second at level × 60); negative when the level was never played.
    double Minutes(int32_t cost, int32_t level) const;
};

// The zone and level pairs (levels 1 to maxLevel) where a player who pays only with money finds nothing
// new: "Bedroom at level 1: nothing", "Office at level 2: by advertisement only".
std::vector<std::string> FurnitureGaps(const std::vector<const Velmora::Furniture*>& shopOrder,
                                       const ABVariables& group, int32_t maxLevel);

// Prints, for one catalogue in shop order, each piece's level, zone, way, price, the price in minutes of
// its unlock level's earnings and, when purchases are given, when the player bought it.
void PrintFurnitureTable(std::FILE* out, const std::vector<const Velmora::Furniture*>& shopOrder,
                         const ABVariables& group, const LevelEarnings& earnings,
                         const std::vector<FurniturePurchase>* purchases);

}  // namespace VelmoraSim
