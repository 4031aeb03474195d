#pragma once
// What the simulator's player does about the level's quests in a questSystem group: it reads the open
// quests as a player reads the list, and lets them steer what it buys and which minigame it plays.
// Everything else (taps, breaks for low needs, buying what it can) goes on as in the idle groups.
#include <memory>
#include <string>
#include <vector>

#include "data/ab_test_group.h"
#include "data/economy_data.h"
#include "data/furniture.h"
#include "data/minigame_definition.h"
#include "data/need_resource_data.h"
#include "furniture/furniture_rules.h"
#include "quests/quest_system.h"

namespace Velmora {
class PlayerStats;
}

namespace VelmoraSim {

// What the open quests ask for. A targeted quest names its piece, minigame, need or task; an untargeted
// one ("any") is served by whatever the player does of its kind.
struct QuestWants {
    std::vector<const Velmora::Furniture*> furniture;
    bool anyFurniture = false;
    std::vector<std::string> minigames;  // uuids
    bool anyMinigame = false;
    std::vector<const Velmora::NeedResourceData*> needs;
    bool anyNeed = false;
    struct Task {
        std::string uuid;  // empty: any task
        bool unlock = false;
        bool upgrade = false;
    };
    std::vector<Task> tasks;

    bool WantsPlay() const { return anyMinigame || anyNeed || !minigames.empty() || !needs.empty(); }
};

// The incomplete quests of the list, by kind.
QuestWants ReadQuests(const std::vector<std::unique_ptr<Velmora::QuestProgress>>& quests);

// A play the quests send the player to: an index into the game manager's minigames, and the need the
// play stands in for when no minigame restores it (with the stand-in what-if only).
struct QuestPlay {
    int index = -1;
    const Velmora::NeedResourceData* standInFor = nullptr;
};

// The play the quests ask for now, if any, among the minigames open at this level: a targeted minigame
// first, then one that restores a wanted need (or, with standIns, the first minigame in its stead), then
// any open minigame for an untargeted play or replenish quest. index -1 when nothing is asked or open.
QuestPlay ChooseQuestPlay(const QuestWants& wants, const Velmora::MinigameTemplates& minigames,
                          const ABVariables& group, int32_t level, bool standIns);

// A purchase the quests ask for: a work task's unlock or upgrade, or a piece of furniture.
struct QuestPurchase {
    const Velmora::WorkTask* task = nullptr;
    bool unlock = false;
    const Velmora::Furniture* piece = nullptr;
    Velmora::FurnitureUnlockWay way = Velmora::FurnitureUnlockWay::None;
    int32_t price = 0;  // 0 for a piece by advertisement

    bool Any() const { return task != nullptr || piece != nullptr; }
};

// The cheapest purchase that moves an open quest on and can be made at this level, whether or not it
// is affordable yet: a player who reads "buy the lamp" saves for the lamp. A task quest that counts
// unlocks wants a locked task unlocked; one that counts upgrades wants an unlocked task upgraded. A
// furniture quest wants its piece, or for "any piece" the cheapest the player may have; a piece by
// advertisement costs nothing (taken when ads are watched), and link pieces are left alone.
QuestPurchase ChooseQuestPurchase(const QuestWants& wants, const std::vector<Velmora::WorkTask>& levelTasks,
                                  const std::vector<const Velmora::Furniture*>& shopOrder, const ABVariables& group,
                                  const Velmora::PlayerStats& stats, bool watchesAds);

}  // namespace VelmoraSim
