#pragma once
// Scaffolding for interface tests: a headless engine with an interface system and one canvas, and
// short ways to hang elements on it. Elements are placed by their bottom-left corner in canvas
// pixels, so on an unscaled canvas their rectangles read as screen rectangles.
#include <gtest/gtest.h>

#include <utility>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

namespace Platform::UITest {

class Scene {
public:
    explicit Scene(HeadlessSettings settings = {}) : app(Silenced(std::move(settings))) {
        app.GetEngine().AddSystem(ui);
        canvas = &GameObject::CreateWith<RectTransform>("Canvas").AddComponent<Canvas>();
    }

    RectTransform& Root() const { return canvas->rectTransform(); }

    HeadlessApp app;
    UISystem ui;
    Canvas* canvas = nullptr;

private:
    static HeadlessSettings Silenced(HeadlessSettings settings) {
        Log::SetEcho(false);
        return settings;
    }
};

// An element anchored at its parent's bottom-left corner, with its own corner at `area`'s position.
inline RectTransform& AddElement(const char* name, Transform& parent, const Rect& area) {
    auto& rect =
        static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).transform());
    rect.Place(Vector2(0, 0), area.Size(), area.Position(), Vector2(0, 0));
    return rect;
}

inline Image& AddImage(const char* name, Transform& parent, const Rect& area, Color color = Color::White()) {
    Image& image = AddElement(name, parent, area).gameObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
}

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.XMin(), expected.XMin(), tolerance);
    EXPECT_NEAR(actual.YMin(), expected.YMin(), tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace Platform::UITest
