#pragma once
// A scene object that shows one of the primitive shapes with a lit material of its own colour, the
// building block of placeholder props. Colliders are the physics layer's business: add one if the
// object must be hit or tapped.
#include <string>

#include "platform/math/color.h"
#include "platform/render/primitives.h"

namespace Platform {

class GameObject;
class Transform;

// A soft sand colour: reads as "an object" on any of the room colours.
constexpr Color DEFAULT_PRIMITIVE_COLOR{0.91f, 0.76f, 0.58f, 1.0f};

GameObject& CreatePrimitive(PrimitiveType type, std::string name, Transform* parent = nullptr,
                            Color color = DEFAULT_PRIMITIVE_COLOR);

}  // namespace Platform
