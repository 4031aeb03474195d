#pragma once
// Colours as four floats, normally in [0, 1] (r, g, b, a; a = 1 is opaque), and as four bytes.
//
// Arithmetic does not clamp, so colours may pass through values beyond [0, 1] (an emission colour
// times an intensity); conversion to bytes clamps. Lerp clamps its parameter, LerpUnclamped does not.
// The default colour is Clear() (all zero).
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/math/math_util.h"

namespace Platform {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    // A warm yellow rather than (1, 1, 0), which looks greenish next to the other primaries.
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }

    // The same colour with another opacity, for fades.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Component-wise: tints, and masks of opacity.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales every component, alpha included, so colour * t fades a colour in with t.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr Color& operator+=(Color o) { return *this = *this + o; }
    constexpr Color& operator*=(Color o) { return *this = *this * o; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
    static constexpr Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

    // "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; anything else is nullopt.
    static constexpr std::optional<Color> FromHex(std::string_view text);
};

constexpr Color operator*(float s, Color c) {
    return c * s;
}

// A colour as bytes, as images and vertex colours store it.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    constexpr bool operator==(const Color32&) const = default;
};

// Clamps each component to [0, 1] and rounds to the nearest byte, so bytes survive a round trip.
constexpr Color32 ToColor32(Color c) {
    auto byte = [](float v) { return uint8_t(Clamp01(v) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
constexpr Color ToColor(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

constexpr std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    auto digit = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = digit(text[i + 1]), lo = digit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = uint8_t(hi * 16 + lo);
    }
    return ToColor(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
}

inline bool ApproxEqual(Color a, Color b, float eps = 1e-5f) {
    return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps && std::fabs(a.b - b.b) <= eps &&
           std::fabs(a.a - b.a) <= eps;
}

}  // namespace Platform
