/*
 * Turns the player's open quests into one next step. ReadQuests sorts the incomplete quests into a
 * QuestWants, and the two choosers search that against what the level offers, one for a play and
 * one for a purchase. Neither chooser changes the stats or keeps state between calls. Their
 * results point into the caller's tasks, pieces and needs, so those must outlive the result.
 */
#include "sim_quests.h"

#include <algorithm>

#include "progression/player_stats.h"

namespace VelmoraSim {

using namespace Velmora;

QuestWants ReadQuests(const std::vector<std::unique_ptr<QuestProgress>>& quests) {
    QuestWants wants;
    for (const std::unique_ptr<QuestProgress>& progress : quests) {
        if (progress == nullptr || progress->quest == nullptr || progress->IsComplete()) continue;
        const Quest* quest = progress->quest;
        // A quest of none of these four kinds adds nothing. An untargeted quest sets a flag
        // instead of adding an entry, so these lists hold no null target or empty minigame uuid.
        if (const auto* buy = dynamic_cast<const BuyFurnitureQuest*>(quest)) {
            if (buy->targetFurniture != nullptr)
                wants.furniture.push_back(buy->targetFurniture);
            else
                wants.anyFurniture = true;
        } else if (const auto* play = dynamic_cast<const PlayMinigameQuest*>(quest)) {
            if (!play->targetMinigame.empty())
                wants.minigames.push_back(play->targetMinigame);
            else
                wants.anyMinigame = true;
        } else if (const auto* need = dynamic_cast<const ReplenishNeedQuest*>(quest)) {
            if (need->targetNeed != nullptr)
                wants.needs.push_back(need->targetNeed);
            else
                wants.anyNeed = true;
        } else if (const auto* task = dynamic_cast<const UpgradeTaskQuest*>(quest)) {
            // Unlike the other kinds, an untargeted task quest stays in the list with its empty
            // uuid, because each entry carries its own unlock and upgrade flags.
            wants.tasks.push_back({task->targetTask, task->unlockTasks, task->upgradeTasks});
        }
    }
    return wants;
}

namespace {

// The null test must come first, as the template is read through the pointer. A minigame with
// unlock level 3 is closed at level 2 and open at 3.
bool Open(const MinigameTemplates& minigames, size_t i, const ABVariables& group, int32_t level) {
    return minigames[i] != nullptr && minigames[i]->GetData().UnlockLevel(group) <= level;
}

}  // namespace

QuestPlay ChooseQuestPlay(const QuestWants& wants, const MinigameTemplates& minigames, const ABVariables& group,
                          int32_t level, bool standIns) {
    // The quests form the outer loop, so the earliest quest with an open minigame wins, wherever
    // that minigame stands in the list.
    for (const std::string& uuid : wants.minigames) {
        for (size_t i = 0; i < minigames.size(); ++i)
            if (Open(minigames, i, group, level) && minigames[i]->GetData().uuid == uuid) return {static_cast<int>(i)};
    }
    int firstOpen = -1;
    for (size_t i = 0; i < minigames.size() && firstOpen < 0; ++i)
        if (Open(minigames, i, group, level)) firstOpen = static_cast<int>(i);
    for (const NeedResourceData* need : wants.needs) {
        for (size_t i = 0; i < minigames.size(); ++i)
            if (Open(minigames, i, group, level) && minigames[i]->GetData().DoesImproveNeed(*need, group))
                return {static_cast<int>(i)};
        // No minigame restores it: the what-if plays the first one for it and refills it afterwards.
        if (standIns && firstOpen >= 0) return {firstOpen, need};
    }
    if ((wants.anyMinigame || wants.anyNeed) && firstOpen >= 0) return {firstOpen};
    return {};
}

QuestPurchase ChooseQuestPurchase(const QuestWants& wants, const std::vector<WorkTask>& levelTasks,
                                  const std::vector<const Furniture*>& shopOrder, const ABVariables& group,
                                  const PlayerStats& stats, bool watchesAds) {
    QuestPurchase best;
    // An empty best has price 0, so without the Any() test no priced candidate could replace it.
    auto consider = [&best](QuestPurchase candidate) {
        // Strictly cheaper only: of two equal prices the first found (tasks, then pieces) wins.
        if (!best.Any() || candidate.price < best.price) best = candidate;
    };
    for (const QuestWants::Task& want : wants.tasks) {
        for (const WorkTask& task : levelTasks) {
            if (!want.uuid.empty() && task.uuid != want.uuid) continue;
            const bool unlocked = stats.IsWorkTaskUnlocked(task.uuid);
            if (!unlocked && want.unlock) consider({&task, true, nullptr, FurnitureUnlockWay::None, task.moneyToUnlock});
            if (unlocked && want.upgrade)
                consider({&task, false, nullptr, FurnitureUnlockWay::None,
                          task.GetUpgradeCost(stats.GetWorkTaskLevel(task.uuid))});
        }
    }
    auto considerPiece = [&](const Furniture& f) {
        if (!CanAcquireFurniture(f, group, stats)) return;
        // Pieces with any other unlock way match neither branch and are never offered.
        const FurnitureUnlockWay way = UnlockWayOf(f, group);
        if (way == FurnitureUnlockWay::Money)
            consider({nullptr, false, &f, way, f.Cost(group)});
        else if (way == FurnitureUnlockWay::Advertisement && watchesAds)
            consider({nullptr, false, &f, way, 0});
    };
    // Targets are dereferenced unchecked, so the list must hold no null; ReadQuests adds none.
    for (const Furniture* target : wants.furniture) {
        // The quest may name the piece of either catalogue: the one the shop sells is looked up by uuid.
        for (const Furniture* f : shopOrder)
            if (f != nullptr && f->uuid == target->uuid) considerPiece(*f);
    }
    if (wants.anyFurniture) {
        for (const Furniture* f : shopOrder)
            if (f != nullptr) considerPiece(*f);
    }
    return best;
}

}  // namespace VelmoraSim
