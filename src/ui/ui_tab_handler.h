#pragma once
// The idle screen's bottom panel: a tab of work tasks (one entry per task of the current job, rebuilt
// at every promotion) and a tab of furniture. Switching tabs tints the panel with the tab's colour,
// springs the panel to the tab's height and glides the camera; a minigame hides the whole panel, and
// coming back always opens the work tab.
#include <memory>
#include <vector>

#include "core/game_state.h"
#include "platform/events/event.h"
#include "platform/events/static_event.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/object_template.h"
#include "platform/scene/ref.h"

namespace Platform {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace Platform

namespace Velmora {

class FurnitureMenu;
class TabButton;
class TaskElementUI;

using IdleUIEvent = Platform::StaticEvent<>;

// The panel's parts, built by content/task_list_view.h.
struct UITabHandlerView {
    Platform::Ref<Platform::Transform> workListParent;
    Platform::Ref<Platform::Transform> workListParentWithProductivity;
    Platform::Ref<Platform::GameObject> workTaskContainer;
    Platform::Ref<Platform::GameObject> workTaskContainerWithProductivity;
    Platform::Ref<Platform::GameObject> furnitureContainer;
    Platform::Ref<TabButton> workTaskTab;
    Platform::Ref<TabButton> furnitureTab;
    Platform::Ref<Platform::Image> bg;
    Platform::Ref<Platform::Transform> selectedTabParent;
    Platform::Ref<Platform::Transform> bgTabParent;
    Platform::Ref<Platform::RectTransform> container;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("workListParent", workListParent);
        c.Part("workListParentWithProductivity", workListParentWithProductivity);
        c.Part("workTaskContainer", workTaskContainer);
        c.Part("workTaskContainerWithProductivity", workTaskContainerWithProductivity);
        c.Part("furnitureContainer", furnitureContainer);
        c.Part("workTaskTab", workTaskTab);
        c.Part("furnitureTab", furnitureTab);
        c.Part("bg", bg);
        c.Part("selectedTabParent", selectedTabParent);
        c.Part("bgTabParent", bgTabParent);
        c.Part("container", container);
    }
};

class UITabHandler : public Platform::Component {
public:
    static constexpr float WORK_HEIGHT = 340.0f;
    static constexpr float WORK_HEIGHT_WITH_PRODUCTIVITY = 400.0f;
    static constexpr float FURNITURE_HEIGHT = 640.0f;
    static constexpr float SWITCH_SECONDS = 0.5f;

    static IdleUIEvent OnFurnitureMenuOpened;
    static IdleUIEvent OnWorkTaskMenuOpened;

    bool Bind(const UITabHandlerView& parts);
    const UITabHandlerView& View() const { return view; }

    // One TaskElementUI.
    std::shared_ptr<const Platform::ObjectTemplate> workEntryPrefab;
    // The shop in the furniture tab: shown (which also moves the camera to its zone) as the tab
    // opens, and told when the work tab takes over again.
    Platform::Ref<FurnitureMenu> furnitureMenu;
    // Taken when enabled: the panel's own canvas, off outside the idle state.
    Platform::Ref<Platform::Canvas> canvas;

    // The variants for groups with questSystem, whose work tab makes room for the productivity bar.
    Platform::Transform& WorkListParent() const;
    Platform::GameObject& WorkTaskContainer() const;
    // The work tab's height for the current group: 400 with questSystem, else 340.
    static float WorkHeight();

    void UpdateTasks();
    void HandleLevelUp(int32_t value, int32_t total);
    void HandleGameStateChanged(GameState state);
    void EnableWorkTaskTab();
    void EnableFurnitureTab();

    // The entries of the list, in order (for tests and tools).
    void GetEntries(std::vector<TaskElementUI*>& out) const;
    bool FurnitureTabSelected() const { return furnitureSelected; }
    bool Switching() const { return switching; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void DestroyEntries();
    void StartSwitch(Platform::Color target, float height);
    void StepSwitch();
    void SetHeight(float height);

    UITabHandlerView view;
    bool bound = false;
    bool furnitureSelected = false;
    bool switching = false;
    float switchTimer = 0.0f;
    float switchFrom = 0.0f;
    float switchTo = 0.0f;
    Platform::Color switchColor = Platform::Color::White();
    Platform::Subscription gameStateChanged;
    Platform::Subscription levelUp;
};

}  // namespace Velmora
