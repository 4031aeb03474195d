#pragma once
// Keys the game and its development tools read. Backends map their own key codes onto these.
#include <cstdint>

namespace Platform {

enum class Key : uint8_t {
    None = 0,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    BackQuote, Minus, Equals, Comma, Period, Slash,
    Count
};

constexpr int KEY_COUNT = static_cast<int>(Key::Count);

enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };
constexpr int MOUSE_BUTTON_COUNT = 3;

}  // namespace Platform
