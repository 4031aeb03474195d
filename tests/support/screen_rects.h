#pragma once
// Where interface elements are on the screen, for the picture tests' layout checks: an element's
// rectangle in screen pixels from the bottom left, and whether rectangles stay on screen or meet.
#include <gtest/gtest.h>

#include <string>

#include "platform/math/rect.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Velmora::Testing {

// The element at the scene path; an empty rectangle, with a failure, when there is none.
inline Platform::Rect ScreenRectOf(const std::string& path) {
    Platform::GameObject* object = Platform::GameObject::FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? static_cast<Platform::RectTransform&>(object->transform()).WorldRect() : Platform::Rect();
}

// Wholly on a screen of w by h pixels.
inline bool Inside(const Platform::Rect& r, float w, float h) {
    return r.XMin() >= 0.0f && r.YMin() >= 0.0f && r.XMax() <= w && r.YMax() <= h;
}

// The two share some area (touching edges do not count).
inline bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

}  // namespace Velmora::Testing
