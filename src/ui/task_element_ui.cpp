/*
 * Fills one entry of the work task list and turns presses of its button into purchases. Init
 * writes the texts and settles what the button does; a click or a hold then passes through the
 * handlers, which ask PlayerStats for level and money each time instead of keeping copies. Bind
 * has to come before Init, which shows nothing while the entry is unbound. Two animations, the
 * upgrade pulse and the low-need flash, are advanced from Update, and starting either one first
 * stops whichever is running.
 */
#include "ui/task_element_ui.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/icon_glyphs.h"
#include "needs/needs_manager.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/haptics.h"
#include "progression/player_stats.h"
#include "ui/custom_button_behaviour.h"
#include "ui/money_cost_ui_element.h"
#include "util/big_number_helper.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

// Shared by all entries; a listener is told the need that is low, not which entry raised the
// event.
TaskElementEvent TaskElementUI::OnTaskUpgradeAttempted;

namespace {

std::string LevelText(int32_t level) {
    return "LVL" + std::to_string(level);
}

// Always the short form: "$1.5m" reads at a glance where "$1500000" does not.
std::string MoneyText(int32_t perTick) {
    return "$" + BigNumberHelper::ShortHand(static_cast<double>(perTick));
}

// The upgrade's analytics item: the task and its new level in three digits, "Sort Mail_004".
std::string UpgradeItem(const std::string& name, int32_t level) {
    // Room for the longest int: an underscore, up to 11 characters and the terminator take 13.
    // Three digits is a minimum width, so level 1234 becomes "_1234" uncut.
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%03d", static_cast<int>(level));
    return name + suffix;
}

}  // namespace

std::string TaskElementUI::TickTimeText(float tickRate) {
    // The casts cut fractions off, so each unit keeps only whole amounts and passes the rest down:
    // 3725 gives 1 hour, then 125 / 60 = 2 minutes, then 5 seconds. Once a larger unit shows, the
    // smaller ones are written even at zero.
    const int h = static_cast<int>(tickRate / 60.0f / 60.0f);
    const int m = static_cast<int>((tickRate - static_cast<float>(h) * 3600.0f) / 60.0f);
    const int s = static_cast<int>(tickRate - static_cast<float>(m) * 60.0f - static_cast<float>(h) * 3600.0f);
    if (h > 0) return std::to_string(h) + "h " + std::to_string(m) + "m " + std::to_string(s) + "s";
    if (m > 0) return std::to_string(m) + "m " + std::to_string(s) + "s";
    return std::to_string(s) + (s > 1 ? " seconds" : " second");
}

bool TaskElementUI::Bind(const TaskElementUIView& parts) {
    return BindView("TaskElementUI", parts, view, bound);
}

void TaskElementUI::Init(const WorkTask& workTask) {
    // Only the address is kept, and it is set even without a view; the purchase handlers test
    // bound for themselves.
    task = &workTask;
    if (!bound) {
        Platform::Log::Error("TaskElementUI has no view; the task " + workTask.name + " is not shown");
        return;
    }
    PlayerStats& stats = PlayerStats::Instance();
    const int32_t level = stats.GetWorkTaskLevel(workTask.uuid);
    view.taskNameText->SetText(workTask.name);
    view.taskLevelText->SetText(LevelText(level));
    view.moneyText->SetText(MoneyText(workTask.GetMoneyPerTick(level)));
    view.timeText->SetText(TickTimeText(workTask.tickRate));
    // Only the first modifier's need gets a badge; a task with no modifiers, or with no need on
    // the first, hides it.
    const NeedResourceData* need =
        workTask.Modifiers().empty() ? nullptr : workTask.Modifiers().front().need;
    view.needIcon->gameObject().SetActive(need != nullptr);
    if (need != nullptr) {
        view.needIconGlyph->SetText(IconGlyph(need->icon));
        if (colorForNeed) view.needIcon->SetColor(colorForNeed(*need));
    }
    // An entry can be given a task again, so what the previous one left on the fills is cleared.
    // Update writes progress only for an unlocked task.
    view.progressFill->SetFillAmount(0.0f);
    view.upgradeFill->SetEnabled(false);

    // The level is tested before the unlocked state, so a task with unlockAtLevel 3 shows its lock
    // cover and "3" to a player of level 2 whatever else is recorded for it.
    if (stats.CurrentLevel() < workTask.unlockAtLevel) {
        view.disabledCover->SetActive(true);
        view.buttonSubtext->SetText("Unlock");
        view.levelLockCover->SetActive(true);
        view.unlockLevelText->SetText(std::to_string(workTask.unlockAtLevel));
        view.costUIElement->Init(workTask.moneyToUnlock);
        // The flag keeps a repeated Init from subscribing a second time while the entry still
        // waits for its level.
        if (!subscribedToLevelUp) {
            levelUp = PlayerStats::OnLevelUp.Subscribe([this](int32_t v, int32_t t) { HandleLevelUp(v, t); });
            subscribedToLevelUp = true;
        }
        SetButtonAction(ButtonAction::None);
        isUnlocked = false;
    } else if (stats.IsWorkTaskUnlocked(workTask.uuid)) {
        ShowUnlocked(level);
    } else {
        // High enough in level but not yet bought: the entry stays dimmed without the level lock,
        // and the button offers the unlock price.
        view.disabledCover->SetActive(true);
        view.levelLockCover->SetActive(false);
        view.buttonSubtext->SetText("Unlock");
        view.costUIElement->Init(workTask.moneyToUnlock);
        SetButtonAction(ButtonAction::Unlock);
        isUnlocked = false;
    }
}

// The common end of Init and HandleUnlock. It reads the price through task, which must be set by
// then, and from here on the cost shown is that of the next upgrade, not of the unlock.
void TaskElementUI::ShowUnlocked(int32_t level) {
    view.disabledCover->SetActive(false);
    view.levelLockCover->SetActive(false);
    view.buttonSubtext->SetText("Upgrade");
    view.costUIElement->Init(task->GetUpgradeCost(level));
    SetButtonAction(ButtonAction::Upgrade);
    isUnlocked = true;
}

void TaskElementUI::SetButtonAction(ButtonAction action) {
    buttonAction = action;
    // One click subscription serves all actions, because HandleClick looks up buttonAction when
    // the press arrives. Holding is wired for upgrades alone, so keeping an unlock button pressed
    // buys nothing by repetition.
    if (!buttonClick.Active()) buttonClick = view.button->onClick.Subscribe([this] { HandleClick(); });
    if (action == ButtonAction::Upgrade) {
        if (!buttonHeld.Active()) buttonHeld = view.upgradeButton->OnButtonHeld.Subscribe([this] { HandleUpgradeHeld(); });
    } else {
        buttonHeld.Reset();
    }
}

void TaskElementUI::HandleClick() {
    // The release of a hold already bought what the hold gave; it is not also a tap.
    if (view.upgradeButton->ConsumeHoldRelease()) return;
    if (buttonAction == ButtonAction::Unlock) HandleUnlock();
    else if (buttonAction == ButtonAction::Upgrade) HandleUpgrade();
}

void TaskElementUI::HandleUnlock() {
    if (task == nullptr || !bound) return;
    PlayerStats& stats = PlayerStats::Instance();
    // A task of a higher level stays locked however cheap it is: its lock cover says why.
    if (isUnlocked || stats.CurrentLevel() < task->unlockAtLevel || !stats.CanAffordMoney(task->moneyToUnlock)) {
        return;
    }
    // The task is unlocked only once the payment has gone through; a refused payment leaves both
    // the task and the entry as they were.
    if (!stats.SpendMoney(task->moneyToUnlock, "TaskUnlock", task->name)) return;
    stats.UnlockWorkTask(task->uuid);
    // Read after the unlock, so the texts and the first upgrade price follow the level the task
    // has now.
    const int32_t level = stats.GetWorkTaskLevel(task->uuid);
    view.taskLevelText->SetText(LevelText(level));
    view.moneyText->SetText(MoneyText(task->GetMoneyPerTick(level)));
    ShowUnlocked(level);
}

void TaskElementUI::HandleUpgrade() {
    if (task == nullptr || !bound) return;
    PlayerStats& stats = PlayerStats::Instance();
    const int32_t level = stats.GetWorkTaskLevel(task->uuid);
    // The price belongs to the level being left, so it is taken before the upgrade; asking
    // afterwards would charge for the level after that.
    const int32_t cost = task->GetUpgradeCost(level);
    if (!stats.CanAffordMoney(cost)) return;
    stats.UpgradeWorkTask(task->uuid);
    const int32_t next = stats.GetWorkTaskLevel(task->uuid);
    stats.SpendMoney(cost, "TaskUpgrade", UpgradeItem(task->name, next));
    view.taskLevelText->SetText(LevelText(next));
    view.moneyText->SetText(MoneyText(task->GetMoneyPerTick(next)));
    view.costUIElement->Init(task->GetUpgradeCost(next));
    // Puts the scale back to one first, so quick purchases during a hold each start the pulse from
    // the same size instead of building on the last.
    StopAnimations();
    upgradeAnimating = true;
    upgradeTimer = 0.0f;
    view.upgradeFill->SetEnabled(true);
    // The first step runs at once, since the fill was just enabled and still carries the colour
    // and scale of its last use.
    StepUpgradeAnimation();
}

void TaskElementUI::HandleUpgradeHeld() {
    if (task == nullptr) return;
    PlayerStats& stats = PlayerStats::Instance();
    // HandleUpgrade makes the same check, but it is needed here too, so that the haptic pulse is
    // not played for a hold that can no longer pay.
    if (!stats.CanAffordMoney(task->GetUpgradeCost(stats.GetWorkTaskLevel(task->uuid)))) return;
    Haptics::Play(HapticPulse::LightImpact);
    HandleUpgrade();
}

void TaskElementUI::HandleLevelUp(int32_t, int32_t) {
    if (task == nullptr || !bound) return;
    // The arguments are ignored in favour of the current level. An entry that needs level 5 stays
    // subscribed through level 4 and lets go on reaching 5.
    if (PlayerStats::Instance().CurrentLevel() < task->unlockAtLevel) return;
    levelUp.Reset();
    subscribedToLevelUp = false;
    view.disabledCover->SetActive(true);
    view.levelLockCover->SetActive(false);
    view.buttonSubtext->SetText("Unlock");
    view.costUIElement->Init(task->moneyToUnlock);
}

bool TaskElementUI::CheckLowNeed() {
    NeedsManager* needs = NeedsManager::Find();
    if (needs == nullptr) return false;
    const std::vector<const NeedResourceData*>& low = needs->GetLowNeeds();
    if (low.empty()) return false;
    // The index must stay below the list's size, so this counts on Range leaving out its upper
    // bound; the empty list has already returned.
    const int index = Platform::GameRandom().Range(0, static_cast<int>(low.size()));
    OnTaskUpgradeAttempted(*low[static_cast<size_t>(index)]);
    // Listeners are told even when the entry has no view; only the flash depends on it.
    if (bound) {
        StopAnimations();
        lowNeedAnimating = true;
        lowNeedTimer = 0.0f;
        StepLowNeedAnimation();
    }
    return true;
}

// The handlers capture this, and PlayerStats::OnLevelUp is not owned by the entry, so no
// subscription may outlive it.
void TaskElementUI::OnDestroy() {
    levelUp.Reset();
    subscribedToLevelUp = false;
    buttonClick.Reset();
    buttonHeld.Reset();
}

void TaskElementUI::Update() {
    if (!bound) return;
    if (isUnlocked && task != nullptr) {
        if (const NeedsManager* needs = NeedsManager::Find()) {
            view.progressFill->SetFillAmount(needs->GetWorkTaskProgress(task->uuid));
        }
    }
    if (upgradeAnimating) StepUpgradeAnimation();
    if (lowNeedAnimating) StepLowNeedAnimation();
}

// Restores only what a running animation has changed: the fill and the entry's scale for the
// pulse, the background for the flash.
void TaskElementUI::StopAnimations() {
    if (upgradeAnimating) {
        view.upgradeFill->SetEnabled(false);
        transform().SetLocalScale(Platform::Vector3::One());
    }
    if (lowNeedAnimating) view.bg->SetColor(Platform::Color::White());
    upgradeAnimating = false;
    lowNeedAnimating = false;
}

void TaskElementUI::StepUpgradeAnimation() {
    // The end is handled one call after the timer passes 1, so the fully faded frame is drawn
    // before the scale snaps back to one.
    if (upgradeTimer >= 1.0f) {
        transform().SetLocalScale(Platform::Vector3::One());
        view.upgradeFill->SetEnabled(false);
        upgradeAnimating = false;
        return;
    }
    const float delta = Platform::Time::DeltaTime();
    // The timer runs from 0 to 1 over ANIMATION_SECONDS, so 0.25 seconds brings it to 0.5.
    upgradeTimer += delta / ANIMATION_SECONDS;
    const float t = std::clamp(upgradeTimer, 0.0f, 1.0f);
    // Magenta fading out: halfway through, every channel but green is 0.5, alpha included.
    view.upgradeFill->SetColor(Platform::Color(1.0f - t, 0.0f, 1.0f - t, 1.0f - t));
    const float fillScale = 1.0f + std::clamp(Easing::Quadratic::Out(upgradeTimer), 0.0f, 1.0f);
    view.upgradeFill->transform().SetLocalScale(Platform::Vector3(fillScale, fillScale, fillScale));
    const float target = 1.2f - 0.2f * std::clamp(Easing::Elastic::Out(upgradeTimer), 0.0f, 1.0f);
    const float current = transform().LocalScale().x;
    // Closes part of the gap to the target each frame: 32% at a delta of 0.016, all of it from
    // 0.05 upwards. The clamp keeps a long frame from overshooting.
    const float s = current + (target - current) * std::clamp(20.0f * delta, 0.0f, 1.0f);
    transform().SetLocalScale(Platform::Vector3(s, s, s));
}

void TaskElementUI::StepLowNeedAnimation() {
    lowNeedTimer += Platform::Time::DeltaTime() / ANIMATION_SECONDS;
    const float t = std::clamp(lowNeedTimer, 0.0f, 1.0f);
    // Goes from red to white; at half time the colour is (1, 0.5, 0.5). The last step has t at 1
    // and so writes white itself, and nothing is left to restore when the flag clears.
    view.bg->SetColor(Platform::Color(1.0f, t, t, 1.0f));
    if (lowNeedTimer >= 1.0f) lowNeedAnimating = false;
}

}  // namespace Velmora
