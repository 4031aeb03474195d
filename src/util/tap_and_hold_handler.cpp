/*
 * The pointer callbacks only set or clear a flag, and the update turns that flag into one event
 * call a frame. Both events are shared by all handlers, so a listener is not told which area
 * called it.
 */
#include "util/tap_and_hold_handler.h"

#include <utility>

TouchEvent TapAndHoldHandler::OnHold;
TouchEvent TapAndHoldHandler::OnRelease;

Platform::Subscription TapAndHoldHandler::SubscribeOnHold(std::function<void()> handler) {
    return OnHold.Subscribe(std::move(handler));
}

Platform::Subscription TapAndHoldHandler::SubscribeOnRelease(std::function<void()> handler) {
    return OnRelease.Subscribe(std::move(handler));
}

void TapAndHoldHandler::OnPointerDown(Platform::PointerEventData&) {
    isCurrentlyHeld = true;
}
void TapAndHoldHandler::OnPointerUp(Platform::PointerEventData&) {
    isCurrentlyHeld = false;
}
void TapAndHoldHandler::OnPointerExit(Platform::PointerEventData&) {
    isCurrentlyHeld = false;
}

// The flag is sampled here, so a press that lifts again before the next update is never reported
// as a hold.
void TapAndHoldHandler::Update() {
    if (isCurrentlyHeld) {
        OnHold.Invoke();
    } else {
        OnRelease.Invoke();
    }
}

void TapAndHoldHandler::OnDisable() {
    isCurrentlyHeld = false;
}
