/*
 * Fills the quest list with one entry per current quest and shows or hides it with the game's
 * state. Start draws the first set, and each level-up clears the column and draws the next. After
 * each drawing a routine waits a frame before it switches on the quest system's listeners, so the
 * entries exist by then. Groups without quests switch the whole panel off in Start.
 */
#include "ui/quest_ui_container.h"

#include "core/game_manager.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "quests/quest_system.h"
#include "ui/quest_entry_ui.h"
#include "util/view_check.h"

namespace Velmora {

bool QuestUIContainer::Bind(const QuestUIContainerView& parts) {
    return BindView("QuestUIContainer", parts, view, bound);
}

bool QuestUIContainer::ShownForCurrentGroup() {
    const ABVariables flags = ABManager::Instance().CurrentABVars();
    return flags.questSystem && !flags.choresMode;
}

void QuestUIContainer::OnEnable() {
    stateChanged = GameManager::OnGameStateChanged.Subscribe([this](GameState s) { HandleStateChange(s); });
    levelUp = PlayerStats::OnLevelUp.Subscribe([this](int32_t v, int32_t t) { HandleLevelUp(v, t); });
}

void QuestUIContainer::OnDisable() {
    stateChanged.Reset();
    levelUp.Reset();
}

void QuestUIContainer::Start() {
    // Other groups have no quests to show; a level-up there must not draw a set either, so the panel
    // leaves the screen and stops listening.
    if (!ShownForCurrentGroup()) {
        gameObject().SetActive(false);
        return;
    }
    if (!bound) return;
    InitQuestUI();
    enabling = StartRoutine(EnableListenersNextFrame());
}

void QuestUIContainer::InitQuestUI() {
    QuestSystem* quests = QuestSystem::Find();
    if (!bound || quests == nullptr || questPrefab == nullptr) return;
    for (auto& progress : quests->GetCurrentQuests()) {
        Platform::GameObject& copy = questPrefab->Spawn(view.container.Get());
        // Named by its quest, so tests and tools find a quest's entry by path.
        copy.SetName(progress->quest->uuid);
        QuestEntryUI* entry = copy.GetComponent<QuestEntryUI>();
        // An object without the entry component stays in the column but not in entries.
        if (entry == nullptr) continue;
        entry->Init(*progress);
        entries.emplace_back(entry);
    }
}

void QuestUIContainer::ClearEntries() {
    Platform::Transform& column = *view.container;
    // Goes by the column's children and not by entries, so objects that were spawned but never
    // recorded are removed too.
    for (int i = 0; i < column.ChildCount(); ++i) {
        Platform::Transform* child = column.GetChild(i);
        if (child != nullptr && !child->gameObject().IsDestroyPending()) Platform::Destroy(child->gameObject());
    }
    entries.clear();
}

void QuestUIContainer::HandleLevelUp(int32_t, int32_t) {
    if (!bound) return;
    // Has to come before the new set is drawn, as it empties the whole column.
    ClearEntries();
    Platform::Log::Info(LEVEL_UP_LOG);
    InitQuestUI();
    // Drops a wait left from an earlier set, so that quick level-ups end in one enabling.
    StopRoutine(enabling);
    enabling = StartRoutine(EnableListenersNextFrame());
}

Platform::Routine QuestUIContainer::EnableListenersNextFrame() {
    listenersEnabled = false;
    co_await Platform::NextFrame();
    if (QuestSystem* quests = QuestSystem::Find()) quests->EnableQuestListeners();
    listenersEnabled = true;
}

void QuestUIContainer::HandleStateChange(GameState state) {
    if (!bound) return;
    // Every state but ActiveTask shows the list. It is hidden through its group while the object
    // stays active, so entries go on following their quests and are up to date when it returns.
    const bool idle = state != GameState::ActiveTask;
    view.group->alpha = idle ? 1.0f : 0.0f;
    view.group->interactable = idle;
    view.group->blocksRaycasts = idle;
}

}  // namespace Velmora
