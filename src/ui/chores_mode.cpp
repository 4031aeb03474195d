/*
 * Turns presses and taps into minigames and moves the day on as they end. A press or tap asks
 * DaySystem for a template, whose spawned copy is kept in activeMinigame; its completion goes to
 * MinigameHost, and the copy stays alive until the win screen is dismissed. The dismissal updates
 * the day's phase, and the label, camera and sleeping figure are then set from that phase. Bedtime
 * ends in the FallAsleep routine instead, which closes the day, fades to black and starts the next
 * morning. While activeMinigame is set or fallingAsleep is true, the day button and the needs do
 * nothing.
 */
#include "ui/chores_mode.h"

#include <algorithm>

#include "core/game_manager.h"
#include "figure/character_customization.h"
#include "figure/character_figures.h"
#include "furniture/sleep_surface.h"
#include "minigames/framework/camera_system.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_timer.h"
#include "minigames/framework/win_lose_ui.h"
#include "needs/day_system.h"
#include "needs/needs_manager.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "services/ad_overlay.h"
#include "ui/furniture_menu.h"
#include "ui/needs_ui_handler.h"
#include "util/view_check.h"

namespace Velmora {

ChoresModeEvent ChoresMode::OnTaskComplete;
LowNeedEvent ChoresMode::OnWorkAttempted;

namespace {

// Asks the manager at each call and returns a copy, so a caller sees the flags as they are at that
// moment.
ABVariables Flags() { return ABManager::Instance().CurrentABVars(); }

// Copies every choice of the player's look onto the sleeping figure, so the one in bed is the one at
// the desk.
void CopyLook(const CharacterCustomization& from, CharacterCustomization& to) {
    to.SetSkin(from.ActiveSkinIndex());
    to.SetHead(from.ActiveHeadIndex());
    to.SetHairstyle(from.ActiveHairstyleIndex());
    // A look without a hair material leaves the sleeping figure with the one it already has.
    if (from.HairMaterial() != nullptr) to.SetHairMaterial(from.HairMaterial());
    to.SetHat(from.ActiveHatIndex());
    to.SetShirt(from.ActiveShirtIndex());
    to.SetPants(from.ActivePantsIndex());
    to.SetShoes(from.ActiveShoesIndex());
}

}  // namespace

// The outcome is kept in bound, which Start, CheckLowNeed and UpdateBadge test before they touch
// the view.
bool ChoresMode::Bind(const ChoresModeView& parts) { return BindView("ChoresMode", parts, view, bound); }

// Day 3 in the middle with "Filing" next reads "Day 3" at half size above "Filing"; the start of
// day 1 reads "Start Day 1". End and NewDay leave the switch and share the bed label. The day is
// printed as given, so the caller adds the 1.
std::string ChoresMode::DayButtonLabel(DayPhase phase, int32_t day, const std::string& nextWork) {
    const std::string number = std::to_string(day);
    switch (phase) {
        case DayPhase::Start: return START_DAY_TEXT + number;
        case DayPhase::Middle: return "<size=50%>Day " + number + "</size>\n" + nextWork;
        case DayPhase::End:
        case DayPhase::NewDay: break;
    }
    return "<size=50%>End of Day " + number + "</size>\n" + END_DAY_TEXT;
}

void ChoresMode::OnEnable() {
    // A second controller removes its own object.
    if (!ClaimInstance()) return;
    // Leaves before anything is subscribed. Start() sees subscribed still false and does nothing
    // either.
    if (!Flags().choresMode) {
        gameObject().SetActive(false);
        return;
    }
    winScreenDismissed = WinLoseUI::OnWinScreenDismissed.Subscribe(
        [this](const Platform::Ref<Minigame>& played) { HandleWinScreenDismissed(played.Get()); });
    needTapped = NeedsUIHandler::OnNeedTapped.Subscribe([this](const NeedResourceData& need) { HandleNeedTapped(need); });
    // What can be bought may change with the level and the money, so these three events recompute
    // the furniture badge.
    levelUp = PlayerStats::OnLevelUp.Subscribe([this](int32_t, int32_t) { UpdateBadge(); });
    moneyEarned = PlayerStats::OnMoneyEarned.Subscribe([this](int32_t, int32_t) { UpdateBadge(); });
    moneySpent = PlayerStats::OnMoneySpent.Subscribe([this](int32_t, int32_t) { UpdateBadge(); });
    subscribed = true;
    if (bound) startButtonColor = view.startButtonImage->GetColor();
}

// These events are static and outlive the component, while their handlers capture this, so they
// must be dropped when it is disabled.
void ChoresMode::OnDisable() {
    winScreenDismissed.Reset();
    needTapped.Reset();
    levelUp.Reset();
    moneyEarned.Reset();
    moneySpent.Reset();
    subscribed = false;
}

// Null when there is no game manager or it has no camera system, so callers test the result and
// carry on without moving the camera.
CameraSystem* ChoresMode::Camera() const {
    GameManager* manager = GameManager::Find();
    return manager != nullptr ? manager->CamSystem() : nullptr;
}

void ChoresMode::Start() {
    if (!subscribed) return;
    if (!bound) {
        Platform::Log::Error("ChoresMode has no view; the chores screen is not built");
        return;
    }
    // This mode launches the chores itself; the panel only reports the tap.
    view.needUI->launchMinigames = false;
    // Removes handlers already on the button, so that one press runs HandleStartButton once.
    view.startButton->onClick.Clear();
    startClicked = view.startButton->onClick.Subscribe([this] { HandleStartButton(); });
    ShowModeScreen();

    DaySystem& days = DaySystem::Instance();
    // The phase read further down comes from this load, so it has to come first.
    days.LoadData();
    // Set just once, if nobody has set it before. It captures a reference to the panel rather than
    // this controller, and gives null when the panel is gone.
    if (!days.singleNeed) {
        days.singleNeed = [panel = view.needUI]() -> const NeedResourceData* {
            const NeedsUIHandler* handler = panel.Get();
            return handler != nullptr ? handler->SingleNeed() : nullptr;
        };
    }
    // Switches off the badge's whole object, while UpdateBadge toggles just the image, so later
    // updates cannot bring it back for these groups.
    if (!Flags().choresImprovements1) view.furnitureBadge->gameObject().SetActive(false);
    // UpdateBadge asks the menu whether anything can be bought, so the menu is initialised before
    // it.
    view.furnitureMenu->Init();
    UpdateBadge();

    // A game closed during the fade to sleep saved the closed day without its morning: the night is
    // over, so the morning begins now rather than offering a bed the day system can no longer give.
    if (days.CurrentPhase() == DayPhase::NewDay) {
        Platform::Log::Info("The last day was closed during the fade to sleep; starting the morning");
        days.StartDay();
    }
    bool sleeping = true;
    switch (days.CurrentPhase()) {
        case DayPhase::Start:
            // The camera is placed at once here, so the screen opens on the bed; a day resumed in
            // the middle glides to the idle viewpoint instead.
            CameraToBed(false);
            SetLabel(DayPhase::Start);
            days.StartDay();
            break;
        case DayPhase::Middle:
            if (CameraSystem* camera = Camera()) {
                if (const Platform::Transform* idle = GameManager::Instance().idleCameraTransform.Get())
                    camera->LerpToPosition(*idle, CAMERA_FOV);
            }
            SetLabel(DayPhase::Middle);
            sleeping = false;
            break;
        case DayPhase::End:
        case DayPhase::NewDay:
            CameraToBed(false);
            SetLabel(DayPhase::End);
            break;
    }
    CheckLowNeed();
    // The figure must exist before it is shown or hidden below; without it both calls would pass
    // over it silently.
    MakeSleepingCopy();
    if (sleeping) {
        ShowSleepingCharacter();
    } else {
        SetSleeperShown(false);
    }

    furnitureClicked = view.furnitureUIButton->onClick.Subscribe([this] { OpenFurnitureMenu(); });
    closeFurnitureClicked = view.closeFurnitureMenuButton->onClick.Subscribe([this] { CloseFurnitureMenu(); });
}

// Builds a second figure with the avatar's body and look and lays it at sleepTransform, taking
// over position, rotation and scale. Without an avatar, or without a look on it, a male figure
// with its default look is used. The figure is kept in MinigameHost::sleepingFigure and its
// customization in _player.
void ChoresMode::MakeSleepingCopy() {
    GameManager& manager = GameManager::Instance();
    const Platform::GameObject* avatar = manager.playerAvatar.Get();
    const CharacterCustomization* look =
        avatar != nullptr ? avatar->GetComponentInChildren<CharacterCustomization>(true) : nullptr;
    Platform::GameObject& copy = BuildCharacterFigure(look != nullptr ? look->Body() : CharacterBody::Male);
    copy.SetName("SleepingPlayer");
    CharacterCustomization* sleeper = copy.GetComponent<CharacterCustomization>();
    if (look != nullptr && sleeper != nullptr) CopyLook(*look, *sleeper);
    const Platform::Transform& bed = *view.sleepTransform;
    copy.transform().SetPosition(bed.Position());
    copy.transform().SetRotation(bed.Rotation());
    copy.transform().SetLocalScale(bed.LocalScale());
    _player = sleeper;
    MinigameHost::sleepingFigure = copy;
}

// Does nothing while no sleeping figure exists.
void ChoresMode::SetSleeperShown(bool shown) {
    if (Platform::GameObject* sleeper = MinigameHost::sleepingFigure.Get()) sleeper->SetActive(shown);
}

void ChoresMode::ShowSleepingCharacter() {
    if (Platform::GameObject* avatar = GameManager::Instance().playerAvatar.Get()) avatar->SetActive(false);
    // On whichever bed the home has now: a bought one stands higher than the first mattress.
    if (Platform::GameObject* sleeper = MinigameHost::sleepingFigure.Get()) {
        // Starts from the marker again at each call, so the height does not add up over repeated
        // calls; x and z stay the marker's.
        Platform::Vector3 at = view.sleepTransform->Position();
        at.y = SleepSurfaceHeight(at.y);
        sleeper->transform().SetPosition(at);
    }
    SetSleeperShown(true);
    if (CharacterCustomization* sleeper = _player.Get()) {
        // Every animator in the list gets the sleeping animation, so the figure's pose does not
        // depend on which of them is in use. Empty references are skipped.
        for (const auto& animator : sleeper->lodAnimators) {
            if (Platform::Animator* a = animator.Get()) a->Play(SLEEP_ANIM_NAME);
        }
    }
}

// The day counter starts at 0, so the first day is shown as 1. The next task is looked up just for
// the middle of the day, and its line stays empty when there is none.
void ChoresMode::SetLabel(DayPhase phase) {
    DaySystem& days = DaySystem::Instance();
    std::string next;
    if (phase == DayPhase::Middle) {
        if (const MinigameTemplate* work = days.GetNextWorkTask()) next = work->GetData().minigameName;
    }
    view.startButtonText->SetText(DayButtonLabel(phase, days.CurrentDay() + 1, next));
}

// The needs panel is handed the idle state directly, as if the game had changed to it;
// HideModeScreen hands it the active one.
void ChoresMode::ShowModeScreen() {
    view.buttonsObject->SetActive(true);
    view.needUI->HandleGameStateChanged(GameState::IdleTask);
    view.checklistObject->SetActive(true);
}

void ChoresMode::HideModeScreen() {
    view.needUI->HandleGameStateChanged(GameState::ActiveTask);
    view.buttonsObject->SetActive(false);
    view.checklistObject->SetActive(false);
}

// Sets canDoWork and the button's look together, so they cannot disagree. It has to run again
// after anything that may change the needs, as it does after a minigame and after the night.
void ChoresMode::CheckLowNeed() {
    if (!bound) return;
    Platform::Transform& button = view.startButton->transform();
    if (DaySystem::Instance().HasLowNeed()) {
        canDoWork = false;
        button.SetLocalScale(Platform::Vector3(BLOCKED_SCALE, BLOCKED_SCALE, BLOCKED_SCALE));
        view.startButtonImage->SetColor(BLOCKED_COLOR);
    } else {
        canDoWork = true;
        button.SetLocalScale(Platform::Vector3::One());
        view.startButtonImage->SetColor(startButtonColor);
    }
}

void ChoresMode::HandleStartButton() {
    // activeMinigame is set as soon as a copy is spawned, so a second press in the frame before it
    // begins is refused too.
    if (fallingAsleep || InMinigame()) return;
    DaySystem& days = DaySystem::Instance();
    if (!canDoWork) {
        // Only a need some chore restores holds the work up, so only such a need is pointed at.
        std::vector<const NeedResourceData*> low;
        for (const NeedResourceData* need : NeedsManager::Instance().GetLowNeeds())
            if (need != nullptr && days.HasChoreFor(*need)) low.push_back(need);
        // With no low need that a chore can restore, there is nothing to point at and the press
        // ends without an event.
        if (!low.empty()) {
            const int pick = Platform::GameRandom().Range(0, static_cast<int>(low.size()));
            OnWorkAttempted(*low[static_cast<size_t>(pick)]);
        }
        return;
    }
    // Does not return: after the morning has started, the same press goes on to the phase check
    // below.
    if (days.CurrentPhase() == DayPhase::NewDay) {
        // Only a closed day whose morning never came gets here; the morning comes now.
        Platform::Log::Warning("Day button pressed before the morning; starting the day");
        days.StartDay();
        SetLabel(DayPhase::Start);
    }
    if (days.CurrentPhase() != DayPhase::End) {
        // The screen is hidden before it is known whether there is anything to launch;
        // LaunchOrRecover shows it again if there is not.
        HideModeScreen();
        LaunchOrRecover(days.NextMinigame(nullptr), "the day's next minigame");
        return;
    }
    const MinigameTemplate* bedtime = Flags().sheepMinigame ? days.RandomGoToBedMinigame() : nullptr;
    if (bedtime == nullptr) {
        // Without a bedtime minigame (none for the group, or none authored) the character simply sleeps.
        StartRoutine(FallAsleep(false));
        return;
    }
    HideModeScreen();
    // Bedtime does not go through GoToMinigame: it begins within this press, without waiting a
    // frame and without moving the camera to a viewpoint.
    Platform::GameObject& copy = bedtime->Spawn();
    activeMinigame = copy.GetComponent<Minigame>();
    if (!activeMinigame) {
        Platform::Log::Error("Bedtime template " + bedtime->Name() + " has no minigame on its root; sleeping");
        Platform::Destroy(copy);
        StartRoutine(FallAsleep(false));
        return;
    }
    activeMinigame->Init();
    minigameCompletion =
        activeMinigame->OnMinigameComplete.Subscribe([this](bool overrideUI) { HandleMinigameComplete(overrideUI); });
    // Set before the minigame begins, so that however soon it ends, its dismissal takes the way to
    // sleep and not the way of a finished task.
    playingGoToBedMinigame = true;
    activeMinigame->BeginMinigame();
}

// Does not look at canDoWork: chores stay open while work is refused, since they are what restores
// a low need.
void ChoresMode::HandleNeedTapped(const NeedResourceData& need) {
    if (fallingAsleep || InMinigame()) return;
    HideModeScreen();
    LaunchOrRecover(DaySystem::Instance().NextMinigame(&need), "a chore for this need");
}

// The text in what is used just for the log. GoToMinigame calls back here with null when it fails,
// and the null branch returns before the launch, so the two cannot call each other endlessly.
void ChoresMode::LaunchOrRecover(const MinigameTemplate* m, const char* what) {
    if (m == nullptr) {
        Platform::Log::Error(std::string("Nothing to launch for ") + what + "; back to the day's screen");
        ShowModeScreen();
        CheckLowNeed();
        return;
    }
    GoToMinigame(m);
}

void ChoresMode::GoToMinigame(const MinigameTemplate* m) {
    if (m == nullptr) {
        LaunchOrRecover(nullptr, "an empty template");
        return;
    }
    Platform::GameObject& copy = m->Spawn();
    activeMinigame = copy.GetComponent<Minigame>();
    if (!activeMinigame) {
        Platform::Log::Error("Minigame template " + m->Name() + " has no minigame on its root");
        // activeMinigame is empty here, so input is not blocked; the useless copy is removed
        // before the screen returns.
        Platform::Destroy(copy);
        LaunchOrRecover(nullptr, m->Name().c_str());
        return;
    }
    activeMinigame->Init();
    StartRoutine(BeginNextFrame(activeMinigame));
}

// Takes the reference by value because the routine outlives the call that started it.
Platform::Routine ChoresMode::BeginNextFrame(Platform::Ref<Minigame> copy) {
    co_await Platform::NextFrame();
    Minigame* game = copy.Get();
    // The copy may have been destroyed or replaced during the wait; then nothing is subscribed or
    // begun.
    if (game == nullptr || game != activeMinigame.Get()) co_return;
    // Subscribed before BeginMinigame, so a completion raised right at the beginning is not
    // missed.
    minigameCompletion = game->OnMinigameComplete.Subscribe([this](bool overrideUI) { HandleMinigameComplete(overrideUI); });
    if (CameraSystem* camera = Camera()) {
        if (const Platform::Transform* viewpoint = game->cameraTransform.Get())
            camera->ManuallyTransitionToMinigameCamera(*viewpoint, CAMERA_FOV);
    }
    game->BeginMinigame();
}

// Drops the subscription first, so one copy is handled once. The copy itself is kept, because
// HandleWinScreenDismissed compares against it and reads its definition.
void ChoresMode::HandleMinigameComplete(bool overrideUI) {
    minigameCompletion.Reset();
    if (MinigameTimer* timer = MinigameTimer::Find()) timer->HideTimer();
    MinigameHost::OnMinigameComplete(activeMinigame, overrideUI);
}

bool ChoresMode::InMinigame() const {
    const Minigame* game = activeMinigame.Get();
    if (game == nullptr) return false;
    Platform::Log::Info("In minigame: " + game->minigameName);
    return true;
}

void ChoresMode::DestroyActiveMinigame() {
    if (Minigame* played = activeMinigame.Get()) {
        played->Cleanup();
        Platform::Destroy(played->gameObject());
    }
    // Cleared here, so InMinigame() is false from now on, whenever the object itself goes.
    activeMinigame.Reset();
}

void ChoresMode::CameraToBed(bool glide) {
    CameraSystem* camera = Camera();
    const Platform::Transform& bed = *view.camSleep;
    if (camera == nullptr) return;
    // A glide leaves the movement to the camera system; otherwise position, rotation and field of
    // view are written straight to the camera.
    if (glide) {
        camera->LerpToPosition(bed, CAMERA_FOV);
    } else if (Platform::Camera* cam = camera->Camera()) {
        cam->transform().SetPosition(bed.Position());
        cam->transform().SetRotation(bed.Rotation());
        cam->fieldOfView = CAMERA_FOV;
    }
}

void ChoresMode::HandleWinScreenDismissed(Minigame* minigame) {
    // The null test is needed by itself: with no minigame active, a null dismissal would equal the
    // empty reference and pass the comparison. Dismissals of other minigames are ignored.
    if (minigame == nullptr || minigame != activeMinigame.Get()) return;
    // The bedtime copy is not destroyed here; FallAsleep(true) removes it once the screen is
    // black.
    if (playingGoToBedMinigame) {
        playingGoToBedMinigame = false;
        StartRoutine(FallAsleep(true));
        return;
    }
    // The definition outlives the copy, which goes now.
    const MinigameDefinition played = *minigame;
    if (Platform::GameObject* avatar = GameManager::Instance().playerAvatar.Get()) avatar->SetActive(true);
    SetSleeperShown(false);
    DestroyActiveMinigame();

    DaySystem& days = DaySystem::Instance();
    // Must come before the phase is read below, since the camera, the label and the figures all
    // follow the new phase.
    days.UpdatePhase(&played);
    StartRoutine(RaiseTaskCompleteLater(played));
    CameraSystem* camera = Camera();
    if (days.CurrentPhase() == DayPhase::NewDay) {
        if (camera != nullptr) camera->ManuallyTransitionToMinigameCamera(*view.camSleep, CAMERA_FOV);
        // False because the copy has already been destroyed above.
        StartRoutine(FallAsleep(false));
        return;
    }
    ShowModeScreen();
    CheckLowNeed();
    switch (days.CurrentPhase()) {
        case DayPhase::Middle:
            if (camera != nullptr) camera->ManuallyTransitionToIdle();
            SetLabel(DayPhase::Middle);
            SetSleeperShown(false);
            break;
        case DayPhase::End:
        case DayPhase::Start:
            if (camera != nullptr) camera->ManuallyTransitionToMinigameCamera(*view.camSleep, CAMERA_FOV);
            SetLabel(days.CurrentPhase());
            // Hides the avatar that was switched on above, so that the character is not seen
            // twice.
            ShowSleepingCharacter();
            break;
        case DayPhase::NewDay: break;
    }
}

// Holds its own copy of the definition, because the caller's local is gone when the delay ends.
// The pointer passed on is valid just during the event, so a listener must copy what it wants to
// keep.
Platform::Routine ChoresMode::RaiseTaskCompleteLater(MinigameDefinition played) {
    co_await Platform::Seconds(TASK_COMPLETE_DELAY);
    OnTaskComplete(&played);
}

Platform::Routine ChoresMode::FallAsleep(bool destroyMinigame) {
    // Set first and cleared last, so no press or tap can launch anything between the end of the
    // day and the finished morning screen.
    fallingAsleep = true;
    HideModeScreen();
    DaySystem& days = DaySystem::Instance();
    // The day is closed before listeners hear of it, so one that asks DaySystem finds the closed
    // day.
    days.EndDay();
    OnTaskComplete(nullptr);
    Platform::Image& fade = *view.sleepFade;
    fade.gameObject().SetActive(true);
    fade.SetEnabled(true);
    // Advances once a frame. With frames of 0.25 s the alpha goes 0.25, 0.5, 0.75, 1 and the loop
    // ends; a long last frame that takes t to 1.15 is clamped to 1.
    for (float t = 0.0f; t < FADE_SECONDS; co_await Platform::NextFrame()) {
        t += Platform::Time::DeltaTime();
        fade.SetColor(Platform::Color(0, 0, 0, std::clamp(t / FADE_SECONDS, 0.0f, 1.0f)));
    }
    co_await Platform::Seconds(ASLEEP_SECONDS);
    // Done while the screen is black, so the player does not see the minigame vanish.
    if (destroyMinigame) {
        CameraToBed(true);
        DestroyActiveMinigame();
    }
    fade.SetEnabled(false);
    fade.gameObject().SetActive(false);
    // The label, the need check and the figure below describe the new morning, so the day has to
    // start before them.
    days.StartDay();
    ShowModeScreen();
    SetLabel(DayPhase::Start);
    CheckLowNeed();
    ShowSleepingCharacter();
    CameraToBed(true);
    fallingAsleep = false;
}

void ChoresMode::OpenFurnitureMenu() {
    view.furnitureMenuObject->SetActive(true);
    view.furnitureMenu->ShowMenu();
    // The shop covers the lower screen; the day's buttons and checklist make way for it.
    HideModeScreen();
}

void ChoresMode::CloseFurnitureMenu() {
    view.furnitureMenu->HideMenu();
    view.furnitureMenuObject->SetActive(false);
    // The screen and the badge are restored before the camera is looked up, so a missing camera
    // system does not leave the player without buttons.
    ShowModeScreen();
    UpdateBadge();
    CameraSystem* camera = Camera();
    if (camera == nullptr) return;
    const DayPhase phase = DaySystem::Instance().CurrentPhase();
    const bool atBed = phase == DayPhase::Start || phase == DayPhase::End;
    // A bed bought in the shop is slept on from now.
    if (atBed) ShowSleepingCharacter();
    // In the morning and the evening the view returns to the bed, in the other phases to the idle
    // viewpoint; if that one is missing, the camera stays where it is.
    const Platform::Transform* target = atBed ? view.camSleep.Get() : GameManager::Instance().idleCameraTransform.Get();
    if (target == nullptr) return;
    if (Flags().choresImprovements1) {
        camera->ManuallyTransitionToMinigameCamera(*target, CAMERA_FOV);
    } else {
        camera->LerpToPosition(*target, CAMERA_FOV);
    }
}

// Level and money events may call this before the view is bound, hence the test.
void ChoresMode::UpdateBadge() {
    if (!bound) return;
    view.furnitureBadge->SetEnabled(view.furnitureMenu->IsFurnitureAvailable());
}

// Without an overlay this does nothing, and the same holds for the two methods below.
void ChoresMode::ShowLoadingScreen() {
    if (AdOverlay* overlay = AdOverlay::Find()) overlay->ShowLoadingScreen();
}

void ChoresMode::HideLoadingScreen() {
    if (AdOverlay* overlay = AdOverlay::Find()) overlay->HideLoadingScreen();
}

void ChoresMode::ShowErrorScreen() {
    // The overlay sends the "ShowedErrorScreen" design event as it shows the screen.
    if (AdOverlay* overlay = AdOverlay::Find()) overlay->ShowErrorScreen();
}

}  // namespace Velmora
