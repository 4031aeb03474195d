/*
 * Holds the player's money, XP, level, furniture and work tasks, and keeps them in the key-value
 * store. The constructor builds defaults from the catalogue and the job list, then lays the saved
 * state over them, so a save can only alter pieces and tasks that the data still has. Furniture
 * and tasks sit in vectors, each with a map from id to index, and the equipped list holds indices
 * into the furniture vector. Methods that change something update these members, raise a static
 * event where one exists, and write to the store.
 */
#include "progression/player_stats.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "progression/ab_manager.h"
#include "progression/current_economy_flags.h"
#include "data/economy_data.h"
#include "data/furniture_data.h"
#include "data/save_load_manager.h"
#include "platform/app/engine.h"
#include "platform/json/json_utility.h"
#include "platform/log/log.h"
#include "services/sdk_manager.h"
#include "util/big_number_helper.h"

namespace Velmora {

using Platform::Log;

ValueEvent PlayerStats::OnXPEarned;
ValueEvent PlayerStats::OnMoneyEarned;
ValueEvent PlayerStats::OnManualMoneyEarned;
ValueEvent PlayerStats::OnLevelUp;
ValueEvent PlayerStats::OnMoneySpent;
TaskEvent PlayerStats::OnWorkTaskUnlocked;
TaskEvent PlayerStats::OnWorkTaskUpgraded;
FurnitureEvent PlayerStats::onFurnitureEquipped;
FurnitureEvent PlayerStats::onFurnitureUnequipped;

namespace {

// Levels are clamped to one limit here and looked up in the economy by the other, so the two must
// agree; a mismatch stops the build.
static_assert(PlayerStats::MAX_LEVEL == EconomyBalance::MAX_LEVEL);

Platform::KeyValueStore& Store() {
    return Platform::Engine::Current().Store();
}

// Adds in 64 bits and clamps, so a sum out of range stops at the limit instead of overflowing:
// 2147483647 + 10 stays 2147483647.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// "LevelUp" and the new level in three digits: LevelUp004 at level 4.
void SendLevelUpProgression(int32_t level) {
    char name[32];
    std::snprintf(name, sizeof name, "LevelUp%03d", static_cast<int>(level));
    SDKManager::Instance().SendProgressionEvent(ProgressionStatus::Complete, name, level);
}

}  // namespace

// The catalogue is kept by address, so the furniture vector passed in must outlive this object.
PlayerStats::PlayerStats(const std::vector<WorkTask>& allJobTasks, const std::vector<Furniture>& furniture)
    : jobTasks(allJobTasks), catalogue(&furniture) {
    const Platform::KeyValueStore& store = Store();
    money = store.GetInt(SaveLoadManager::STAT_MONEY, 0);
    xp = store.GetInt(SaveLoadManager::STAT_XP, 0);
    level = store.GetInt(SaveLoadManager::STAT_LEVEL, 1);
    // A level outside the range moves to the nearer end, so a saved 0 becomes 1.
    if (level < 1 || level > MAX_LEVEL) {
        const int32_t clamped = std::clamp(level, 1, MAX_LEVEL);
        Log::Warning("Saved level " + std::to_string(level) + " is outside 1.." + std::to_string(MAX_LEVEL) +
                     "; using " + std::to_string(clamped));
        level = clamped;
    }
    // Only a stored 1 means on; a missing key falls back to 1, so haptics start switched on.
    hapticsEnabled = store.GetInt(SaveLoadManager::HAPTICSENABLED, 1) == 1;
    // The defaults come first in both pairs, because each load looks its ids up in the index that
    // the build fills.
    BuildDefaultFurniture();
    LoadFurniture(store.GetString(SaveLoadManager::FURNITURE, ""));
    BuildDefaultWorkTasks();
    LoadWorkTasks(store.GetString(SaveLoadManager::UNLOCKEDTASKS, ""));
}

PlayerStats& PlayerStats::CreateFromGameData() {
    // The catalogue is chosen by the player's group, so ABManager must have resolved that group
    // before this runs.
    return Create(GameData().economy.GetAllJobTasks(), FurnitureCatalogue(ABManager::Instance().CurrentABVars()));
}

// The event comes from EquipFurniture and not from loading a save, so a subscriber has to ask for
// the pieces that were already equipped.
Platform::Subscription PlayerStats::SubscribeFurnitureEquipped(
    std::function<void(const Furniture&)> handler) {
    return onFurnitureEquipped.Subscribe(std::move(handler));
}

Platform::Subscription PlayerStats::SubscribeFurnitureUnequipped(
    std::function<void(const Furniture&)> handler) {
    return onFurnitureUnequipped.Subscribe(std::move(handler));
}

void PlayerStats::BuildDefaultFurniture() {
    // The index map and the equipped list both hold positions in allFurniture, so the three are
    // cleared together.
    allFurniture.clear();
    furnitureIndex.clear();
    equippedFurniture.clear();
    for (const Furniture& piece : *catalogue) {
        // The position stored is the slot the piece is about to take. A duplicate is skipped
        // before anything is appended, so map and vector stay in step.
        if (!furnitureIndex.emplace(piece.uuid, allFurniture.size()).second) {
            Log::Error("Duplicate furniture id: " + piece.uuid);
            continue;
        }
        allFurniture.emplace_back(piece, UnlockState::LOCKED);
    }
}

// Lays saved states over the locked defaults without raising events. An unusable text leaves all
// pieces locked, and a piece the save does not mention stays locked.
void PlayerStats::LoadFurniture(const std::string& text) {
    if (text.empty()) return;
    SaveableFurnitureData saved;
    // A text without the id array is as unusable as one that does not parse.
    if (!Platform::JsonUtility::FromJsonOverwrite(text, saved) ||
        (saved.furnitureIds.empty() && text.find("\"furnitureIds\"") == std::string::npos)) {
        Log::Error("Something went wrong when loading furniture data.");
        return;
    }
    for (size_t i = 0; i < saved.furnitureIds.size(); ++i) {
        const auto found = furnitureIndex.find(saved.furnitureIds[i]);
        if (found == furnitureIndex.end()) {
            Log::Warning("Saved furniture " + saved.furnitureIds[i] + " is not in the catalogue; skipping it");
            continue;
        }
        // Ids and states are parallel arrays matched by position. An id with no state gets -1,
        // which fails the range check below: with 3 ids and 2 states, the third piece stays
        // locked.
        const int32_t state = i < saved.states.size() ? static_cast<int32_t>(saved.states[i]) : -1;
        if (state < static_cast<int32_t>(UnlockState::LOCKED) ||
            state > static_cast<int32_t>(UnlockState::EQUIPPED)) {
            Log::Warning("Saved state of furniture " + saved.furnitureIds[i] +
                         " is missing or unknown; keeping it locked");
            continue;
        }
        FurnitureData& record = allFurniture[found->second];
        if (record.state() == UnlockState::EQUIPPED) continue;  // a repeated id must not equip twice
        record.SetState(static_cast<UnlockState>(state));
        // The equipped list must match the EQUIPPED states, because bonuses and effects are
        // gathered from the list alone.
        if (record.state() == UnlockState::EQUIPPED) equippedFurniture.push_back(found->second);
    }
}

// Writes each piece, locked ones included, as the two parallel arrays that LoadFurniture reads
// back by position.
void PlayerStats::SaveFurniture() const {
    SaveableFurnitureData saved;
    for (const FurnitureData& record : allFurniture) {
        saved.furnitureIds.push_back(record.GetUUID());
        saved.states.push_back(record.state());
    }
    Store().SetString(SaveLoadManager::FURNITURE, Platform::JsonUtility::ToJson(saved));
    Store().Save();
}

// Matches by uuid, so the caller's object need not be the catalogue's own. The pointer leads into
// allFurniture and is good only until BuildDefaultFurniture fills that vector again.
FurnitureData* PlayerStats::FindFurniture(const Furniture& f) {
    const auto found = furnitureIndex.find(f.uuid);
    if (found != furnitureIndex.end()) return &allFurniture[found->second];
    Log::Error("Could not find furniture with id: " + f.uuid);
    return nullptr;
}

const FurnitureData* PlayerStats::FindFurniture(const Furniture& f) const {
    // The cast lets both versions share one lookup and its error log; the shared code modifies
    // nothing.
    return const_cast<PlayerStats*>(this)->FindFurniture(f);
}

void PlayerStats::UnlockFurniture(const Furniture& f) {
    FurnitureData* record = FindFurniture(f);
    if (record == nullptr) return;
    // An owned piece stays as it is: unlocking an equipped one again would leave it in the equipped list
    // (its effects on) while its state says otherwise.
    if (record->state() != UnlockState::LOCKED) return;
    record->SetState(UnlockState::UNLOCKED);
    SaveFurniture();
}

void PlayerStats::EquipFurniture(const Furniture& f) {
    FurnitureData* record = FindFurniture(f);
    if (record == nullptr) return;
    record->SetState(UnlockState::EQUIPPED);
    // The record's distance from the start of the vector is the index that the equipped list uses.
    const size_t index = static_cast<size_t>(record - allFurniture.data());
    // A piece already listed is neither added nor announced again, so its bonus counts once.
    if (std::find(equippedFurniture.begin(), equippedFurniture.end(), index) == equippedFurniture.end()) {
        equippedFurniture.push_back(index);
        onFurnitureEquipped(record->GetFurniture());
    }
    SaveFurniture();
}

void PlayerStats::UnequipFurniture(const Furniture& f) {
    FurnitureData* record = FindFurniture(f);
    if (record == nullptr) return;
    record->SetState(UnlockState::UNLOCKED);
    const size_t index = static_cast<size_t>(record - allFurniture.data());
    // The list is updated before the event goes out, so a handler that asks for the bonus total
    // already gets it without this piece.
    equippedFurniture.erase(std::remove(equippedFurniture.begin(), equippedFurniture.end(), index),
                            equippedFurniture.end());
    onFurnitureUnequipped(record->GetFurniture());
    SaveFurniture();
}

bool PlayerStats::IsFurnitureUnlocked(const Furniture& f) const {
    const FurnitureData* record = FindFurniture(f);
    // A piece missing from the catalogue reads as not unlocked, after FindFurniture has logged it.
    return record != nullptr && record->state() != UnlockState::LOCKED;
}

bool PlayerStats::IsFurnitureEquipped(const Furniture& f) const {
    const FurnitureData* record = FindFurniture(f);
    return record != nullptr && record->state() == UnlockState::EQUIPPED;
}

// Adds the bonuses up afresh on each call, giving 0 when nothing is equipped.
float PlayerStats::TotalFurnitureEarningsBonus() const {
    float total = 0.0f;
    for (size_t index : equippedFurniture) total += allFurniture[index].GetFurniture().earningsBonus;
    return total;
}

std::vector<FurnitureStatEffect> PlayerStats::GetEquippedFurnitureStatEffects() const {
    std::vector<FurnitureStatEffect> effects;
    for (size_t index : equippedFurniture) {
        const auto& own = allFurniture[index].GetFurniture().FurnitureStatEffects;
        // Effects are joined in the order of the equipped list and not merged, so two pieces with
        // the same effect give two entries.
        effects.insert(effects.end(), own.begin(), own.end());
    }
    return effects;
}

void PlayerStats::BuildDefaultWorkTasks() {
    allWorkTasks.clear();
    taskIndex.clear();
    for (const WorkTask& task : jobTasks) {
        if (taskIndex.count(task.uuid) != 0) {
            Log::Error("Duplicate work task id: " + task.uuid);
            continue;
        }
        WorkTaskInfo info;
        info.uuid = task.uuid;
        // The list is still empty only for the first task, so that one starts unlocked and the
        // others locked.
        info.unlocked = allWorkTasks.empty();
        info.level = 1;
        info.name = task.name;
        // Taken before the push_back, while size() is still the slot this record will get.
        taskIndex.emplace(task.uuid, allWorkTasks.size());
        allWorkTasks.push_back(std::move(info));
    }
}

void PlayerStats::LoadWorkTasks(const std::string& text) {
    if (text.empty()) return;
    SaveableWorkTasks saved;
    if (!Platform::JsonUtility::FromJsonOverwrite(text, saved)) {
        Log::Error("Saved work tasks could not be read; keeping the starting tasks");
        return;
    }
    for (const WorkTaskInfo& record : saved.workTasks) {
        WorkTaskInfo* task = FindTask(record.uuid);
        // A saved task that is no longer in the job list is passed over, and a task new to the
        // list keeps its defaults.
        if (task == nullptr) continue;
        // Only the unlocked state and the level come from the save; the name stays as the current
        // job data has it.
        task->unlocked = record.unlocked;
        if (record.level < 1) {
            Log::Warning("Saved level " + std::to_string(record.level) + " of work task " + record.uuid +
                         " is below 1; using 1");
        }
        task->level = std::max(record.level, 1);
    }
}

void PlayerStats::SaveWorkTasks() const {
    SaveableWorkTasks saved;
    saved.workTasks = allWorkTasks;
    Store().SetString(SaveLoadManager::UNLOCKEDTASKS, Platform::JsonUtility::ToJson(saved));
}

void PlayerStats::SaveProgress() const {
    Store().SetInt(SaveLoadManager::STAT_XP, xp);
    Store().SetInt(SaveLoadManager::STAT_LEVEL, level);
}

// Returns null without logging, so loading can skip unknown ids quietly while the public methods
// report them.
WorkTaskInfo* PlayerStats::FindTask(const std::string& uuid) {
    const auto found = taskIndex.find(uuid);
    return found == taskIndex.end() ? nullptr : &allWorkTasks[found->second];
}

const WorkTaskInfo* PlayerStats::FindTask(const std::string& uuid) const {
    const auto found = taskIndex.find(uuid);
    return found == taskIndex.end() ? nullptr : &allWorkTasks[found->second];
}

// Reports the income to the service first and leaves the balance, the event and the store to
// AddMoneyNoAnalytics.
void PlayerStats::AddMoney(int32_t amount, std::string_view source, std::string_view id, bool manual) {
    SDKManager::Instance().SendCurencyEarnedEvent(source, amount, id);
    AddMoneyNoAnalytics(amount, manual);
}

void PlayerStats::AddMoneyNoAnalytics(int32_t amount, bool manual) {
    const int32_t before = money;
    money = SaturatingAdd(money, amount);
    // The amount really added, which is smaller when the sum hit the limit: adding 100 to
    // 2147483600 reports 47.
    const int32_t added = static_cast<int32_t>(int64_t{money} - int64_t{before});
    // One of the two events is raised, not both, so a listener for all income has to subscribe to
    // each.
    if (manual) {
        OnManualMoneyEarned(added, money);
    } else {
        OnMoneyEarned(added, money);
    }
    Store().SetInt(SaveLoadManager::STAT_MONEY, money);
}

bool PlayerStats::SpendMoney(int32_t amount, std::string_view item, std::string_view id) {
    // Refused first, because a negative amount would pass the balance check below and then raise
    // the balance.
    if (amount < 0) {
        Log::Error("Refused to spend a negative amount: " + std::to_string(amount));
        return false;
    }
    // An amount equal to the balance is allowed and leaves 0. A refusal returns before the event,
    // the report and the store.
    if (money < amount) {
        Log::Error("Attempted purchase of something you can't afford!");
        return false;
    }
    money -= amount;
    OnMoneySpent(amount, money);
    SDKManager::Instance().SendPurchaseEvent(item, amount, id);
    Store().SetInt(SaveLoadManager::STAT_MONEY, money);
    // Saves at once, so the lowered balance does not wait for a later save.
    Store().Save();
    return true;
}

std::string PlayerStats::GetMoneyString() const {
    return BigNumberHelper::ShortHand(static_cast<double>(money));
}

// Returns whether a level was gained, which is at most one per call. If the level needs 100 and
// the total reaches 250, one level is taken and 150 XP stays for the next call.
bool PlayerStats::AddXP(int32_t amount) {
    Log::Info("ADDED " + std::to_string(amount) + " XP");
    xp = SaturatingAdd(xp, amount);
    // Raised before the level check, so the total it carries still includes any XP that a level-up
    // is about to take.
    OnXPEarned(amount, xp);
    bool levelled = false;
    const int32_t need = GameData().economy.XPToNextLevel(level, CurrentEconomyFlags());
    // At the top level nothing is taken off, so XP goes on adding up there.
    if (xp >= need && level < MAX_LEVEL) {
        xp -= need;
        ++level;
        // XP and level are both settled by now, so a handler that reads them sees the new state.
        OnLevelUp(1, level);
        SendLevelUpProgression(level);
        levelled = true;
    }
    SaveProgress();
    return levelled;
}

// Gives a level whatever the XP stands at and sets the XP to 0, where AddXP would carry the
// surplus over.
void PlayerStats::LevelUp() {
    if (level >= MAX_LEVEL) {
        Log::Warning("Promotion refused: already at the top level " + std::to_string(MAX_LEVEL));
        return;
    }
    xp = 0;
    ++level;
    OnLevelUp(1, level);
    SendLevelUpProgression(level);
    SaveProgress();
}

float PlayerStats::CurrentXPPercent() const {
    const int32_t need = GameData().economy.XPToNextLevel(level, CurrentEconomyFlags());
    // Avoids dividing by zero; a level that needs no XP reads as full.
    if (need <= 0) return 1.0f;
    return static_cast<float>(xp) / static_cast<float>(need);
}

// The event goes out before the tasks are written, once the record in memory is unlocked. An
// unknown id raises no event and writes nothing.
void PlayerStats::UnlockWorkTask(const std::string& uuid) {
    WorkTaskInfo* task = FindTask(uuid);
    if (task == nullptr) {
        Log::Error("Could not find work task with id: " + uuid);
        return;
    }
    task->SetUnlocked(true);
    OnWorkTaskUnlocked(uuid);
    SaveWorkTasks();
}

void PlayerStats::UpgradeWorkTask(const std::string& uuid) {
    WorkTaskInfo* task = FindTask(uuid);
    if (task == nullptr) {
        Log::Error("Could not find work task with id: " + uuid);
        return;
    }
    task->UpgradeLevel();
    OnWorkTaskUpgraded(uuid);
    SaveWorkTasks();
}

int32_t PlayerStats::GetWorkTaskLevel(const std::string& uuid) const {
    const WorkTaskInfo* task = FindTask(uuid);
    if (task == nullptr) {
        Log::Error("Could not find work task: " + uuid);
        // Cannot be mistaken for a real level, since levels start at 1.
        return -1;
    }
    return task->level;
}

bool PlayerStats::IsWorkTaskUnlocked(const std::string& uuid) const {
    const WorkTaskInfo* task = FindTask(uuid);
    if (task == nullptr) {
        Log::Error("Could not find work task: " + uuid);
        return false;
    }
    return task->unlocked;
}

void PlayerStats::SaveQuestProgress(const SaveableQuestDataInfo& progress) const {
    Store().SetString(SaveLoadManager::QUEST_PROGRESS, Platform::JsonUtility::ToJson(progress));
}

// A default value means there is nothing to resume, whether no progress was stored or the text
// could not be read; the second case is also logged.
SaveableQuestDataInfo PlayerStats::LoadQuestProgress() const {
    const std::string text = Store().GetString(SaveLoadManager::QUEST_PROGRESS, "");
    SaveableQuestDataInfo saved;
    if (text.empty()) return saved;
    if (!Platform::JsonUtility::FromJsonOverwrite(text, saved)) {
        Log::Error("Saved quest progress could not be read; a new set will be drawn");
        // Returns a new value and not saved, which a failed read may have left partly filled.
        return {};
    }
    return saved;
}

bool PlayerStats::ToggleHapticsEnabled() {
    hapticsEnabled = !hapticsEnabled;
    Store().SetInt(SaveLoadManager::HAPTICSENABLED, hapticsEnabled ? 1 : 0);
    return hapticsEnabled;
}

// Resets the members only: the store is not written and no event is raised. Rebuilding the
// furniture empties the equipped list too, and the haptics setting is kept.
void PlayerStats::ClearData() {
    money = 0;
    xp = 0;
    level = 1;
    BuildDefaultFurniture();
    BuildDefaultWorkTasks();
}

}  // namespace Velmora
