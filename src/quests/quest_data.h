#pragma once
// The authored quests, data/quests.json: every quest that can appear, the pool random picks come from
// and one entry per player level (how many quests, which of them fixed). Read strictly against the
// game's other data, since a quest that cannot be done at its level would hold the player there for
// good.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ab_test_group.h"
#include "data/economy_balance.h"
#include "data/furniture_data.h"
#include "data/minigame_definition.h"
#include "data/need_data.h"

namespace Velmora {

inline constexpr std::string_view QUESTS_FILE = "data/quests.json";

enum class QuestKind : int32_t {
    BuyFurniture,
    PlayMinigame,
    ReplenishNeed,
    UpgradeTask,
};

std::optional<QuestKind> ParseQuestKind(std::string_view name);

// One quest as authored; its target is named by the id the other data files give it (furniture and
// minigame uuid, need name, work-task uuid), or left empty for "any".
struct QuestDefinition {
    std::string uuid;
    std::string questName;
    int32_t triggerValue = 1;
    QuestKind kind = QuestKind::PlayMinigame;
    std::string target;
    bool unlockTasks = false;
    bool upgradeTasks = false;
};

struct QuestsPerLevelDefinition {
    // Every quest of the level, the fixed ones included.
    int32_t numQuests = 0;
    // Quest uuids, given in this order at the level.
    std::vector<std::string> specificQuests;
};

struct QuestData {
    std::vector<QuestDefinition> allQuests;
    // Quest uuids random picks are drawn from.
    std::vector<std::string> randomQuests;
    // Entry i is for player level i + 1.
    std::vector<QuestsPerLevelDefinition> questsPerLevel;

    const QuestDefinition* Find(std::string_view uuid) const;
};

// What quests are checked against. The groups are the ones that play with quests (the idle groups
// with questSystem): each plays with its own furniture catalogue, need order and minigame unlock levels,
// and a quest must be doable in all.
struct QuestReferences {
    const NeedData* needs = nullptr;
    const EconomyBalance* economy = nullptr;
    const FurnitureCatalogues* furniture = nullptr;
    const std::vector<MinigameDefinition>* minigames = nullptr;
    std::vector<ABVariables> questGroups;
};

// False, with a log line naming the file, the field and the reason, at the first fault (out is then
// unspecified).
bool ParseQuestData(std::string_view text, const QuestReferences& references, QuestData& out);

// Reads the shipped file strictly against the shipped needs, jobs, furniture, minigames and groups and
// keeps it for the run (a shipped data set, shipped_data.h); true at once when already loaded.
bool LoadQuestData();
// The loaded quests; loads them first when nobody has (aborting on a defect).
const QuestData& LoadedQuestData();

}  // namespace Velmora
