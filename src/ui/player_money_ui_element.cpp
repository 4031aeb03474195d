/*
 * Shows the player's money and plays a short bounce whenever it changes. Enabling records the
 * resting look and subscribes to the money events; each event rewrites the text and starts the
 * bounce, which Update then steps frame by frame back to that look. Bind must have succeeded
 * before the element is enabled, or it neither subscribes nor draws.
 */
#include "ui/player_money_ui_element.h"

#include <algorithm>
#include <string>

#include "progression/player_stats.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

namespace {
constexpr const char* MONEY_ICON = "<sprite=0 tint=1>";
}

bool PlayerMoneyUIElement::Bind(const PlayerMoneyUIElementView& parts) {
    return BindView("PlayerMoneyUIElement", parts, view, bound);
}

void PlayerMoneyUIElement::OnEnable() {
    if (!bound) return;
    // Recorded before subscribing, so no bounce can have altered the look yet.
    textScaleOrigin = view.moneyText->transform().LocalScale();
    textColorOrigin = view.moneyText->GetColor();
    bgScaleOrigin = view.bg->transform().LocalScale();
    bgColorOrigin = view.bg->GetColor();
    moneyEarned =
        PlayerStats::OnMoneyEarned.Subscribe([this](int32_t v, int32_t t) { HandleMoneyEarned(v, t); });
    manualMoneyEarned =
        PlayerStats::OnManualMoneyEarned.Subscribe([this](int32_t v, int32_t t) { HandleMoneyEarned(v, t); });
    moneySpent =
        PlayerStats::OnMoneySpent.Subscribe([this](int32_t v, int32_t t) { HandleMoneySpent(v, t); });
}

void PlayerMoneyUIElement::Start() {
    if (bound) RefreshText();
}

void PlayerMoneyUIElement::OnDisable() {
    // The handlers capture this, so they are dropped while the element is disabled.
    moneyEarned.Reset();
    manualMoneyEarned.Reset();
    moneySpent.Reset();
    // A bounce cut short would otherwise be recorded as the resting look at the next enable.
    if (bouncing) RestoreLook();
    bouncing = false;
}

void PlayerMoneyUIElement::HandleMoneyEarned(int32_t, int32_t) {
    PlayBounce(false);
}

void PlayerMoneyUIElement::HandleMoneySpent(int32_t, int32_t) {
    PlayBounce(true);
}

void PlayerMoneyUIElement::RefreshText() {
    shownText.assign(MONEY_ICON);
    shownText += PlayerStats::Instance().GetMoneyString();
    view.moneyText->SetText(shownText);
}

// A change during a bounce starts it over from the recorded look, so bounces do not add up.
void PlayerMoneyUIElement::PlayBounce(bool red) {
    RefreshText();
    bouncing = true;
    bounceRed = red;
    bounceTimer = 0.0f;
    // The first step is taken at once; Update takes the rest from the next frame on.
    bounceStartFrame = Platform::Time::FrameCount();
    StepBounce();
}

void PlayerMoneyUIElement::Update() {
    // Without the frame check, a bounce started earlier in this frame would be stepped twice in
    // it.
    if (!bouncing || Platform::Time::FrameCount() == bounceStartFrame) return;
    // The step that reached 1 has already drawn the end of the bounce, so this only stops it.
    if (bounceTimer >= 1.0f) {
        bouncing = false;
        return;
    }
    StepBounce();
}

void PlayerMoneyUIElement::RestoreLook() {
    view.moneyText->transform().SetLocalScale(textScaleOrigin);
    view.moneyText->SetColor(textColorOrigin);
    view.bg->transform().SetLocalScale(bgScaleOrigin);
    view.bg->SetColor(bgColorOrigin);
}

void PlayerMoneyUIElement::StepBounce() {
    const Platform::Color flash = bounceRed ? SPENDING_FLASH : INCOME_FLASH;
    // The timer runs from 0 to 1: a frame of 1/16 s adds 0.125, so eight steps fill the half
    // second.
    bounceTimer += Platform::Time::DeltaTime() / BOUNCE_SECONDS;
    // Starts at 1.2 and settles at 1; the elastic curve overshoots, so the scale dips below 1 on
    // the way.
    const float s = 1.2f - 0.2f * Easing::Elastic::Out(bounceTimer);
    const Platform::Vector3 scale(s, s, s);
    // The last step can carry the timer past 1, and the clamp keeps the blend from leaving the
    // resting colour.
    const float c = std::clamp(Easing::Cubic::Out(bounceTimer), 0.0f, 1.0f);
    view.moneyText->transform().SetLocalScale(scale);
    view.moneyText->SetColor(Platform::Color::Lerp(Platform::Color::White(), textColorOrigin, c));
    view.bg->transform().SetLocalScale(scale);
    view.bg->SetColor(Platform::Color::Lerp(flash, bgColorOrigin, c));
}

}  // namespace Velmora
