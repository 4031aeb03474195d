/*
 * Builds the entries for the current job's tasks and switches the panel between the work tab and
 * the furniture tab. The questSystem flag selects one of two list parents, containers and heights,
 * so code that needs the active one goes through WorkListParent, WorkTaskContainer and WorkHeight.
 * A level-up throws the list away and builds it again. A tab switch swaps the content at once and
 * leaves the tint and the height to Update. Bind must come before Start, or the list is not built.
 */
#include "ui/ui_tab_handler.h"

#include <algorithm>

#include "core/game_manager.h"
#include "minigames/framework/camera_system.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "data/economy_data.h"
#include "ui/furniture_menu.h"
#include "ui/tab_button.h"
#include "ui/task_element_ui.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

IdleUIEvent UITabHandler::OnFurnitureMenuOpened;
IdleUIEvent UITabHandler::OnWorkTaskMenuOpened;

namespace {

bool PlaysWithQuests() {
    return ABManager::Instance().CurrentABVars().questSystem;
}

}  // namespace

bool UITabHandler::Bind(const UITabHandlerView& parts) {
    return BindView("UITabHandler", parts, view, bound);
}

float UITabHandler::WorkHeight() {
    return PlaysWithQuests() ? WORK_HEIGHT_WITH_PRODUCTIVITY : WORK_HEIGHT;
}

// Dereferences the view, as WorkTaskContainer does, so callers make sure the panel is bound first.
Platform::Transform& UITabHandler::WorkListParent() const {
    return PlaysWithQuests() ? *view.workListParentWithProductivity : *view.workListParent;
}

Platform::GameObject& UITabHandler::WorkTaskContainer() const {
    return PlaysWithQuests() ? *view.workTaskContainerWithProductivity : *view.workTaskContainer;
}

void UITabHandler::OnEnable() {
    canvas = GetComponent<Platform::Canvas>();
    gameStateChanged =
        GameManager::OnGameStateChanged.Subscribe([this](GameState state) { HandleGameStateChanged(state); });
    levelUp = PlayerStats::OnLevelUp.Subscribe([this](int32_t v, int32_t t) { HandleLevelUp(v, t); });
}

void UITabHandler::OnDisable() {
    gameStateChanged.Reset();
    levelUp.Reset();
}

void UITabHandler::Start() {
    if (ABManager::Instance().CurrentABVars().choresMode) {
        // The chores mode has its own buttons.
        gameObject().SetActive(false);
        return;
    }
    if (!bound) {
        Platform::Log::Error("UITabHandler has no view; the work task list is not built");
        return;
    }
    gameObject().SetActive(true);
    // Both variants are hidden before the group's own is shown, so only one is visible however the
    // view was built.
    view.workTaskContainer->SetActive(false);
    view.workTaskContainerWithProductivity->SetActive(false);
    WorkTaskContainer().SetActive(true);
    UpdateTasks();
    view.workTaskTab->Init([this] { EnableWorkTaskTab(); }, false);
    view.furnitureTab->Init([this] { EnableFurnitureTab(); }, true);
    view.furnitureContainer->SetActive(false);
    furnitureSelected = false;
    // The opening state is set directly instead of through EnableWorkTaskTab: the height is right
    // from the start, with no spring, no camera move and no menu event.
    SetHeight(WorkHeight());
}

// Only adds entries. A caller that already has a list must run DestroyEntries first, as
// HandleLevelUp does, or the tasks appear twice.
void UITabHandler::UpdateTasks() {
    if (!bound) return;
    if (workEntryPrefab == nullptr) {
        Platform::Log::Error("UITabHandler has no entry template; the work task list is empty");
        return;
    }
    // Each entry keeps a pointer to its element of this vector, so it must stay a reference to
    // lasting storage; a local copy would leave the entries pointing at freed memory.
    const std::vector<WorkTask>& tasks = GameData().economy.CurrentJobTasks(PlayerStats::Instance().CurrentLevel());
    Platform::Transform& parent = WorkListParent();
    bool first = true;
    for (const WorkTask& task : tasks) {
        Platform::GameObject& entry = workEntryPrefab->Spawn(&parent);
        // Named by its task, so tests and tools find a task's entry by path.
        entry.SetName(task.uuid);
        TaskElementUI* element = entry.GetComponentInChildren<TaskElementUI>(true);
        if (element == nullptr) {
            Platform::Log::Error("Work entry template " + workEntryPrefab->Name() + " has no TaskElementUI");
            continue;
        }
        element->Init(task);
        // A free first task unlocks by itself, so a new job never starts with nothing to do.
        if (first) element->HandleUnlock();
        first = false;
    }
}

void UITabHandler::DestroyEntries() {
    Platform::Transform& parent = WorkListParent();
    // Walks backwards so the remaining indexes hold even if a child leaves the parent during the
    // loop.
    for (int i = parent.ChildCount() - 1; i >= 0; --i) {
        Platform::GameObject& entry = parent.GetChild(i)->gameObject();
        // Hidden at once so the list never lays out the old job's entries beside the new ones.
        entry.SetActive(false);
        Platform::Destroy(entry);
    }
}

void UITabHandler::GetEntries(std::vector<TaskElementUI*>& out) const {
    out.clear();
    if (!bound) return;
    Platform::Transform& parent = WorkListParent();
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Platform::GameObject& entry = parent.GetChild(i)->gameObject();
        // Destroyed entries can still be children for a while. With 3 old ones pending and 4 new
        // ones spawned, the parent has 7 children and this returns 4.
        if (entry.IsDestroyPending()) continue;
        if (TaskElementUI* element = entry.GetComponentInChildren<TaskElementUI>(true)) out.push_back(element);
    }
}

// Rebuilds on every level-up, even if the job is unchanged, so each entry is set up afresh for the
// new level.
void UITabHandler::HandleLevelUp(int32_t, int32_t) {
    if (!bound) return;
    DestroyEntries();
    UpdateTasks();
}

void UITabHandler::HandleGameStateChanged(GameState state) {
    if (state != GameState::IdleTask) {
        // Only the canvas is switched off. The object stays active, so the subscription that
        // brings the panel back is kept.
        if (canvas != nullptr) canvas->SetEnabled(false);
        return;
    }
    if (canvas != nullptr) canvas->SetEnabled(true);
    EnableWorkTaskTab();
}

void UITabHandler::EnableWorkTaskTab() {
    if (!bound) return;
    // Remembered before the flag is cleared below, so the shop is told to hide only when it was
    // really open.
    const bool leavingShop = furnitureSelected;
    view.furnitureTab->DisableOutline();
    view.furnitureTab->transform().SetParent(view.bgTabParent.Get(), false);
    view.workTaskTab->transform().SetParent(view.selectedTabParent.Get(), false);
    // Selected from code as well as by a click (the return from a minigame): exactly one tab is
    // selected, and it is the one that cannot be clicked.
    view.workTaskTab->ShowSelected();
    // The height the group's work tab is built with: a questSystem panel keeps its room for the
    // productivity bar after a minigame or a visit to the shop.
    StartSwitch(view.workTaskTab->defaultColor, WorkHeight());
    WorkTaskContainer().SetActive(true);
    view.furnitureContainer->SetActive(false);
    furnitureSelected = false;
    if (leavingShop) {
        if (FurnitureMenu* menu = furnitureMenu.Get()) menu->HideMenu();
    }
    // The camera glides back only if the manager, its camera system and an idle viewpoint all
    // exist; without them the tab still opens.
    if (GameManager* manager = GameManager::Find()) {
        CameraSystem* camera = manager->CamSystem();
        if (camera != nullptr && camera->idleViewpoint != nullptr) {
            camera->LerpToPosition(*camera->idleViewpoint, CameraSystem::DEFAULT_FOV);
        }
    }
    // Raised last, so listeners already find the work tab selected.
    OnWorkTaskMenuOpened();
}

void UITabHandler::EnableFurnitureTab() {
    if (!bound) return;
    // No camera code follows, unlike in the work tab, because showing the menu moves the camera
    // itself.
    if (FurnitureMenu* menu = furnitureMenu.Get()) menu->ShowMenu();
    view.workTaskTab->DisableOutline();
    view.workTaskTab->transform().SetParent(view.bgTabParent.Get(), false);
    view.furnitureTab->transform().SetParent(view.selectedTabParent.Get(), false);
    view.furnitureTab->ShowSelected();
    StartSwitch(view.furnitureTab->defaultColor, FURNITURE_HEIGHT);
    WorkTaskContainer().SetActive(false);
    view.furnitureContainer->SetActive(true);
    furnitureSelected = true;
    OnFurnitureMenuOpened();
}

void UITabHandler::SetHeight(float height) {
    Platform::RectTransform& rect = *view.container;
    const Platform::Vector2 size = rect.SizeDelta();
    // Keeps the width and skips the write when the height is already exact.
    if (size.y != height) rect.SetSizeDelta(Platform::Vector2(size.x, height));
}

void UITabHandler::StartSwitch(Platform::Color target, float height) {
    view.bg->SetColor(Platform::Color::White());
    switching = true;
    switchTimer = 0.0f;
    // Starts from the height the panel has now, so a switch made in the middle of a spring goes on
    // from there without a jump.
    switchFrom = view.container->SizeDelta().y;
    switchTo = height;
    switchColor = target;
}

void UITabHandler::Update() {
    if (switching) StepSwitch();
}

void UITabHandler::StepSwitch() {
    switchTimer += Platform::Time::DeltaTime() / SWITCH_SECONDS;
    const float t = std::clamp(switchTimer, 0.0f, 1.0f);
    view.bg->SetColor(Platform::Color::Lerp(Platform::Color::White(), switchColor, t));
    // The easing gets the unclamped timer and may overshoot: from 340 to 640, an eased value of
    // 1.1 gives 670. When both heights are equal the panel stays still and only the tint plays.
    SetHeight(switchFrom + (switchTo - switchFrom) * Easing::Elastic::Out(switchTimer));
    if (switchTimer >= 1.0f) {
        // The timer rarely lands on 1 exactly, so the final height is set outright.
        SetHeight(switchTo);
        switching = false;
    }
}

}  // namespace Velmora
