/*
 * Gives a button its pressed look and turns a long press into repeated OnButtonHeld events.
 * Pointer down starts the hold and its timer, Update counts frame time and raises the event, and
 * pointer up ends the hold and notes whether it ever fired. The click handler collects that note
 * through ConsumeHoldRelease, which clears it.
 */
#include "ui/custom_button_behaviour.h"

#include "platform/math/vector.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "progression/haptics.h"
#include "util/view_check.h"

namespace Velmora {

bool CustomButtonBehaviour::Bind(const CustomButtonBehaviourView& parts) {
    return BindView("CustomButtonBehaviour", parts, view, bound);
}

void CustomButtonBehaviour::OnEnable() {
    if (!bound) return;
    view.buttonFillOverlay->SetEnabled(false);
    view.contents->SetLocalScale(Platform::Vector3::One());
}

void CustomButtonBehaviour::Start() {
    buttonComponent = GetComponent<Platform::Button>();
}

bool CustomButtonBehaviour::Ignored() const {
    const Platform::Button* button = buttonComponent.Get();
    // Without a Button component, or before Start has looked it up, the reference is null and
    // presses are accepted.
    return button != nullptr && !button->IsInteractable();
}

void CustomButtonBehaviour::OnPointerDown(Platform::PointerEventData&) {
    if (!bound || Ignored()) return;
    view.buttonFillOverlay->SetEnabled(true);
    const float s = PRESSED_SCALE;
    view.contents->SetLocalScale(Platform::Vector3(s, s, s));
    Haptics::Play(HapticPulse::LightImpact);
    isHeld = true;
    timer = 0.0f;
    firstHoldEventTriggered = false;
    holdReleased = false;
}

void CustomButtonBehaviour::OnPointerUp(Platform::PointerEventData&) {
    if (!bound || Ignored()) return;
    view.buttonFillOverlay->SetEnabled(false);
    view.contents->SetLocalScale(Platform::Vector3::One());
    Haptics::Play(HapticPulse::LightImpact);
    // Only a press that was still held ends here: a second up for the same press changes nothing.
    if (isHeld) holdReleased = firstHoldEventTriggered;
    isHeld = false;
    timer = 0.0f;
    firstHoldEventTriggered = false;
}

bool CustomButtonBehaviour::ConsumeHoldRelease() {
    const bool was = holdReleased;
    holdReleased = false;
    return was;
}

void CustomButtonBehaviour::Update() {
    if (!isHeld) return;
    timer += Platform::Time::DeltaTime();
    // With frames of 0.04 s the first event comes on the eighth frame (0.32 s) and the next ones
    // on every third (0.12 s). The timer restarts from zero instead of keeping the excess, so a
    // long frame raises one event, not several.
    const float wait = firstHoldEventTriggered ? REPEAT_SECONDS : FIRST_HOLD_SECONDS;
    if (timer > wait) {
        timer = 0.0f;
        firstHoldEventTriggered = true;
        OnButtonHeld();
    }
}

}  // namespace Velmora
