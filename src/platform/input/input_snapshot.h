#pragma once
// What the player's fingers, mouse and keys did, as seen by one frame. Built once at the start of
// the frame, so every query within the frame agrees. Screen positions are in pixels with the origin
// at the bottom-left corner and y pointing up.
#include <array>
#include <bitset>
#include <cstdint>

#include "platform/input/keys.h"
#include "platform/math/vector.h"

namespace Platform {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Began;
};

struct InputSnapshot {
    static constexpr int MAX_TOUCHES = 10;

    std::array<Touch, MAX_TOUCHES> touches{};  // in the order the fingers went down
    int touchCount = 0;

    Vector2 mousePosition;
    Vector2 mouseScrollDelta;
    std::bitset<MOUSE_BUTTON_COUNT> mouseHeld, mouseDown, mouseUp;
    std::bitset<KEY_COUNT> keysHeld, keysDown, keysUp;
};

}  // namespace Platform
