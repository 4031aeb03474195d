#pragma once
// A small interface for the tests of pointer events and controls: a headless app running the
// interface and event systems, a canvas over the whole screen at scale 1, and plain rectangles to
// press. Taps go through the input script, as a finger's would.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace Platform::UiTestScene {

// Draws nothing: the tests need rectangles to hit, not pixels.
class Box final : public Graphic {
public:
    void PopulateMesh(UIMeshBuilder&, float) const override {}
};

class InterfaceTest : public ::testing::Test {
protected:
    InterfaceTest() {
        Log::SetEcho(false);
        app.GetEngine().AddSystem(ui);
        app.GetEngine().AddSystem(events);
        canvas = &GameObject::CreateWith<RectTransform>("Canvas").AddComponent<Canvas>();
    }

    // A rectangle covering `area` of the screen, under `parent` (the canvas when null), with a Box
    // unless told otherwise.
    GameObject& Element(const std::string& name, GameObject* parent, Rect area, bool withBox = true) {
        GameObject& owner = parent ? *parent : canvas->gameObject();
        GameObject& element = GameObject::CreateWith<RectTransform>(name, &owner.transform());
        const Rect parentArea = static_cast<RectTransform&>(owner.transform()).WorldRect();
        const float scale = canvas->ScaleFactor();
        static_cast<RectTransform&>(element.transform())
            .Place({0, 0}, area.Size() / scale, (area.Position() - parentArea.Position()) / scale, {0, 0});
        if (withBox) element.AddComponent<Box>();
        return element;
    }

    static RectTransform& RectOf(const GameObject& object) {
        return static_cast<RectTransform&>(object.transform());
    }
    static Vector2 CenterOf(const GameObject& object) { return RectOf(object).WorldRect().Center(); }

    HeadlessApp app;
    UISystem ui;
    EventSystem events;
    Canvas* canvas = nullptr;
};

}  // namespace Platform::UiTestScene
