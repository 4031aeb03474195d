// A canvas whose screen changes shape while it runs (a phone turned, a window resized) must end up
// as a canvas built at the new size: the same scale, the same rectangles, the same vertices.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/ui_test_scene.h"

using namespace Platform;

namespace {

struct Size {
    int width, height;
};

// A bottom bar the way a game lays one out: stretched along the canvas's width, a row of buttons
// sharing it, and a card anchored to the top-right corner.
struct Built {
    std::vector<RectTransform*> parts;
};

Built BuildBar(UITest::Scene& scene) {
    auto& scaler = scene.canvas->gameObject().AddComponent<CanvasScaler>();
    scaler.matchWidthOrHeight = 0.5f;  // both sides count, so any change of shape changes the scale
    Built built;
    RectTransform& bar = UITest::AddImage("Bar", scene.Root(), {}).rectTransform();
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetPivot({0.5f, 0});
    bar.SetSizeDelta({-40, 200});
    bar.SetAnchoredPosition({0, 20});
    auto& row = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.padding = {10, 10, 10, 10};
    row.spacing = 10;
    built.parts.push_back(&bar);
    for (const char* name : {"Work", "Shop", "Home"}) {
        RectTransform& button = UITest::AddImage(name, bar, {0, 0, 1, 1}).rectTransform();
        button.gameObject().AddComponent<LayoutElement>().flexibleWidth = 1;
        built.parts.push_back(&button);
    }
    RectTransform& card = UITest::AddImage("Card", scene.Root(), {}).rectTransform();
    card.Place({1, 1}, {300, 120}, {-20, -20}, {1, 1});
    built.parts.push_back(&card);
    return built;
}

struct Seen {
    float scale = 0.0f;
    std::vector<Rect> rects;
    std::vector<UIVertex> vertices;
};

Seen Look(const UITest::Scene& scene, const Built& built) {
    Seen seen;
    seen.scale = scene.canvas->ScaleFactor();
    for (const RectTransform* part : built.parts) seen.rects.push_back(part->WorldRect());
    seen.vertices = scene.ui.DrawList().vertices;
    return seen;
}

const Size SIZES[] = {{960, 540}, {1200, 900}, {2000, 500}, {540, 960}};

}  // namespace

TEST(UiCanvasScaler, AResizedCanvasMatchesOneBuiltAtTheNewSize) {
    std::vector<Seen> fresh;
    for (const Size& size : SIZES) {
        UITest::Scene scene(HeadlessSettings{.screenWidth = size.width, .screenHeight = size.height});
        const Built built = BuildBar(scene);
        scene.ui.Refresh();
        fresh.push_back(Look(scene, built));
    }

    UITest::Scene scene(HeadlessSettings{.screenWidth = 540, .screenHeight = 960});
    const Built built = BuildBar(scene);
    scene.ui.Refresh();
    for (size_t i = 0; i < std::size(SIZES); ++i) {
        const Size& size = SIZES[i];
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        scene.app.Resize(size.width, size.height);
        scene.app.Step();
        const Seen now = Look(scene, built);
        const Seen& expected = fresh[i];
        EXPECT_FLOAT_EQ(now.scale, expected.scale);
        EXPECT_NEAR(now.scale, scene.canvas->GetComponent<CanvasScaler>()->ComputeScale(size.width, size.height),
                    1e-6f);
        for (size_t p = 0; p < expected.rects.size(); ++p) {
            UITest::ExpectRect(now.rects[p], expected.rects[p], 1e-2f);
        }
        ASSERT_EQ(now.vertices.size(), expected.vertices.size());
        for (size_t v = 0; v < expected.vertices.size(); ++v) {
            EXPECT_NEAR(now.vertices[v].position.x, expected.vertices[v].position.x, 1e-2f) << v;
            EXPECT_NEAR(now.vertices[v].position.y, expected.vertices[v].position.y, 1e-2f) << v;
        }
    }
}

TEST(UiCanvasScaler, OnlyAFrameWithANewSizeRebuildsTheInterface) {
    UITest::Scene scene(HeadlessSettings{.screenWidth = 540, .screenHeight = 960});
    BuildBar(scene);
    scene.app.Step();
    const unsigned version = Screen::SizeVersion();

    scene.app.Step();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0) << "a steady frame";

    scene.app.Resize(540, 960);  // the size it already has, as a window reports after a move
    scene.app.Step();
    EXPECT_EQ(Screen::SizeVersion(), version);
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0) << "the same size again";

    scene.app.Resize(960, 540);
    scene.app.Step();
    EXPECT_NE(Screen::SizeVersion(), version);
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 5) << "every graphic is drawn at its new place";
    scene.app.Step();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0) << "the frame after";
}
