#pragma once
// The one place minigames read the player's finger: the first touch, with the primary mouse button
// and the space bar accepted as well. Presses and holds are not reported while the development menu
// is open, so tapping the menu does not play the minigame underneath; releases still are, so a hold
// that began before the menu opened can end.
#include "platform/events/event.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

class InputSystem : public Platform::Component, public Platform::SingleInstance<InputSystem> {
public:
    // Kept up to date by the development menu, which sits above the input layer.
    bool debugMenuOpen = false;
    // Pointer position at the previous GetDeltaPosition call while the mouse button is held.
    Platform::Vector2 lastTouchPos;

    bool GetPlayerTapped() const;
    bool GetHeldTouch() const;
    bool GetPlayerReleaseTap() const;
    bool GetTouchRelease() const;
    Platform::Vector2 GetCurTouchPos() const;
    // Movement since the last call (mouse) or since the previous frame (touch).
    Platform::Vector2 GetDeltaPosition();

protected:
    void Awake() override;
};
