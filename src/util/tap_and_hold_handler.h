#pragma once
// A press-and-hold area. While a finger holds it every handler raises OnHold once a frame, otherwise
// OnRelease once a frame, from the first frame on, so a listener (a minigame charging while the
// player holds) is told the state every frame rather than only when it changes. Sliding the finger
// off the area counts as letting go.
#include <functional>

#include "platform/events/static_event.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

using TouchEvent = Platform::StaticEvent<>;

class TapAndHoldHandler : public Platform::Component,
                          public Platform::IPointerDownHandler,
                          public Platform::IPointerUpHandler,
                          public Platform::IPointerExitHandler {
public:
    bool isCurrentlyHeld = false;

    // Keep the subscription while listening; resetting it unsubscribes.
    static Platform::Subscription SubscribeOnHold(std::function<void()> handler);
    static Platform::Subscription SubscribeOnRelease(std::function<void()> handler);

    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnPointerExit(Platform::PointerEventData& eventData) override;

protected:
    void Update() override;
    // A hold cannot outlive the area: its release would never arrive.
    void OnDisable() override;

private:
    static TouchEvent OnHold;
    static TouchEvent OnRelease;
};
