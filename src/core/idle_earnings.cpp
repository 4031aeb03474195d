#include "core/idle_earnings.h"

#include <algorithm>
#include <string>

#include "progression/ab_manager.h"
#include "data/economy_balance.h"
#include "data/economy_data.h"
#include "progression/player_stats.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/big_number_helper.h"
#include "util/easing.h"

namespace Velmora {

using Platform::Color;
using Platform::Vector2;
using Platform::Vector3;

IdleEvent IdleEarnings::OnIdleMoneyEarned;

namespace {

// The shine and the pattern start from transparent white.
constexpr Color START_COLOR{1.0f, 1.0f, 1.0f, 0.0f};
constexpr float SHINE_FROM = -200.0f;
constexpr float SHINE_TRAVEL = 400.0f;

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

const std::string& CurrentJobTitle() {
    return GameData().economy.CurrentJobTitle(PlayerStats::Instance().CurrentLevel());
}

}  // namespace

void IdleEarnings::OnEnable() {
    if (ABManager::Instance().CurrentABVars().choresMode) {
        gameObject().SetActive(false);
        return;
    }
    idleMoneyEarned = OnIdleMoneyEarned.Subscribe([this](int32_t money) { Show(money); });
}

void IdleEarnings::OnDisable() {
    idleMoneyEarned.Reset();
}

void IdleEarnings::Start() {
    if (Platform::Button* button = continueButton.Get()) {
        continueClicked = button->onClick.Subscribe([this] { Continue(); });
    }
}

void IdleEarnings::Show(int32_t money) {
    const int32_t level = PlayerStats::Instance().CurrentLevel();
    const int32_t cap = EconomyBalance::MaxOfflineEarnings(level);
    moneyEarned = std::min(money, cap);
    if (Platform::Text* text = moneyText.Get()) text->SetText("$" + BigNumberHelper::ShortHand(moneyEarned));
    if (Platform::Text* text = maxEarningsText.Get()) {
        text->SetText("Max Idle Earnings\n" + CurrentJobTitle() + ": $" + BigNumberHelper::ShortHand(cap));
    }
    StopAllRoutines();
    StartRoutine(OpenAnimation());
}

void IdleEarnings::Continue() {
    if (Platform::Button* button = continueButton.Get()) button->gameObject().SetActive(false);
    PlayerStats::Instance().AddMoney(moneyEarned, "IdleEarnings", "IdleEarnings_" + CurrentJobTitle(), false);
    StopAllRoutines();
    StartRoutine(CloseAnimation());
}

Platform::Routine IdleEarnings::OpenAnimation() {
    if (Platform::GameObject* whole = container.Get()) whole->SetActive(true);
    if (Platform::Image* backdrop = bgImage.Get()) {
        backdrop->gameObject().SetActive(true);
        backdrop->SetColor(Color::Clear());
    }
    if (Platform::Button* button = continueButton.Get()) button->transform().SetLocalScale(Vector3::Zero());
    if (!moneyColorKnown) {
        if (Platform::RawImage* pattern = scrollingMoney.Get()) moneyColor = pattern->GetColor();
        moneyColorKnown = true;
    }

    float t = 0.0f;
    while (t < 1.0f) {
        t += Platform::Time::DeltaTime();
        const float e = Easing::Elastic::Out(t);
        // Unclamped: the panel overshoots, then settles.
        if (Platform::RectTransform* p = panel.Get()) p->SetLocalScale(Vector3(e, e, e));
        if (Platform::Text* text = moneyText.Get()) {
            const float s = 0.75f + 0.25f * e;
            text->transform().SetLocalScale(Vector3(s, s, 0.0f));
        }
        // The shine sweeps across during the second half.
        if (Platform::RectTransform* shine = moneyEarnedShine.Get()) {
            shine->SetAnchoredPosition(Vector2(SHINE_FROM + SHINE_TRAVEL * Clamp01((t - 0.5f) * 2.0f), 0.0f));
        }
        if (Platform::RawImage* pattern = scrollingMoney.Get()) {
            pattern->SetColor(Color::Lerp(START_COLOR, moneyColor, Clamp01(t)));
        }
        if (Platform::Image* backdrop = bgImage.Get()) backdrop->SetColor(bgImageColor * Clamp01(t));
        co_await Platform::NextFrame();
    }

    if (Platform::Button* button = continueButton.Get()) button->gameObject().SetActive(true);
    t = 0.0f;
    while (t < 1.0f) {
        t += Platform::Time::DeltaTime();
        if (Platform::Button* button = continueButton.Get()) {
            const float e = Easing::Elastic::Out(t);
            button->transform().SetLocalScale(Vector3(e, e, e));
        }
        if (Platform::RectTransform* shine = moneyEarnedShine.Get()) {
            shine->SetAnchoredPosition(Vector2(SHINE_FROM + SHINE_TRAVEL * Clamp01(t), 0.0f));
        }
        co_await Platform::NextFrame();
    }
}

Platform::Routine IdleEarnings::CloseAnimation() {
    // A quarter-second swell to 1.2 ...
    float t = 0.0f;
    while (t < 1.0f) {
        t += 4.0f * Platform::Time::DeltaTime();
        const float s = 1.0f + 0.2f * Clamp01(Easing::Exponential::Out(t));
        if (Platform::RectTransform* p = panel.Get()) p->SetLocalScale(Vector3(s, s, s));
        co_await Platform::NextFrame();
    }
    // ... then half a second shrinking away while the backdrop and the pattern fade out.
    t = 0.0f;
    while (t < 1.0f) {
        t += 2.0f * Platform::Time::DeltaTime();
        const float u = Clamp01(Easing::Exponential::In(t));
        const float s = 1.2f * (1.0f - u);
        if (Platform::RectTransform* p = panel.Get()) p->SetLocalScale(Vector3(s, s, s));
        if (Platform::Image* backdrop = bgImage.Get()) {
            backdrop->SetColor(Color::Lerp(bgImageColor, Color::Clear(), Clamp01(t)));
        }
        if (Platform::RawImage* pattern = scrollingMoney.Get()) {
            pattern->SetColor(Color::Lerp(moneyColor, START_COLOR, Clamp01(t)));
        }
        co_await Platform::NextFrame();
    }
    if (Platform::GameObject* whole = container.Get()) whole->SetActive(false);
}

}  // namespace Velmora
