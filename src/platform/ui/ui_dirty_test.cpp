/*
 * Checks that a refresh rebuilds only the graphics whose look or place changed. Each test brings a
 * scene of five images to rest, makes a change and compares RebuiltGraphicCount, which covers the
 * latest refresh alone. Vertex checks confirm that the new colours and positions reached the draw
 * list.
 */
#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_test_scene.h"

using namespace Platform;

namespace {
// Two cards of two images each, and a backdrop.
struct Cards {
    // The tests rely on this order. Graphics are drawn as backdrop, left frame, left icon, right
    // frame, right icon, with four vertices each, so their vertices start at 0, 4, 8, 12 and 16.
    explicit Cards(UITest::Scene& scene) {
        backdrop = &UITest::AddImage("Backdrop", scene.Root(), {0, 0, 1080, 1920});
        left = &UITest::AddElement("Left", scene.Root(), {100, 100, 300, 300});
        right = &UITest::AddElement("Right", scene.Root(), {500, 100, 300, 300});
        leftFrame = &UITest::AddImage("Frame", *left, {0, 0, 300, 300});
        leftIcon = &UITest::AddImage("Icon", *left, {10, 10, 50, 50});
        rightFrame = &UITest::AddImage("Frame", *right, {0, 0, 300, 300});
        rightIcon = &UITest::AddImage("Icon", *right, {10, 10, 50, 50});
    }
    Image* backdrop;
    RectTransform* left;
    RectTransform* right;
    Image* leftFrame;
    Image* leftIcon;
    Image* rightFrame;
    Image* rightIcon;
};
}  // namespace

TEST(UiDirtyTracking, OnlyWhatChangedIsRebuilt) {
    UITest::Scene scene;
    Cards cards(scene);
    scene.ui.Refresh();
    // The first refresh has to build all five.
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 5);
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0);

    cards.leftIcon->SetColor(Color::Red());
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);
    EXPECT_EQ(scene.ui.DrawList().vertices[8].color,
              ToColor32(Color::Red()));  // backdrop, frame, then the icon
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0);

    cards.right->SetAnchoredPosition({520, 120});  // moves its subtree only
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 2);
    // Vertex 12 is the right frame's first corner, now at the card's new left edge.
    EXPECT_FLOAT_EQ(scene.ui.DrawList().vertices[12].position.x, 520.0f);

    cards.leftIcon->SetFillAmount(0.5f);  // no effect on a simple image, but marked all the same
    cards.rightIcon->SetType(ImageType::Filled);
    scene.ui.Refresh();
    // One for each icon marked above.
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 2);
}

TEST(UiDirtyTracking, ACanvasGroupFadeRecoloursItsSubtreeOnly) {
    UITest::Scene scene;
    Cards cards(scene);
    auto& group = cards.left->gameObject().AddComponent<CanvasGroup>();
    scene.ui.Refresh();
    // The second refresh brings the count to zero before the fade starts.
    scene.ui.Refresh();
    ASSERT_EQ(scene.ui.RebuiltGraphicCount(), 0);

    group.alpha = 0.5f;  // a plain field: the system notices the effective alpha moving
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 2);
    // Held by reference, so the checks further down read the list as later refreshes leave it.
    const UIDrawList& list = scene.ui.DrawList();
    EXPECT_EQ(list.vertices[0].color.a, 255);   // backdrop
    // Half of 255 is 127.5, which rounds to 128.
    EXPECT_EQ(list.vertices[4].color.a, 128);   // the left card
    EXPECT_EQ(list.vertices[8].color.a, 128);
    EXPECT_EQ(list.vertices[12].color.a, 255);  // the right card
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0);

    // A group added above both cards fades everything below it, nested groups multiplying.
    auto& all = scene.Root().gameObject().AddComponent<CanvasGroup>();
    all.alpha = 0.5f;
    scene.ui.Refresh();
    // The group sits on the root, so the backdrop fades as well.
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 5);
    // Both groups apply here: 0.5 * 0.5 * 255 = 63.75, rounded to 64.
    EXPECT_EQ(list.vertices[4].color.a, 64);
    EXPECT_EQ(list.vertices[12].color.a, 128);
}

TEST(UiDirtyTracking, ANewCanvasScaleRebuildsEverything) {
    UITest::Scene scene;
    auto& scaler = scene.canvas->gameObject().AddComponent<CanvasScaler>();
    Cards cards(scene);
    scene.ui.Refresh();
    Screen::SetSize(540, 960);
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 5);
    // The frame's right edge is at 100 + 300 = 400 canvas pixels, times the new scale of 0.5.
    EXPECT_FLOAT_EQ(scene.ui.DrawList().vertices[6].position.x,
                    200.0f);  // the left frame's top-right, halved

    // Matching the height gives 960 / 1920 = 0.5, the same as 540 / 1080 by width.
    scaler.matchWidthOrHeight = 1.0f;  // same scale for this screen: nothing to do
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0);
}

TEST(UiDirtyTracking, SteadyFramesRebuildNothing) {
    UITest::Scene scene;
    Cards cards(scene);
    // Lets the first build happen before the steady frames are counted.
    scene.app.Step(2);
    for (int frame = 0; frame < 3; ++frame) {
        scene.app.Step();
        EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0) << frame;
        // Shows that the zero above does not come from an empty scene.
        EXPECT_EQ(scene.ui.GraphicsInDrawOrder().size(), 5u);
    }
    cards.leftFrame->SetColor(Color::Blue());
    scene.app.Step();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);
}
