/*
 * Pours a button's liquid while a finger holds it. The pointer handlers only set the held flag and
 * move the cap; Update does the pouring by raising an event each frame. The events are static, so
 * a listener hears every button through the same pair.
 */
#include "minigames/home/coffee/coffee_machine_button.h"

#include <utility>

#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace Velmora::CoffeeMinigame {

Platform::StaticEvent<Liquid&> CoffeeMachineButton::OnPourLiquid;
Platform::StaticEvent<> CoffeeMachineButton::OnPourStop;

void CoffeeMachineButton::SetLiquid(std::shared_ptr<Liquid> newLiquid) {
    liquid = std::move(newLiquid);
    Platform::Log::Info("Setting liquid.");
    if (!liquid) return;
    if (auto* renderer = GetComponent<Platform::MeshRenderer>()) {
        renderer->InstanceMaterial().SetColor("_BaseColor", liquid->color());
    }
}

void CoffeeMachineButton::OnPointerDown(Platform::PointerEventData&) {
    shouldPourCoffee = true;
    ShowPressed(true);
}

void CoffeeMachineButton::OnPointerUp(Platform::PointerEventData&) {
    Release();
}

void CoffeeMachineButton::OnPointerExit(Platform::PointerEventData&) {
    Release();
}

// Runs on both up and exit without checking for a hold, so listeners must accept repeated stops.
void CoffeeMachineButton::Release() {
    shouldPourCoffee = false;
    ShowPressed(false);
    OnPourStop();
}

void CoffeeMachineButton::Update() {
    if (!shouldPourCoffee) return;
    if (!liquid) {
        Platform::Log::Error("Liquid not set up!!");
        return;
    }
    OnPourLiquid(*liquid);
}

void CoffeeMachineButton::ShowPressed(bool pressed) {
    // A second press without a release would otherwise record the sunken position as the rest
    // position.
    if (pressed == capPressed) return;
    capPressed = pressed;
    if (!pressed) {
        transform().SetLocalPosition(restPosition);
        return;
    }
    // The cap's own up axis points out of the machine's front; pressing pushes it back along it.
    restPosition = transform().LocalPosition();
    const Platform::Vector3 inward = transform().LocalRotation() * Platform::Vector3::Down();
    // With a depth of 0.5 and a y scale of 0.1, the cap moves 0.05 in its parent's units.
    transform().SetLocalPosition(restPosition + inward * (pressDepth * transform().LocalScale().y));
}

}  // namespace Velmora::CoffeeMinigame
