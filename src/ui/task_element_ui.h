#pragma once
// One work task on the idle screen's task list: its name, level, pay per tick, tick time and the
// progress of the current tick, with a button that unlocks the task for money or upgrades it (held,
// it keeps upgrading while the money lasts). A task of a higher level waits under a lock cover.
#include <functional>
#include <string>

#include "data/need_resource_data.h"
#include "data/work_task.h"
#include "platform/events/event.h"
#include "platform/events/static_event.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Velmora {

class CustomButtonBehaviour;
class MoneyCostUIElement;

using TaskElementEvent = Platform::StaticEvent<const NeedResourceData&>;

// An entry's parts, built by content/task_list_view.h.
struct TaskElementUIView {
    Platform::Ref<Platform::Text> taskNameText;
    Platform::Ref<Platform::Text> taskLevelText;
    Platform::Ref<Platform::Text> moneyText;
    Platform::Ref<Platform::Text> timeText;
    Platform::Ref<Platform::Text> buttonSubtext;
    Platform::Ref<Platform::Text> unlockLevelText;
    Platform::Ref<Platform::Image> progressFill;
    Platform::Ref<Platform::Image> upgradeFill;
    // The need's round badge and the glyph on it.
    Platform::Ref<Platform::Image> needIcon;
    Platform::Ref<Platform::Text> needIconGlyph;
    Platform::Ref<Platform::Image> bg;
    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::GameObject> disabledCover;
    Platform::Ref<Platform::GameObject> levelLockCover;
    Platform::Ref<MoneyCostUIElement> costUIElement;
    Platform::Ref<CustomButtonBehaviour> upgradeButton;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("taskNameText", taskNameText);
        c.Part("taskLevelText", taskLevelText);
        c.Part("moneyText", moneyText);
        c.Part("timeText", timeText);
        c.Part("buttonSubtext", buttonSubtext);
        c.Part("unlockLevelText", unlockLevelText);
        c.Part("progressFill", progressFill);
        c.Part("upgradeFill", upgradeFill);
        c.Part("needIcon", needIcon);
        c.Part("needIconGlyph", needIconGlyph);
        c.Part("bg", bg);
        c.Part("button", button);
        c.Part("disabledCover", disabledCover);
        c.Part("levelLockCover", levelLockCover);
        c.Part("costUIElement", costUIElement);
        c.Part("upgradeButton", upgradeButton);
    }
};

class TaskElementUI : public Platform::Component {
public:
    static constexpr const char* TEMPLATE_NAME = "TaskElementUI";
    static constexpr float ANIMATION_SECONDS = 0.5f;

    // Work is blocked by this low need; the need icons show why.
    static TaskElementEvent OnTaskUpgradeAttempted;

    // The tick time as the entry shows it: "45 seconds", "1m 30s", "1h 2m 5s"; 0 and 1 second take
    // the singular.
    static std::string TickTimeText(float tickRate);

    bool Bind(const TaskElementUIView& parts);
    const TaskElementUIView& View() const { return view; }

    // The colour of a need's badge; the view gives the palette's.
    std::function<Platform::Color(const NeedResourceData&)> colorForNeed;

    bool subscribedToLevelUp = false;
    bool isUnlocked = false;
    const WorkTask* task = nullptr;

    // The task must outlive the entry (the economy's job list does).
    void Init(const WorkTask& task);
    void HandleUnlock();
    void HandleUpgrade();
    void HandleUpgradeHeld();
    void HandleLevelUp(int32_t value, int32_t total);
    // Raises OnTaskUpgradeAttempted with one low need, flashes the entry and answers true; false when
    // no need is low.
    bool CheckLowNeed();

    bool Animating() const { return upgradeAnimating || lowNeedAnimating; }

protected:
    void OnDestroy() override;
    void Update() override;

private:
    enum class ButtonAction { None, Unlock, Upgrade };

    void ShowUnlocked(int32_t level);
    void SetButtonAction(ButtonAction action);
    void HandleClick();
    void StopAnimations();
    void StepUpgradeAnimation();
    void StepLowNeedAnimation();

    TaskElementUIView view;
    bool bound = false;
    ButtonAction buttonAction = ButtonAction::None;
    Platform::Subscription buttonClick;
    Platform::Subscription buttonHeld;
    Platform::Subscription levelUp;
    bool upgradeAnimating = false;
    float upgradeTimer = 0.0f;
    bool lowNeedAnimating = false;
    float lowNeedTimer = 0.0f;
};

}  // namespace Velmora
