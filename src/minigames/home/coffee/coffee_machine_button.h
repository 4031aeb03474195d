#pragma once
// A push button on the machine: while a finger holds it, it pours its liquid every frame. It sits on
// a collider so presses arrive from the event system through the camera.
#include <memory>

#include "minigames/home/coffee/liquid.h"
#include "platform/events/static_event.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_events.h"

namespace Velmora::CoffeeMinigame {

class CoffeeMachineButton : public Platform::Component,
                            public Platform::IPointerDownHandler,
                            public Platform::IPointerUpHandler,
                            public Platform::IPointerExitHandler {
public:
    // Every frame while a button is held, with that button's liquid.
    static Platform::StaticEvent<Liquid&> OnPourLiquid;
    // A finger let go of (or slid off) a button.
    static Platform::StaticEvent<> OnPourStop;

    bool shouldPourCoffee = false;
    std::shared_ptr<Liquid> liquid;
    // How far the cap sinks into the machine while held (local units along its push axis).
    float pressDepth = 0.5f;

    // Takes the liquid and shows its colour on the cap.
    void SetLiquid(std::shared_ptr<Liquid> newLiquid);

    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnPointerExit(Platform::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    void Release();
    void ShowPressed(bool pressed);

    Platform::Vector3 restPosition;
    bool capPressed = false;
};

}  // namespace Velmora::CoffeeMinigame
