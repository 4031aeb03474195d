/*
 * Drives the revenue bar by two routes. Each frame the fills and the revenue text are polled from
 * the needs manager, while the offer is judged only on events: a task upgraded or unlocked, a
 * return to the idle state, a promotion. That judgement ends in offering, which raises
 * OnPromotionAvailable, or in withdrawing. The upgrade button comes later, through the pop-up's
 * dismissal, and pressing it levels the player up, which leads back to a fresh judgement. Bind has
 * to succeed before the component is enabled, or the events are not subscribed to.
 */
#include "ui/revenue_level_bar_ui.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/promotion_rule.h"
#include "data/economy_data.h"
#include "data/save_load_manager.h"
#include "needs/needs_manager.h"
#include "platform/math/math_util.h"
#include "platform/app/engine.h"
#include "platform/math/color.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/player_stats.h"
#include "ui/promotion_available_canvas.h"
#include "util/big_number_helper.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

PromotionEvent RevenueLevelBarUI::OnPromotionAvailable;

namespace {

// A job without a target (the top one) reads as a full bar rather than a division by zero.
float FractionOf(double value, float target) {
    // Written as a negated comparison so that a NaN target is caught along with zero and negative
    // ones. Otherwise 300 against a target of 200 gives 1.5, which callers clamp.
    if (!(target > 0.0f)) return 1.0f;
    return static_cast<float>(value / target);
}

// Gives -1 when no offer has been saved, which matches no level counted up from 1.
int32_t LastOfferedPromotion() {
    return Platform::Engine::Current().Store().GetInt(SaveLoadManager::LAST_OFFERED_PROMOTION, -1);
}

}  // namespace

int64_t RevenueTextKey(double v) {
    // The odd values come first, since a logarithm of them could not be turned into a group.
    // INT64_MIN itself is not handed out here, because shownRevenueKey starts with it to mean that
    // nothing has been shown yet.
    if (std::isnan(v)) return INT64_MIN + 1;
    if (std::isinf(v)) return v > 0 ? INT64_MAX : INT64_MIN + 2;
    if (v < 1000.0) return std::llround(v * 100.0);
    // The group counts thousands: 1234.5 has a floored logarithm of 3, so group 1, and 1.5e6 has
    // 6, so group 2.
    const int group = static_cast<int>(std::floor(std::log10(v)) / 3.0);
    const double mantissa = v / std::pow(10.0, 3.0 * group);
    // The mantissa of 1234.5 is 1.2345, which rounds to 12 tenths. Tenths reach about 10000 and
    // the hundredths below a thousand about 100000, both far under 2^48, so keys of different
    // groups cannot meet.
    return (static_cast<int64_t>(group) << 48) + std::llround(mantissa * 10.0);
}

bool RevenueLevelBarUI::Bind(const RevenueLevelBarUIView& parts) {
    return BindView("RevenueLevelBarUI", parts, view, bound);
}

void RevenueLevelBarUI::OnEnable() {
    if (!bound) return;
    taskUpgraded = PlayerStats::OnWorkTaskUpgraded.Subscribe([this](const std::string& id) { CheckForLevelUp(id); });
    taskUnlocked = PlayerStats::OnWorkTaskUnlocked.Subscribe([this](const std::string& id) { CheckForLevelUp(id); });
    stateChanged = GameManager::OnGameStateChanged.Subscribe([this](GameState s) { HandleStateChange(s); });
    levelUp = PlayerStats::OnLevelUp.Subscribe([this](int32_t v, int32_t t) { HandleLevelUp(v, t); });
    popupDismissed = PromotionAvailableCanvas::OnPopupDismissed.Subscribe([this] { HandlePopupDismissed(); });
}

// Drops the subscriptions made in OnEnable, whose callbacks hold this component. The button's own
// subscription is made in Start and so is not dropped here.
void RevenueLevelBarUI::OnDisable() {
    taskUpgraded.Reset();
    taskUnlocked.Reset();
    stateChanged.Reset();
    levelUp.Reset();
    popupDismissed.Reset();
}

void RevenueLevelBarUI::Start() {
    if (!bound) return;
    RefreshTitles();
    promotePressed = view.upgradeButton->onClick.Subscribe([this] { HandlePromotionPressed(); });
    view.promotionAvailableText->gameObject().SetActive(false);
    view.upgradeButton->gameObject().SetActive(false);
    view.promotionAvailableOutline->SetEnabled(false);
    view.promotionAvailableFill->SetEnabled(false);
    // Comes after the parts are hidden, so an offer that still stands, such as one saved before a
    // restart, turns its text back on.
    CheckForLevelUp();
}

void RevenueLevelBarUI::Update() {
    if (!bound) return;
    NeedsManager* needs = NeedsManager::Find();
    if (needs == nullptr) return;
    const float target = GameData().economy.RevenueToNextPromotion(PlayerStats::Instance().CurrentLevel());
    const double earned = needs->GetMoneyPerSecond(false);
    // Revenue beyond the target, say 1.5 times it, is held at a full bar.
    view.fill->SetFillAmount(Platform::Clamp01(FractionOf(earned, target)));
    view.redFill->SetFillAmount(Platform::Clamp01(FractionOf(needs->GetMoneyPerSecond(true), target)));
    ShowRevenue(earned);
}

void RevenueLevelBarUI::ShowRevenue(double moneyPerSecond) {
    const int64_t key = RevenueTextKey(moneyPerSecond);
    if (key == shownRevenueKey) return;
    shownRevenueKey = key;
    // The member string is refilled in place, so its storage is reused from one change to the
    // next.
    revenueText.assign("$");
    revenueText += BigNumberHelper::ShortHand(moneyPerSecond, "0.00");
    revenueText += "/s";
    view.currentRevenue->SetText(revenueText);
}

void RevenueLevelBarUI::RefreshTitles() {
    const int32_t level = PlayerStats::Instance().CurrentLevel();
    const EconomyBalance& economy = GameData().economy;
    titleText.assign(economy.CurrentJobTitle(level));
    titleText += " <size=75%><alpha=#AA>LVL";
    titleText += std::to_string(level);
    view.currentTitle->SetText(titleText);
    // The same level number gives the current title above and the following one here; at the top
    // level it gives the top job's own title.
    view.nextJobTitle->SetText(economy.GetJobTitle(level));
}

// The task's id does not matter: the whole revenue is judged again.
void RevenueLevelBarUI::CheckForLevelUp(const std::string&) {
    CheckForLevelUp();
}

void RevenueLevelBarUI::CheckForLevelUp() {
    if (!bound) return;
    const int32_t level = PlayerStats::Instance().CurrentLevel();
    // The top job has no job beyond it: nothing is offered there, whatever was saved.
    if (level >= PlayerStats::MAX_LEVEL) {
        WithdrawPromotion();
        return;
    }
    // Tested before the target, so an offer once made at this level outlives a later fall in
    // revenue. With level 1 saved as offered, it stands even when the needs drop to 0.2.
    if (level == LastOfferedPromotion()) {
        OfferPromotion();
        return;
    }
    GameManager* manager = GameManager::Find();
    if (manager == nullptr || !PromotionTargetMet(*manager)) {
        WithdrawPromotion();
        return;
    }
    OfferPromotion();
}

// Leaves the upgrade button alone, so the pop-up can make the offer first. It may run many times
// at one level, raising the event each time.
void RevenueLevelBarUI::OfferPromotion() {
    view.promotionAvailableText->gameObject().SetActive(true);
    view.nextJobTitle->gameObject().SetActive(false);
    OnPromotionAvailable();
}

void RevenueLevelBarUI::WithdrawPromotion() {
    view.promotionAvailableText->gameObject().SetActive(false);
    view.upgradeButton->gameObject().SetActive(false);
    view.nextJobTitle->gameObject().SetActive(true);
    // Stopping the routines can cut the reveal off halfway, before it turns its own images off, so
    // both are turned off here.
    StopAllRoutines();
    view.promotionAvailableOutline->SetEnabled(false);
    view.promotionAvailableFill->SetEnabled(false);
}

void RevenueLevelBarUI::HandleStateChange(GameState state) {
    if (state == GameState::IdleTask) CheckForLevelUp();
}

void RevenueLevelBarUI::HandleLevelUp(int32_t, int32_t) {
    if (!bound) return;
    RefreshTitles();
    // The offer belonged to the level just left: the new level's target decides at once, so the
    // button cannot be pressed again for a promotion not yet earned.
    CheckForLevelUp();
}

void RevenueLevelBarUI::HandlePopupDismissed() {
    EnableUpgradeButton();
}

void RevenueLevelBarUI::EnableUpgradeButton() {
    // The button being active already means its reveal has begun; without this test a second
    // dismissal would start another one over it.
    if (!bound || view.upgradeButton->gameObject().ActiveSelf()) return;
    if (PlayerStats::Instance().CurrentLevel() >= PlayerStats::MAX_LEVEL) return;
    view.upgradeButton->gameObject().SetActive(true);
    StartRoutine(RevealUpgradeButton());
}

void RevenueLevelBarUI::HandlePromotionPressed() {
    // HandleLevelUp runs inside this call, through OnLevelUp, so the offer has been judged for the
    // new level by the time the routines are stopped.
    PlayerStats::Instance().LevelUp();
    StopAllRoutines();
}

bool RevenueLevelBarUI::PromotionTextShown() const {
    return bound && view.promotionAvailableText->gameObject().ActiveSelf();
}

bool RevenueLevelBarUI::UpgradeButtonShown() const {
    return bound && view.upgradeButton->gameObject().ActiveSelf();
}

bool RevenueLevelBarUI::NextJobTitleShown() const {
    return bound && view.nextJobTitle->gameObject().ActiveSelf();
}

// Plays in two parts: the outline closes in from ten times its size while fading in, then the
// flash swells and fades out. Each pass advances the timer before drawing, so the last pass
// overshoots 1 and the clamps bring it to the exact end values.
Platform::Routine RevenueLevelBarUI::RevealUpgradeButton() {
    Platform::Image& outline = *view.promotionAvailableOutline;
    Platform::Image& flash = *view.promotionAvailableFill;
    outline.SetEnabled(true);
    float timer = 0.0f;
    while (timer < 1.0f) {
        // Doubling the frame time makes this part last half a second. At 0.5 the cubic ease gives
        // 0.125, so the scale is still 8.875, and most of the shrinking falls at the end.
        timer += 2.0f * Platform::Time::DeltaTime();
        Platform::SetUniformScale(outline.transform(), 10.0f - 9.0f * Platform::Clamp01(Easing::Cubic::In(timer)));
        outline.SetColor(Platform::Color::Lerp(Platform::Color(1, 1, 1, 0), Platform::Color(1, 1, 1, 1), Platform::Clamp01(timer)));
        co_await Platform::NextFrame();
    }
    flash.SetEnabled(true);
    outline.SetEnabled(false);
    timer = 0.0f;
    while (timer < 1.0f) {
        timer += Platform::Time::DeltaTime();
        // Grows from 0.8 to 1.2 over one second, fast at first.
        Platform::SetUniformScale(flash.transform(), 0.8f + 0.4f * Platform::Clamp01(Easing::Exponential::Out(timer)));
        flash.SetColor(Platform::Color::Lerp(Platform::Color(1, 1, 1, 1), Platform::Color(1, 1, 1, 0), Platform::Clamp01(timer)));
        co_await Platform::NextFrame();
    }
    flash.SetEnabled(false);
}

}  // namespace Velmora
