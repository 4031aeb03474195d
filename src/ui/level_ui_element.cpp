/*
 * Shows the player's level, job titles and XP progress, following PlayerStats events while
 * enabled. An XP change sets the main fill at once and Update lets a second fill trail behind it,
 * while the star pulses in a coroutine. Start records the star's resting look, which each pulse
 * starts from and returns to. Nothing is subscribed or drawn until the view is bound.
 */
#include "ui/level_ui_element.h"

#include <algorithm>

#include "data/economy_data.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/player_stats.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

bool LevelUIElement::Bind(const LevelUIElementView& parts) {
    return BindView("LevelUIElement", parts, view, bound);
}

void LevelUIElement::OnEnable() {
    if (!bound) return;
    xpEarned = PlayerStats::OnXPEarned.Subscribe([this](int32_t v, int32_t t) { HandleXPEarned(v, t); });
    levelUp = PlayerStats::OnLevelUp.Subscribe([this](int32_t v, int32_t t) { HandleLevelUp(v, t); });
}

void LevelUIElement::OnDisable() {
    xpEarned.Reset();
    levelUp.Reset();
    // A pulse cut short would leave the star grown and tinted.
    if (pulsing) RestoreStar();
    pulsing = false;
}

void LevelUIElement::Start() {
    if (!bound) return;
    const float percent = PlayerStats::Instance().CurrentXPPercent();
    view.fill->SetFillAmount(percent);
    view.fillFollow->SetFillAmount(percent);
    RefreshTitles();
    starScaleOrigin = view.star->transform().LocalScale();
    interiorScaleOrigin = view.starInterior->transform().LocalScale();
    starColorOrigin = view.star->GetColor();
    interiorColorOrigin = view.starInterior->GetColor();
    started = true;
}

void LevelUIElement::RefreshTitles() {
    const int32_t level = PlayerStats::Instance().CurrentLevel();
    const EconomyBalance& economy = GameData().economy;
    view.levelText->SetText(std::to_string(level));
    titleText.assign(economy.CurrentJobTitle(level));
    titleText += " <size=75%><alpha=#AA>LVL";
    titleText += std::to_string(level);
    view.jobTitle->SetText(titleText);
    view.nextJobTitle->SetText(economy.GetJobTitle(level));
}

void LevelUIElement::Update() {
    if (!bound) return;
    const float follow = view.fillFollow->FillAmount();
    // Covers a share of the remaining gap each frame: at 0.02 seconds the step is 0.04, so a gap
    // of 0.5 shrinks by 0.02. The clamp stops a frame longer than half a second from overshooting
    // the main fill.
    const float step = std::clamp(2.0f * Platform::Time::DeltaTime(), 0.0f, 1.0f);
    view.fillFollow->SetFillAmount(follow + (view.fill->FillAmount() - follow) * step);
}

void LevelUIElement::HandleXPEarned(int32_t value, int32_t) {
    view.fill->SetFillAmount(PlayerStats::Instance().CurrentXPPercent());
    PlayScaleAnim(value < 0);
}

void LevelUIElement::HandleLevelUp(int32_t, int32_t) {
    RefreshTitles();
    view.fill->SetFillAmount(1.0f);
    // A second level-up within the half second restarts the wait, so the earlier routine cannot
    // end the full bar too soon.
    StopRoutine(settle);
    settle = StartRoutine(SettleFill());
}

Platform::Routine LevelUIElement::SettleFill() {
    co_await Platform::Seconds(0.5f);
    view.fill->SetFillAmount(PlayerStats::Instance().CurrentXPPercent());
}

void LevelUIElement::PlayScaleAnim(bool flashRed) {
    // The origins are the resting look; a pulse before the bar started has none to come back to.
    if (!bound || !started || !IsActiveAndEnabled()) return;
    // Stopping a pulse leaves the star part grown and tinted, so it is restored before the next
    // one begins.
    if (pulsing) {
        StopRoutine(pulse);
        RestoreStar();
    }
    pulse = StartRoutine(Pulse(flashRed));
}

void LevelUIElement::RestoreStar() {
    view.star->transform().SetLocalScale(starScaleOrigin);
    view.starInterior->transform().SetLocalScale(interiorScaleOrigin);
    view.star->SetColor(starColorOrigin);
    view.starInterior->SetColor(interiorColorOrigin);
}

Platform::Routine LevelUIElement::Pulse(bool flashRed) {
    pulsing = true;
    const Platform::Color flash = flashRed ? LOSS_FLASH : GAIN_FLASH;
    const auto step = [&](float timer) {
        const float c = Easing::Cubic::Out(timer / PULSE_HALF_SECONDS);
        // At c = 0.5 the star is 1.125 times its resting size, at c = 1 it is 1.25 times. Scaling
        // from the stored origin keeps the growth from adding up over frames.
        const float grow = 1.0f + 0.25f * c;
        view.star->transform().SetLocalScale(starScaleOrigin * grow);
        view.starInterior->transform().SetLocalScale(interiorScaleOrigin * grow);
        const float k = std::clamp(c, 0.0f, 1.0f);
        view.star->SetColor(Platform::Color::Lerp(starColorOrigin, flash, k));
        view.starInterior->SetColor(Platform::Color::Lerp(interiorColorOrigin, flash, k));
    };
    float timer = 0.0f;
    while (timer < PULSE_HALF_SECONDS) {
        step(timer);
        timer += Platform::Time::DeltaTime();
        co_await Platform::NextFrame();
    }
    view.star->SetColor(flash);
    // The last frame usually carries the timer past the half, so it is cut back to start shrinking
    // from the exact peak.
    timer = std::min(timer, PULSE_HALF_SECONDS);
    while (timer >= 0.0f) {
        step(timer);
        timer -= Platform::Time::DeltaTime();
        co_await Platform::NextFrame();
    }
    // The loop ends once the timer drops below zero, so its last drawn frame can still be slightly
    // grown; this sets the exact resting look.
    RestoreStar();
    pulsing = false;
}

}  // namespace Velmora
