#pragma once
// The game's one palette: warm room colours, one accent for everything the player can press, a
// money green, and a colour per need.
#include "platform/math/color.h"

namespace Velmora::Palette {

using Platform::Color;

constexpr Color FLOOR{0.72f, 0.53f, 0.38f, 1.0f};
constexpr Color WALL{0.95f, 0.88f, 0.78f, 1.0f};
constexpr Color WALL_SIDE{0.89f, 0.80f, 0.69f, 1.0f};
constexpr Color WOOD{0.60f, 0.40f, 0.26f, 1.0f};
constexpr Color FABRIC{0.36f, 0.52f, 0.70f, 1.0f};
constexpr Color PLANT{0.36f, 0.62f, 0.36f, 1.0f};
constexpr Color POT{0.80f, 0.45f, 0.32f, 1.0f};
constexpr Color SCREEN{0.16f, 0.20f, 0.28f, 1.0f};
constexpr Color LAMP_GLOW{1.0f, 0.86f, 0.55f, 1.0f};
constexpr Color SKY{0.62f, 0.78f, 0.92f, 1.0f};

constexpr Color PANEL{1.0f, 0.98f, 0.95f, 0.96f};
constexpr Color SHADOW{0.20f, 0.12f, 0.06f, 0.35f};
constexpr Color TEXT_DARK{0.24f, 0.18f, 0.14f, 1.0f};
constexpr Color TEXT_LIGHT{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color ACCENT{0.98f, 0.55f, 0.24f, 1.0f};
constexpr Color TRACK{0.90f, 0.85f, 0.79f, 1.0f};
constexpr Color MONEY{0.24f, 0.75f, 0.35f, 1.0f};
// A price the player cannot pay yet, and a need running low.
constexpr Color WARNING{0.88f, 0.24f, 0.22f, 1.0f};

constexpr Color NEED_FOCUS{0.98f, 0.55f, 0.24f, 1.0f};
constexpr Color NEED_HEALTH{0.90f, 0.33f, 0.36f, 1.0f};
constexpr Color NEED_HYGIENE{0.31f, 0.66f, 0.90f, 1.0f};
constexpr Color NEED_SOCIAL{0.62f, 0.45f, 0.86f, 1.0f};

}  // namespace Velmora::Palette
