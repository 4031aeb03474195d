#pragma once
// What the bot reads off the screen, as a player sees it: whether an element is shown and where to
// touch it.
#include <string>

#include "platform/math/vector.h"

namespace Platform {
class GameObject;
}

namespace VelmoraSim {

// A path under the overlay canvas.
std::string Overlay(const char* path);
// The element at the path is there and active in the hierarchy.
bool Shown(const std::string& path);
// The screen point a finger touches: an interface element's centre, or a room object's place in view.
Platform::Vector2 OnScreen(Platform::GameObject& object);

}  // namespace VelmoraSim
