/*
 * Answers input queries by reading the current engine's snapshot, so an engine must be current
 * whenever a valid query is made. Button and key arguments are checked before they become indices,
 * and a bad one reads as false.
 */
#include "platform/input/input.h"

#include "platform/app/engine.h"

namespace Platform {
namespace {
// The check comes first in each `&&`, so -1 or 3 returns false without touching the bitset.
bool ValidButton(int button) { return button >= 0 && button < MOUSE_BUTTON_COUNT; }
bool ValidKey(Key key) { return key != Key::None && key != Key::Count; }
}  // namespace

const InputSnapshot& Input::Current() { return Engine::Current().Input().Snapshot(); }

int Input::TouchCount() { return Current().touchCount; }

Touch Input::GetTouch(int index) {
    const InputSnapshot& s = Current();
    // Slots past touchCount can still hold touches from earlier frames, so the limit is the count,
    // not the array size.
    if (index < 0 || index >= s.touchCount) return Touch{};
    return s.touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButton(int button) { return ValidButton(button) && Current().mouseHeld[static_cast<size_t>(button)]; }
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && Current().mouseDown[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && Current().mouseUp[static_cast<size_t>(button)]; }
Vector2 Input::MousePosition() { return Current().mousePosition; }
Vector2 Input::MouseScrollDelta() { return Current().mouseScrollDelta; }

bool Input::GetKey(Key key) { return ValidKey(key) && Current().keysHeld[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(Key key) { return ValidKey(key) && Current().keysDown[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(Key key) { return ValidKey(key) && Current().keysUp[static_cast<size_t>(key)]; }

}  // namespace Platform
