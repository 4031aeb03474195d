#include "ui/checklist_ui.h"

#include <string>

#include "minigames/framework/minigame.h"
#include "needs/day_system.h"
#include "platform/scene/game_object.h"
#include "ui/chores_mode.h"
#include "progression/ab_manager.h"
#include "ui/checklist_entry_ui.h"
#include "util/view_check.h"

namespace Velmora {

namespace {

const std::string& TaskName(DaySystem& days, int32_t index) {
    // Static because a reference to it is returned, which must outlive the call.
    static const std::string none;
    const MinigameTemplate* task = days.GetWorkTask(index);
    return task != nullptr ? task->GetData().minigameName : none;
}

}  // namespace

bool ChecklistUI::Bind(const ChecklistUIView& parts) { return BindView("ChecklistUI", parts, view, bound); }

void ChecklistUI::Start() {
    if (!ABManager::Instance().CurrentABVars().choresMode) {
        gameObject().SetActive(false);
        return;
    }
    // Subscribed before the check below, so an unbound list still receives events;
    // HandleTaskComplete ignores them while entries is empty.
    subscribedToEvent = true;
    taskComplete = ChoresMode::OnTaskComplete.Subscribe(
        [this](const MinigameDefinition* played) { HandleTaskComplete(played); });
    if (!bound || entryPrefab == nullptr) return;
    DaySystem& days = DaySystem::Instance();
    entries.clear();
    AddEntry(BEGIN_DAY, true);
    for (int32_t i = 0; i < days.numWorkTasksPerDay; ++i) AddEntry(TaskName(days, i), false);
    AddEntry(GO_TO_BED, false);

    if (!days.DataLoaded()) days.LoadData();
    if (days.CurrentPhase() == DayPhase::Start) return;
    // A day already under way: the lines up to the tasks started are done, the next one is current.
    const int32_t last = std::min(days.NumWorkTasksCompleted(), static_cast<int32_t>(entries.size()) - 1);
    for (int32_t i = 0; i <= last; ++i) entries[static_cast<size_t>(i)]->CompleteTask();
    curEntry = last;
    if (last + 1 < static_cast<int32_t>(entries.size())) entries[static_cast<size_t>(last + 1)]->SetActiveTask();
}

// Lines must be added in display order, because the other methods find them by index.
void ChecklistUI::AddEntry(const std::string& title, bool active) {
    Platform::GameObject& copy = entryPrefab->Spawn(view.checklistContainer.Get());
    ChecklistEntryUI* entry = copy.GetComponent<ChecklistEntryUI>();
    if (entry == nullptr) return;
    entry->Init(title);
    if (active) entry->SetActiveTask();
    entries.emplace_back(entry);
}

void ChecklistUI::ResetEntries() {
    DaySystem& days = DaySystem::Instance();
    const auto count = static_cast<int32_t>(entries.size());
    for (int32_t i = 0; i < count; ++i) {
        ChecklistEntryUI& entry = *entries[static_cast<size_t>(i)];
        if (i == 0) {
            entry.ResetEntry(BEGIN_DAY);
        } else if (i == count - 1) {
            entry.ResetEntry(GO_TO_BED);
        } else {
            entry.ResetEntry(TaskName(days, i - 1));
        }
    }
    curEntry = 0;
    if (!entries.empty()) entries.front()->SetActiveTask();
}

// The subscribed lambda holds this, so the subscription must not outlive the component.
void ChecklistUI::OnDestroy() { taskComplete.Reset(); }

void ChecklistUI::HandleTaskComplete(const MinigameDefinition* minigame) {
    if (!subscribedToEvent || entries.empty()) return;
    DaySystem& days = DaySystem::Instance();
    // Comes before the null test, since a closed day is reported with null and must still reset
    // the list.
    if (days.CurrentPhase() == DayPhase::NewDay) {
        ResetEntries();
        return;
    }
    // Need minigames are not on the list, so playing one moves nothing.
    if (minigame == nullptr || days.IsNeedMinigame(*minigame)) return;
    curEntry = days.NumWorkTasksCompleted();
    if (curEntry < 0 || curEntry >= static_cast<int32_t>(entries.size())) return;
    entries[static_cast<size_t>(curEntry)]->CompleteTask();
    if (curEntry + 1 < static_cast<int32_t>(entries.size())) entries[static_cast<size_t>(curEntry + 1)]->SetActiveTask();
}

}  // namespace Velmora
