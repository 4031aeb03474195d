#pragma once
// The controller of the chores mode, the game mode of the groups with choresMode. The day runs from
// one big button: start the day (the wake-up minigame), play the next planned work minigame, go to
// bed. A tapped need plays a chore that restores it; work is refused while a need is low; a button
// opens the furniture shop. In the morning and the evening the player's character lies asleep in bed.
// It launches its minigames itself and never changes the game manager's state. It also fronts the
// loading and error screens of the rewarded-ad flows.
#include <optional>
#include <string>

#include "data/minigame_definition.h"
#include "data/need_resource_data.h"
#include "figure/character_customization.h"
#include "minigames/framework/minigame.h"
#include "needs/day_system.h"
#include "platform/events/event.h"
#include "platform/events/static_event.h"
#include "platform/math/color.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "ui/furniture_menu.h"
#include "ui/needs_ui_handler.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Platform

namespace Velmora {

class CameraSystem;

// A minigame's result was dismissed (its definition, which outlives the destroyed copy), or the day
// ended (null).
using ChoresModeEvent = Platform::StaticEvent<const MinigameDefinition*>;
// The day button was pressed while a need is low; carries one of the low needs.
using LowNeedEvent = Platform::StaticEvent<const NeedResourceData&>;

// The mode's parts, built by content/chores_mode_view.h.
struct ChoresModeView {
    Platform::Ref<Platform::Button> startButton;
    Platform::Ref<Platform::Button> furnitureUIButton;
    Platform::Ref<Platform::Button> closeFurnitureMenuButton;
    Platform::Ref<Platform::Text> startButtonText;
    Platform::Ref<Platform::GameObject> furnitureMenuObject;
    // The group of mode buttons.
    Platform::Ref<Platform::GameObject> buttonsObject;
    Platform::Ref<Platform::GameObject> checklistObject;
    Platform::Ref<NeedsUIHandler> needUI;
    Platform::Ref<FurnitureMenu> furnitureMenu;
    // The camera's viewpoint of the bed.
    Platform::Ref<Platform::Transform> camSleep;
    // Where the sleeping character lies.
    Platform::Ref<Platform::Transform> sleepTransform;
    // Black over the whole screen, faded in as the character falls asleep.
    Platform::Ref<Platform::Image> sleepFade;
    Platform::Ref<Platform::Image> startButtonImage;
    // Shown on the furniture button while something can be bought.
    Platform::Ref<Platform::Image> furnitureBadge;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("startButton", startButton);
        c.Part("furnitureUIButton", furnitureUIButton);
        c.Part("closeFurnitureMenuButton", closeFurnitureMenuButton);
        c.Part("startButtonText", startButtonText);
        c.Part("furnitureMenuObject", furnitureMenuObject);
        c.Part("buttonsObject", buttonsObject);
        c.Part("checklistObject", checklistObject);
        c.Part("needUI", needUI);
        c.Part("furnitureMenu", furnitureMenu);
        c.Part("camSleep", camSleep);
        c.Part("sleepTransform", sleepTransform);
        c.Part("sleepFade", sleepFade);
        c.Part("startButtonImage", startButtonImage);
        c.Part("furnitureBadge", furnitureBadge);
    }
};

class ChoresMode : public Platform::Component, public Platform::SingleInstance<ChoresMode> {
public:
    static constexpr const char* START_DAY_TEXT = "Start Day ";
    static constexpr const char* END_DAY_TEXT = "Go To Bed";
    static constexpr const char* SLEEP_ANIM_NAME = "Laying Sleeping";
    static constexpr float CAMERA_FOV = 60.0f;
    // The day button while work is refused.
    static constexpr float BLOCKED_SCALE = 0.95f;
    static constexpr Platform::Color BLOCKED_COLOR{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr float TASK_COMPLETE_DELAY = 0.1f;
    static constexpr float FADE_SECONDS = 1.0f;
    static constexpr float ASLEEP_SECONDS = 0.5f;

    static ChoresModeEvent OnTaskComplete;
    static LowNeedEvent OnWorkAttempted;

    // False, with an error per missing part, unless every part is present.
    bool Bind(const ChoresModeView& parts);
    const ChoresModeView& View() const { return view; }

    bool playingGoToBedMinigame = false;
    // The day button's own colour, taken when the mode is enabled.
    Platform::Color startButtonColor = Platform::Color::White();
    bool canDoWork = true;
    // The spawned copy of the running minigame.
    Platform::Ref<Minigame> activeMinigame;

    // The day button's label for a phase and the day the player sees (the counter + 1); the middle
    // of the day names the next planned work minigame.
    static std::string DayButtonLabel(DayPhase phase, int32_t day, const std::string& nextWork);

    void ShowLoadingScreen();
    void HideLoadingScreen();
    // Sends "ShowedErrorScreen" and shows the failed-ad screen.
    void ShowErrorScreen();
    // A live copy is running (logged when so).
    bool InMinigame() const;
    // The sleeping copy of the player's character; none until the mode starts.
    CharacterCustomization* player() const { return _player.Get(); }
    // Spawns, initialises and, a frame later, begins the template, with the camera on its viewpoint.
    // Nothing to launch (null, or a template without a minigame) brings the mode's screen back.
    void GoToMinigame(const MinigameTemplate* m);

    // What a press of the day button does; the button calls it.
    void HandleStartButton();
    // What a tapped need does; the needs panel's event calls it.
    void HandleNeedTapped(const NeedResourceData& need);
    void OpenFurnitureMenu();
    void CloseFurnitureMenu();
    // The low-need gate on the day button.
    void CheckLowNeed();
    bool FallingAsleep() const { return fallingAsleep; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void HandleWinScreenDismissed(Minigame* minigame);
    void HandleMinigameComplete(bool overrideUI);
    void SetLabel(DayPhase phase);
    void ShowModeScreen();
    void HideModeScreen();
    void ShowSleepingCharacter();
    void SetSleeperShown(bool shown);
    void MakeSleepingCopy();
    void UpdateBadge();
    void CameraToBed(bool glide);
    void DestroyActiveMinigame();
    void LaunchOrRecover(const MinigameTemplate* m, const char* what);
    Platform::Routine BeginNextFrame(Platform::Ref<Minigame> copy);
    Platform::Routine RaiseTaskCompleteLater(MinigameDefinition played);
    Platform::Routine FallAsleep(bool destroyMinigame);
    CameraSystem* Camera() const;

    ChoresModeView view;
    bool bound = false;
    bool subscribed = false;
    bool fallingAsleep = false;
    Platform::Ref<CharacterCustomization> _player;
    Platform::Subscription winScreenDismissed;
    Platform::Subscription needTapped;
    Platform::Subscription levelUp;
    Platform::Subscription moneyEarned;
    Platform::Subscription moneySpent;
    Platform::Subscription minigameCompletion;
    Platform::Subscription startClicked;
    Platform::Subscription furnitureClicked;
    Platform::Subscription closeFurnitureClicked;
};

}  // namespace Velmora
