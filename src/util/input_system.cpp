/*
 * Answers each query from the platform's input state at the moment of the call. The phase queries
 * look at the first touch through FirstTouchIn and then at the keyboard or mouse. GetDeltaPosition
 * alone changes state: while the mouse is held it moves lastTouchPos, so two readers in one frame
 * would split the movement between them.
 */
#include "util/input_system.h"

#include "platform/input/input.h"

using Platform::Input;
using Platform::Key;
using Platform::TouchPhase;
using Platform::Vector2;

namespace {
constexpr int PRIMARY_BUTTON = 0;

// Takes two phases because a hold may be either of two; callers wanting one pass it twice. The
// count is checked first so that touch 0 is requested only when it exists.
bool FirstTouchIn(TouchPhase a, TouchPhase b) {
    if (Input::TouchCount() == 0) return false;
    const TouchPhase phase = Input::GetTouch(0).phase;
    return phase == a || phase == b;
}
}  // namespace

void InputSystem::Awake() { ClaimInstance(); }

bool InputSystem::GetPlayerTapped() const {
    if (debugMenuOpen) return false;
    return FirstTouchIn(TouchPhase::Began, TouchPhase::Began) || Input::GetKeyDown(Key::Space) ||
           Input::GetMouseButtonDown(PRIMARY_BUTTON);
}

bool InputSystem::GetHeldTouch() const {
    if (debugMenuOpen) return false;
    return FirstTouchIn(TouchPhase::Stationary, TouchPhase::Moved) || Input::GetKey(Key::Space) ||
           Input::GetMouseButton(PRIMARY_BUTTON);
}

bool InputSystem::GetPlayerReleaseTap() const {
    return FirstTouchIn(TouchPhase::Ended, TouchPhase::Ended) || Input::GetKeyUp(Key::Space) ||
           Input::GetMouseButtonUp(PRIMARY_BUTTON);
}

bool InputSystem::GetTouchRelease() const {
    // Unlike GetPlayerReleaseTap, this ignores the space bar.
    return FirstTouchIn(TouchPhase::Ended, TouchPhase::Ended) || Input::GetMouseButtonUp(PRIMARY_BUTTON);
}

Vector2 InputSystem::GetCurTouchPos() const {
    // The mouse wins over a touch. With neither down the result is zero, which looks the same as a
    // pointer at the origin.
    if (Input::GetMouseButton(PRIMARY_BUTTON)) return Input::MousePosition();
    if (Input::TouchCount() == 0) return Vector2::Zero();
    return Input::GetTouch(0).position;
}

Vector2 InputSystem::GetDeltaPosition() {
    // Starting afresh on the press frame keeps the first delta from jumping from where the
    // previous drag ended.
    if (Input::GetMouseButtonDown(PRIMARY_BUTTON)) lastTouchPos = GetCurTouchPos();
    if (Input::GetMouseButton(PRIMARY_BUTTON)) {
        const Vector2 delta = Input::MousePosition() - lastTouchPos;
        lastTouchPos = GetCurTouchPos();
        return delta;
    }
    if (Input::TouchCount() == 0) return Vector2::Zero();
    return Input::GetTouch(0).deltaPosition;
}
