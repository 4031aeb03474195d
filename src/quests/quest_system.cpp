/*
 * Turns authored quest definitions into live Quest objects on first use and keeps one
 * QuestProgress for each current quest. GetCurrentQuests() is the way in: it lets go a set of
 * another level, tries the saved set, and otherwise draws one. Three subscriptions drive each
 * entry: the quest's trigger raises the count, the changed count saves the set, and completion
 * reports the share done and lets a finished set go. Entries let go during a trigger wait in
 * released, because the one being handled may be among them.
 */
#include "quests/quest_system.h"

#include <algorithm>
#include <unordered_set>

#include "data/economy_data.h"
#include "data/furniture_data.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"

namespace Velmora {

using Platform::Log;

void QuestProgress::TriggerProgress() {
    if (IsComplete()) return;  // a finished quest no longer counts, nor is saved again
    ++triggerCount;
    // Raised before OnQuestComplete so that the final count is saved while the set is still whole.
    // Completing the last quest empties currentQuests, and a save after that would write no quests
    // at all.
    OnTriggerUpdated();
    if (IsComplete()) OnQuestComplete();
}

namespace {

int32_t PlayerLevel() {
    return PlayerStats::Instance().CurrentLevel();
}

// The piece in the group's catalogue, else in the other one (the shipped data is checked against
// both), else none.
const Furniture* FindPiece(const std::string& uuid) {
    const FurnitureCatalogues& all = LoadedFurnitureCatalogues();
    const std::vector<Furniture>* catalogues[] = {&FurnitureCatalogue(ABManager::Instance().CurrentABVars()),
                                                  &all.furniture, &all.furnitureCharSelect};
    for (const std::vector<Furniture>* catalogue : catalogues) {
        for (const Furniture& piece : *catalogue) {
            // The first match wins, so a piece found in both catalogues is taken from the group's
            // own.
            if (piece.uuid == uuid) return &piece;
        }
    }
    return nullptr;
}

// Returns null when a named piece or need can't be found, and SetQuests() then leaves the quest
// out. An empty target is no error: the pointer is just not looked up.
std::unique_ptr<Quest> MakeQuest(const QuestDefinition& d) {
    std::unique_ptr<Quest> quest;
    switch (d.kind) {
    case QuestKind::BuyFurniture: {
        auto q = std::make_unique<BuyFurnitureQuest>();
        if (!d.target.empty()) {
            q->targetFurniture = FindPiece(d.target);
            if (q->targetFurniture == nullptr) {
                Log::Error("Quest " + d.uuid + " names furniture " + d.target + " that is not sold; leaving it out");
                return nullptr;
            }
        }
        quest = std::move(q);
        break;
    }
    case QuestKind::PlayMinigame: {
        auto q = std::make_unique<PlayMinigameQuest>();
        // Copied without a lookup, as is the task target below, so an unknown id is not noticed
        // here.
        q->targetMinigame = d.target;
        quest = std::move(q);
        break;
    }
    case QuestKind::ReplenishNeed: {
        auto q = std::make_unique<ReplenishNeedQuest>();
        if (!d.target.empty()) {
            q->targetNeed = GameData().needs.Find(d.target);
            if (q->targetNeed == nullptr) {
                Log::Error("Quest " + d.uuid + " names need " + d.target + " that does not exist; leaving it out");
                return nullptr;
            }
        }
        quest = std::move(q);
        break;
    }
    case QuestKind::UpgradeTask: {
        auto q = std::make_unique<UpgradeTaskQuest>();
        q->targetTask = d.target;
        q->unlockTasks = d.unlockTasks;
        q->upgradeTasks = d.upgradeTasks;
        quest = std::move(q);
        break;
    }
    }
    quest->uuid = d.uuid;
    quest->questName = d.questName;
    quest->triggerValue = d.triggerValue;
    return quest;
}

}  // namespace

void QuestSystem::Awake() {
    ClaimInstance();
}

void QuestSystem::OnDestroy() {
    // Detached, not emptied: the saved progress already holds the set.
    for (size_t i = 0; i < currentQuests.size(); ++i) {
        // Stops the quest's source of game events, then drops the handlers, so later events
        // neither count nor save.
        currentQuests[i]->quest->UnsubscribeToTriggerEvent();
        links[i] = {};
    }
    links.clear();
    FreeReleased();
}

void QuestSystem::SetQuests(const QuestData& data) {
    // Comes before allQuests is cleared: the entries point at quests owned there, and
    // unsubscribing goes through those pointers.
    ReleaseCurrent();
    FreeReleased();
    hasLoaded = false;
    setLevel = 0;
    completedLevel = 0;
    allQuests.clear();
    questDict.clear();
    randomQuests.clear();
    questsPerLevel.clear();
    for (const QuestDefinition& definition : data.allQuests) {
        std::unique_ptr<Quest> quest = MakeQuest(definition);
        if (quest == nullptr) continue;
        // The first quest with an id keeps it; a repeat is destroyed at the end of this pass. The
        // raw pointer stays good after the move into allQuests, since only the ownership moves.
        if (!questDict.emplace(quest->uuid, quest.get()).second) {
            Log::Error("Duplicate quest id: " + quest->uuid);
            continue;
        }
        allQuests.push_back(std::move(quest));
    }
    auto resolve = [this](const std::string& uuid) {
        const auto found = questDict.find(uuid);
        return found == questDict.end() ? nullptr : found->second;
    };
    for (const std::string& uuid : data.randomQuests) {
        if (Quest* q = resolve(uuid)) randomQuests.push_back(q);
    }
    for (const QuestsPerLevelDefinition& level : data.questsPerLevel) {
        QuestsPerLevel entry;
        // Not lowered when a fixed quest can't be resolved, so DrawSet() fills the gap from the
        // pool: with numQuests 4 and one of two fixed quests left out, it draws 3.
        entry.numQuests = level.numQuests;
        for (const std::string& uuid : level.specificQuests) {
            if (Quest* q = resolve(uuid)) entry.specificQuests.push_back(q);
        }
        questsPerLevel.push_back(std::move(entry));
    }
    questsBuilt = true;
}

void QuestSystem::EnsureQuests() {
    if (!questsBuilt) SetQuests(LoadedQuestData());
}

const std::vector<std::unique_ptr<Quest>>& QuestSystem::AllQuests() {
    EnsureQuests();
    return allQuests;
}

Quest* QuestSystem::GetQuest(const std::string& uuid) {
    EnsureQuests();
    const auto found = questDict.find(uuid);
    if (found != questDict.end()) return found->second;
    Log::Info("No quest with UUID: " + uuid);
    return nullptr;
}

// Hands out the member list itself, so a caller's view of it changes when the set is finished or
// replaced. Pointers to entries let go earlier end here, unless a trigger is being handled.
std::vector<std::unique_ptr<QuestProgress>>& QuestSystem::GetCurrentQuests() {
    Log::Info("Getting current quests!");
    EnsureQuests();
    FreeReleased();
    const int32_t level = PlayerLevel();
    if (!currentQuests.empty()) {
        if (setLevel == level) return currentQuests;
        // The set of a level the player has left (finished there and promoted): the new level's is due.
        ReleaseCurrent();
        // Skips the saved set below, so the new level gets a fresh draw.
        hasLoaded = true;
    }
    if (!hasLoaded) {
        Log::Info("Loading quests");
        hasLoaded = true;
        // A saved set is returned as it is, even fully done: the bar then shows it full and offers the
        // promotion the player has not taken yet.
        if (LoadSavedSet(level)) return currentQuests;
    }
    DrawSet(level);
    return currentQuests;
}

bool QuestSystem::LoadSavedSet(int32_t level) {
    const SaveableQuestDataInfo saved = PlayerStats::Instance().LoadQuestProgress();
    if (saved.questData.empty()) return false;
    // Level 0 marks a save that carries no level, and it is taken for the current one. At level 2,
    // a saved 1 is turned down while a saved 0 is accepted.
    if (saved.level != 0 && saved.level != level) {
        Log::Info("Saved quests belong to level " + std::to_string(saved.level) + "; drawing level " +
                  std::to_string(level) + "'s");
        return false;
    }
    std::unordered_set<const Quest*> added;
    for (const SaveableQuestData& record : saved.questData) {
        Quest* quest = GetQuest(record.uuid);  // logs an id no longer authored; the entry is dropped
        if (quest == nullptr) continue;
        if (!added.insert(quest).second) {
            Log::Warning("Saved quest " + record.uuid + " appears twice; keeping the first");
            continue;
        }
        int32_t count = record.triggerCount;
        if (count < 0) {
            Log::Warning("Saved count " + std::to_string(count) + " of quest " + record.uuid + " is below 0; using 0");
            count = 0;
        }
        AddQuestsToCurrent(*quest, count);
    }
    // When no saved id is known any more, the caller draws a new set. A set that lost only some
    // quests is kept short and not topped up.
    if (currentQuests.empty()) return false;
    setLevel = level;
    completedLevel = 0;
    return true;
}

void QuestSystem::DrawSet(int32_t level) {
    completedLevel = 0;
    setLevel = level;
    if (level < 1 || static_cast<size_t>(level) > questsPerLevel.size()) {
        Log::Error("No quests are authored for level " + std::to_string(level));
        return;
    }
    const QuestsPerLevel& entry = questsPerLevel[static_cast<size_t>(level - 1)];
    int32_t i = 0;
    // Fixed quests are added even beyond numQuests: three fixed with numQuests 1 leave i at 3, and
    // the loop below never runs.
    for (Quest* quest : entry.specificQuests) {
        AddQuestsToCurrent(*quest, 0);
        ++i;
    }
    std::vector<Quest*> candidates;
    while (i < entry.numQuests) {
        Log::Info("picking random quests");
        // Rebuilt for each pick, so nothing is drawn twice. With a pool of five, one of them
        // already fixed, the first pick has 4 candidates and the second 3.
        candidates.clear();
        for (Quest* quest : randomQuests) {
            const bool current = std::any_of(currentQuests.begin(), currentQuests.end(),
                                             [quest](const auto& p) { return p->quest == quest; });
            if (!current) candidates.push_back(quest);
        }
        if (candidates.empty()) {
            Log::Error("Too few random quests for level " + std::to_string(level));
            break;
        }
        // The upper bound has to be exclusive: 4 candidates have the indexes 0 to 3.
        const int pick = Platform::GameRandom().Range(0, static_cast<int>(candidates.size()));
        AddQuestsToCurrent(*candidates[static_cast<size_t>(pick)], 0);
        ++i;
    }
    // Saved at once, so a restart before the first trigger brings back this set instead of drawing
    // another.
    SaveProgress();
}

void QuestSystem::AddQuestsToCurrent(Quest& q, int32_t triggerCount) {
    auto entry = std::make_unique<QuestProgress>(q, triggerCount);
    // The handlers hold the entry's address rather than its index. Moving the unique_ptr into the
    // list doesn't change that address.
    QuestProgress* progress = entry.get();
    EntryLinks link;
    link.triggered = q.OnTriggered.Subscribe([this, progress] {
        // Above zero while a trigger is handled, nested ones included, which makes FreeReleased()
        // wait.
        ++triggerDepth;
        progress->TriggerProgress();
        --triggerDepth;
    });
    link.completed = progress->OnQuestComplete.Subscribe([this] { HandleQuestComplete(); });
    link.updated = progress->OnTriggerUpdated.Subscribe([this] { SaveProgress(); });
    currentQuests.push_back(std::move(entry));
    links.push_back(std::move(link));
}

// A newly loaded or drawn set has no sources running, so this has to be called again after each
// change of set.
void QuestSystem::EnableQuestListeners() {
    for (const auto& entry : currentQuests) entry->quest->SubscribeToTriggerEvent();
}

// True for an empty list, so callers check for that case first.
bool QuestSystem::AllCurrentComplete() const {
    return std::all_of(currentQuests.begin(), currentQuests.end(), [](const auto& p) { return p->IsComplete(); });
}

float QuestSystem::GetCurrentPercentQuestsComplete() const {
    if (currentQuests.empty()) return 0.0f;
    const auto done =
        std::count_if(currentQuests.begin(), currentQuests.end(), [](const auto& p) { return p->IsComplete(); });
    return static_cast<float>(done) / static_cast<float>(currentQuests.size());
}

int32_t QuestSystem::NumCurrentQuests() const {
    return static_cast<int32_t>(currentQuests.size());
}

bool QuestSystem::PromotionAvailable() const {
    const PlayerStats* stats = PlayerStats::Find();
    if (stats == nullptr) return false;
    const int32_t level = stats->CurrentLevel();
    if (level >= PlayerStats::MAX_LEVEL) return false;
    // A finished set has left the list, so completedLevel answers for it. After finishing level 1
    // it is 1: true at level 1, false once the player is at level 2.
    if (currentQuests.empty()) return completedLevel == level;
    return setLevel == level && AllCurrentComplete();
}

void QuestSystem::SaveProgress() const {
    SaveableQuestDataInfo saved;
    saved.level = setLevel;
    for (const auto& entry : currentQuests) saved.questData.push_back({entry->quest->uuid, entry->triggerCount});
    PlayerStats::Instance().SaveQuestProgress(saved);
}

void QuestSystem::HandleQuestComplete() {
    // Reported before the set is let go, while the share still counts it: the last quest gives
    // 1.0, and afterwards it would be 0.
    OnQuestComplete(GetCurrentPercentQuestsComplete());
    if (currentQuests.empty() || !AllCurrentComplete()) return;
    // Let go in memory only: the saved progress keeps the finished set, so until a new set is drawn the
    // next call reads it back and the bar still offers the promotion.
    completedLevel = setLevel;
    ReleaseCurrent();
    hasLoaded = false;
}

void QuestSystem::ReleaseCurrent() {
    for (auto& entry : currentQuests) entry->quest->UnsubscribeToTriggerEvent();
    links.clear();
    for (auto& entry : currentQuests) released.push_back(std::move(entry));
    currentQuests.clear();
}

void QuestSystem::FreeReleased() {
    if (triggerDepth == 0) released.clear();
}

}  // namespace Velmora
