#pragma once
// The player's progression: money, experience, level, the haptics preference and the state of every work
// task. One instance per engine, made by the main scene's content from the saved game, writes every
// change back at once and announces it through the static events below. Prices and rewards are the
// callers' business.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "progression/player_stats_records.h"
#include "data/work_task.h"
#include "platform/events/static_event.h"
#include "platform/scene/single_instance.h"

namespace Velmora {

using ValueEvent = Platform::StaticEvent<int32_t, int32_t>;  // (value, total)
using TaskEvent = Platform::StaticEvent<const std::string&>;
using FurnitureEvent = Platform::StaticEvent<const Furniture&>;

class PlayerStats : public Platform::SingleInstance<PlayerStats> {
public:
    static constexpr int32_t MAX_LEVEL = 8;

    static ValueEvent OnXPEarned;
    static ValueEvent OnMoneyEarned;
    static ValueEvent OnManualMoneyEarned;
    static ValueEvent OnLevelUp;
    static ValueEvent OnMoneySpent;
    static TaskEvent OnWorkTaskUnlocked;
    static TaskEvent OnWorkTaskUpgraded;

    // Loads from the current engine's store; allJobTasks is every task of every job, in job order, and
    // furniture the current catalogue, which must outlive the statistics.
    PlayerStats(const std::vector<WorkTask>& allJobTasks, const std::vector<Furniture>& furniture);

    // Makes the engine's instance (see SingleInstance::Create) from the authored jobs and the current
    // experiment group's furniture.
    static PlayerStats& CreateFromGameData();

    static Platform::Subscription SubscribeFurnitureEquipped(std::function<void(const Furniture&)> handler);
    static Platform::Subscription SubscribeFurnitureUnequipped(std::function<void(const Furniture&)> handler);

    int32_t Money() const { return money; }
    int32_t XP() const { return xp; }
    int32_t CurrentLevel() const { return level; }
    bool HapticsEnabled() const { return hapticsEnabled; }

    // Reports the income to analytics, then adds it.
    void AddMoney(int32_t amount, std::string_view source, std::string_view id, bool manual);
    // Saturates at the int32 limits; the events carry the change actually made.
    void AddMoneyNoAnalytics(int32_t amount, bool manual);
    bool CanAffordMoney(int32_t amount) const { return money >= amount; }
    // False, with nothing changed, when the amount is negative or more than is held.
    bool SpendMoney(int32_t amount, std::string_view item, std::string_view id);
    std::string GetMoneyString() const;

    bool AddXP(int32_t amount);
    // A promotion granted outright; refused at MAX_LEVEL, since no job lies beyond it.
    void LevelUp();
    float CurrentXPPercent() const;

    void UnlockWorkTask(const std::string& uuid);
    void UpgradeWorkTask(const std::string& uuid);
    int32_t GetWorkTaskLevel(const std::string& uuid) const;
    bool IsWorkTaskUnlocked(const std::string& uuid) const;
    // Catalogue order.
    const std::vector<WorkTaskInfo>& AllWorkTasks() const { return allWorkTasks; }

    // Furniture is found by its uuid; a piece outside the catalogue is logged and changes nothing.
    void UnlockFurniture(const Furniture& f);
    void EquipFurniture(const Furniture& f);
    void UnequipFurniture(const Furniture& f);
    bool IsFurnitureUnlocked(const Furniture& f) const;
    bool IsFurnitureEquipped(const Furniture& f) const;
    float TotalFurnitureEarningsBonus() const;
    // Every equipped piece's effects, pieces in the order they were equipped.
    std::vector<FurnitureStatEffect> GetEquippedFurnitureStatEffects() const;
    // Catalogue order.
    const std::vector<FurnitureData>& AllFurniture() const { return allFurniture; }

    // The quest system's current set, as plain records in list order (the quests sit above the
    // statistics, so they convert). An unreadable saved text is logged and reads as no set.
    void SaveQuestProgress(const SaveableQuestDataInfo& progress) const;
    SaveableQuestDataInfo LoadQuestProgress() const;

    bool ToggleHapticsEnabled();
    // Back to a first start in place; the caller has already deleted the saved keys.
    void ClearData();

private:
    void BuildDefaultWorkTasks();
    void LoadWorkTasks(const std::string& text);
    void SaveWorkTasks() const;
    void SaveProgress() const;
    void BuildDefaultFurniture();
    void LoadFurniture(const std::string& text);
    void SaveFurniture() const;
    FurnitureData* FindFurniture(const Furniture& f);
    const FurnitureData* FindFurniture(const Furniture& f) const;
    WorkTaskInfo* FindTask(const std::string& uuid);
    const WorkTaskInfo* FindTask(const std::string& uuid) const;

    static FurnitureEvent onFurnitureEquipped;
    static FurnitureEvent onFurnitureUnequipped;

    int32_t money = 0;
    int32_t xp = 0;
    int32_t level = 1;
    bool hapticsEnabled = true;
    std::vector<WorkTask> jobTasks;
    std::vector<WorkTaskInfo> allWorkTasks;
    std::unordered_map<std::string, size_t> taskIndex;
    const std::vector<Furniture>* catalogue;
    std::vector<FurnitureData> allFurniture;
    std::unordered_map<std::string, size_t> furnitureIndex;
    // Indices into allFurniture, in the order the pieces were equipped (or loaded).
    std::vector<size_t> equippedFurniture;
};

}  // namespace Velmora
