/*
 * Holds one capped amount, moneyEarned, kept in step with a saved copy, and carries it from
 * announcement to payout. An announcement reaches Show, which takes in the saved amount, adds,
 * saves and opens; Start opens by itself when something was left waiting. Open and Continue both
 * stop whatever routine still runs before starting their own, since the two animations write to
 * the same panel, backdrop and pattern. Bind has to succeed before Start, the one place that
 * subscribes the continue button.
 */
#include "core/idle_earnings.h"

#include <algorithm>
#include <string>

#include "progression/ab_manager.h"
#include "data/economy_balance.h"
#include "data/economy_data.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "platform/math/math_util.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/store/key_value_store.h"
#include "platform/log/log.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/big_number_helper.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

using Platform::Color;
using Platform::Vector2;
using Platform::Vector3;

IdleEvent IdleEarnings::OnIdleMoneyEarned;

namespace {

// The shine and the pattern start from transparent white.
constexpr Color START_COLOR{1.0f, 1.0f, 1.0f, 0.0f};
constexpr float SHINE_FROM = -200.0f;
// The sweep ends at -200 + 400 = 200. In the panel's pop-in a progress of 0.75 maps to (0.75 -
// 0.5) * 2 = 0.5, which puts the shine at 0.
constexpr float SHINE_TRAVEL = 400.0f;

const std::string& CurrentJobTitle() {
    return GameData().economy.CurrentJobTitle(PlayerStats::Instance().CurrentLevel());
}

}  // namespace

void IdleEarnings::OnEnable() {
    if (ABManager::Instance().CurrentABVars().choresMode) {
        // Switched off before the subscription below is made, so in this mode no announcement
        // reaches Show and nothing is added to the saved amount.
        gameObject().SetActive(false);
        return;
    }
    idleMoneyEarned = OnIdleMoneyEarned.Subscribe([this](int32_t money) { Show(money); });
}

void IdleEarnings::OnDisable() {
    idleMoneyEarned.Reset();
}

bool IdleEarnings::Bind(const IdleEarningsView& parts) {
    return BindView("IdleEarnings", parts, view, bound);
}

void IdleEarnings::Start() {
    if (bound) continueClicked = view.continueButton->onClick.Subscribe([this] { Continue(); });
    RestoreWaiting();
    // An announcement can arrive between OnEnable and Start and open the popup first; without the
    // check on open the animation would start over.
    if (moneyEarned > 0 && !open) Open();
}

void IdleEarnings::RestoreWaiting() {
    if (waitingRestored) return;
    waitingRestored = true;
    // A negative stored value counts as nothing. After this one read moneyEarned is the amount
    // that counts, and the store only follows it.
    moneyEarned = std::max<int32_t>(
        0, Platform::Engine::Current().Store().GetInt(SaveLoadManager::OFFLINE_EARNINGS_WAITING, 0));
}

void IdleEarnings::Show(int32_t money) {
    RestoreWaiting();
    const int32_t cap = EconomyBalance::MaxOfflineEarnings(PlayerStats::Instance().CurrentLevel());
    // In 64 bits: a waiting amount and a new one may together run past an int.
    const int64_t sum = static_cast<int64_t>(moneyEarned) + std::max<int32_t>(money, 0);
    // The outer max keeps a waiting amount that already lies above the cap: with 3500 waiting, a
    // cap of 3000 and 400 offered, the sum 3900 is cut to 3000 and 3500 stays.
    moneyEarned = std::max(moneyEarned, static_cast<int32_t>(std::min<int64_t>(sum, cap)));
    // Kept before it is shown: the money waits even when there is nothing to show it on yet.
    Platform::Engine::Current().Store().SetInt(SaveLoadManager::OFFLINE_EARNINGS_WAITING, moneyEarned);
    if (!bound) {
        Platform::Log::Error("IdleEarnings has no view; the offline earnings wait unshown");
        return;
    }
    Open();
}

void IdleEarnings::Open() {
    if (!bound) return;
    open = true;
    const int32_t cap = EconomyBalance::MaxOfflineEarnings(PlayerStats::Instance().CurrentLevel());
    view.moneyText->SetText("$" + BigNumberHelper::ShortHand(moneyEarned));
    view.maxEarningsText->SetText("Max Idle Earnings\n" + CurrentJobTitle() + ": $" +
                                  BigNumberHelper::ShortHand(cap));
    // A close may still be running; left alone it would end by hiding the container that this
    // opening shows.
    StopAllRoutines();
    StartRoutine(OpenAnimation());
}

void IdleEarnings::Continue() {
    if (!bound || !open) return;
    // Cleared before anything is paid, so a second click during the close returns at the check
    // above.
    open = false;
    view.continueButton->gameObject().SetActive(false);
    const int32_t paid = moneyEarned;
    moneyEarned = 0;
    // Gone in the same commit as the money arrives: paid once, whenever the run ends.
    Platform::Engine::Current().Store().DeleteKey(SaveLoadManager::OFFLINE_EARNINGS_WAITING);
    PlayerStats::Instance().AddMoney(paid, "IdleEarnings", "IdleEarnings_" + CurrentJobTitle(), false);
    StopAllRoutines();
    StartRoutine(CloseAnimation());
}

Platform::Routine IdleEarnings::OpenAnimation() {
    view.container->SetActive(true);
    view.bgImage->gameObject().SetActive(true);
    view.bgImage->SetColor(Color::Clear());
    // On a reopening the button may still be active at full size; at zero scale it stays out of
    // sight until the panel has finished.
    view.continueButton->transform().SetLocalScale(Vector3::Zero());
    if (!moneyColorKnown) {
        moneyColor = view.scrollingMoney->GetColor();
        moneyColorKnown = true;
    }

    float t = 0.0f;
    while (t < 1.0f) {
        t += Platform::Time::DeltaTime();
        const float e = Easing::Elastic::Out(t);
        // Unclamped: the panel overshoots, then settles.
        view.panel->SetLocalScale(Vector3(e, e, e));
        // The amount moves a quarter as far as the panel: e = 0 gives 0.75, e = 1 gives 1, and an
        // overshoot of e = 1.2 gives only 1.05.
        const float s = 0.75f + 0.25f * e;
        view.moneyText->transform().SetLocalScale(Vector3(s, s, 0.0f));
        // The shine sweeps across during the second half.
        view.moneyEarnedShine->SetAnchoredPosition(
            Vector2(SHINE_FROM + SHINE_TRAVEL * Platform::Clamp01((t - 0.5f) * 2.0f), 0.0f));
        view.scrollingMoney->SetColor(Color::Lerp(START_COLOR, moneyColor, Platform::Clamp01(t)));
        view.bgImage->SetColor(bgImageColor * Platform::Clamp01(t));
        co_await Platform::NextFrame();
    }

    view.continueButton->gameObject().SetActive(true);
    t = 0.0f;
    while (t < 1.0f) {
        t += Platform::Time::DeltaTime();
        const float e = Easing::Elastic::Out(t);
        view.continueButton->transform().SetLocalScale(Vector3(e, e, e));
        view.moneyEarnedShine->SetAnchoredPosition(Vector2(SHINE_FROM + SHINE_TRAVEL * Platform::Clamp01(t), 0.0f));
        co_await Platform::NextFrame();
    }
}

Platform::Routine IdleEarnings::CloseAnimation() {
    // A quarter-second swell to 1.2 ...
    float t = 0.0f;
    while (t < 1.0f) {
        t += 4.0f * Platform::Time::DeltaTime();
        const float s = 1.0f + 0.2f * Platform::Clamp01(Easing::Exponential::Out(t));
        view.panel->SetLocalScale(Vector3(s, s, s));
        co_await Platform::NextFrame();
    }
    // ... then half a second shrinking away while the backdrop and the pattern fade out.
    t = 0.0f;
    while (t < 1.0f) {
        t += 2.0f * Platform::Time::DeltaTime();
        const float u = Platform::Clamp01(Easing::Exponential::In(t));
        // Starts from 1.2, where the swell ended, so the panel does not jump; u = 0.5 gives 0.6.
        const float s = 1.2f * (1.0f - u);
        view.panel->SetLocalScale(Vector3(s, s, s));
        view.bgImage->SetColor(Color::Lerp(bgImageColor, Color::Clear(), Platform::Clamp01(t)));
        view.scrollingMoney->SetColor(Color::Lerp(moneyColor, START_COLOR, Platform::Clamp01(t)));
        co_await Platform::NextFrame();
    }
    view.container->SetActive(false);
}

}  // namespace Velmora
