/*
 * Turns a press and release on one answer into a single broadcast selection, and fades the answer
 * that was not chosen. SetText arms the button in its resting colours, OnPointerDown marks it
 * pressed, and OnPointerUp disarms it and raises a static event with its id. Enabled buttons
 * listen to that event, and one with a different id runs FadeOut. CaptureLook has to store the
 * resting scale and colours first, because SetText, the fade and the scaling all start from them.
 */
#include "minigames/work/customer_service/response_button.h"

#include <algorithm>

#include "platform/math/math_util.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "progression/ab_manager.h"
#include "progression/haptics.h"
#include "util/view_check.h"

namespace Velmora::CustomerServiceMinigame {

Platform::StaticEvent<int> ResponseButton::OnResponseSelected;

namespace {

constexpr Platform::Color BUTTON_CLEAR{0, 0, 0, 0};
constexpr float PRESS_JUMP = 1.1f;
constexpr float FADE_SECONDS = 0.1f;
// Shares of the remaining distance per second: at 60 frames a second a press closes about two
// thirds of the gap each frame, a release one third.
constexpr float PRESSED_RATE = 40.0f;
constexpr float RELEASED_RATE = 20.0f;

}  // namespace

void ResponseButton::Awake() {
    CaptureLook();
}

bool ResponseButton::Bind(const ResponseButtonView& parts) {
    if (!BindView("ResponseButton", parts, view, bound)) return false;
    // The new parts may have other colours, so the resting look is taken again. Capturing during a
    // press or fade would store that passing look as the resting one.
    CaptureLook();
    return true;
}

void ResponseButton::CaptureLook() {
    originalScale = transform().LocalScale();
    if (Platform::Image* image = view.sourceImage.Get()) startingColor = image->GetColor();
    if (Platform::Text* label = view.bodyText.Get()) textColor = label->GetColor();
}

void ResponseButton::OnEnable() {
    responseSelected = OnResponseSelected.Subscribe([this](int index) { HandleResponse(index); });
}

void ResponseButton::OnDisable() {
    responseSelected.Reset();
}

void ResponseButton::SetText(const std::string& text) {
    clickable = true;
    if (Platform::Image* image = view.sourceImage.Get()) image->SetColor(startingColor);
    if (Platform::Image* flash = view.flashImage.Get()) flash->SetColor(BUTTON_CLEAR);
    if (Platform::Text* label = view.bodyText.Get()) {
        label->SetColor(textColor);
        label->SetText(text);
    }
}

void ResponseButton::Hide() {
    if (Platform::Image* image = view.sourceImage.Get()) image->SetColor(BUTTON_CLEAR);
    if (Platform::Text* label = view.bodyText.Get()) label->SetColor(BUTTON_CLEAR);
}

void ResponseButton::HandleResponse(int index) {
    if (index != id) StartRoutine(FadeOut());
}

void ResponseButton::OnPointerDown(Platform::PointerEventData&) {
    if (!clickable) return;
    isPressed = true;
    transform().SetLocalScale(originalScale * PRESS_JUMP);
    if (Platform::Image* flash = view.flashImage.Get()) flash->SetColor(Platform::Color::White());
    Haptics::Play(HapticPulse::LightImpact);
}

void ResponseButton::OnPointerUp(Platform::PointerEventData&) {
    if (isPressed && clickable) {
        isPressed = false;
        // Disarmed before the event goes out, so a listener already sees this button as answered.
        clickable = false;
        OnResponseSelected(id);
        Haptics::Play(HapticPulse::LightImpact);
    }
    // Outside the condition, so the flash also clears when the finger left the button and nothing
    // was selected.
    if (Platform::Image* flash = view.flashImage.Get()) flash->SetColor(BUTTON_CLEAR);
}

void ResponseButton::OnPointerExit(Platform::PointerEventData&) {
    // Lifting the finger outside the button selects nothing.
    isPressed = false;
}

Platform::Routine ResponseButton::FadeOut() {
    clickable = false;
    float elapsed = 0.0f;
    while (elapsed < FADE_SECONDS) {
        const float t = Platform::Clamp01(elapsed / FADE_SECONDS);
        if (Platform::Image* image = view.sourceImage.Get()) image->SetColor(Platform::Color::Lerp(startingColor, BUTTON_CLEAR, t));
        if (Platform::Text* label = view.bodyText.Get()) label->SetColor(Platform::Color::Lerp(textColor, BUTTON_CLEAR, t));
        co_await Platform::NextFrame();
        elapsed += Platform::Time::DeltaTime();
    }
    // The loop ends before t reaches 1, so the last step would leave a faint trace without this.
    if (Platform::Image* image = view.sourceImage.Get()) image->SetColor(BUTTON_CLEAR);
    if (Platform::Text* label = view.bodyText.Get()) label->SetColor(BUTTON_CLEAR);
}

void ResponseButton::Update() {
    const ABVariables flags = ABManager::Instance().CurrentABVars();
    // In the bouncing layout only the bounces and the press jump move the scale.
    if (flags.choresImprovements2) return;
    Platform::Vector3 target = isPressed ? targetScale : originalScale;
    if (flags.choresImprovements1) target = isPressed ? Platform::Vector3::One() * PRESS_JUMP : Platform::Vector3::One();
    // Clamped so that a slow frame lands on the target: 0.05 seconds at rate 40 gives 2, which
    // would overshoot.
    const float k = Platform::Clamp01(Platform::Time::DeltaTime() * (isPressed ? PRESSED_RATE : RELEASED_RATE));
    const Platform::Vector3 scale = transform().LocalScale();
    transform().SetLocalScale(scale + (target - scale) * k);
}

}  // namespace Velmora::CustomerServiceMinigame
