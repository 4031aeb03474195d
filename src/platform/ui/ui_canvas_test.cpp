/*
 * Checks how a canvas gets its scale and size from the screen, which canvases are listed and in
 * what order, and how nested canvas groups combine. The scaling tests change the screen size or
 * the scaler, refresh the interface and compare the scale factor and world rectangles. The group
 * test reads the effective values at a leaf that has no group of its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_test_scene.h"

using namespace Platform;
using UITest::ExpectRect;

namespace {
// A match of 0 follows the width alone and 1 the height alone; values between blend the two.
struct ScaleCase {
    int width, height;
    float match;
    float expected;
};

// Scales are ratios to 1080 by 1920. A 1200 by 1600 screen gives 1.111 by width and 0.833 by
// height, so the match matters there, while 540 by 960 gives 0.5 either way.
const ScaleCase SCALES[] = {
    {1080, 1920, 0.0f, 1.0f},
    {1080, 1920, 1.0f, 1.0f},
    {540, 960, 0.0f, 0.5f},
    {540, 960, 0.7f, 0.5f},
    {1200, 1600, 0.0f, 1200.0f / 1080.0f},
    {1200, 1600, 1.0f, 1600.0f / 1920.0f},
    // Half way in logarithms: the geometric mean of the two matches.
    {1200, 1600, 0.5f, 0.96225044864f},  // sqrt(1200/1080 * 1600/1920)
    {2160, 1920, 0.5f, 1.41421356f},     // twice the width, the same height
};
}  // namespace

TEST(UiCanvasScaler, ScaleWithScreenSizeBlendsWidthAndHeightMatches) {
    UITest::Scene scene;
    auto& scaler = scene.canvas->gameObject().AddComponent<CanvasScaler>();
    for (const ScaleCase& c : SCALES) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScale(c.width, c.height), c.expected, 1e-5f)
            << c.width << " x " << c.height << " match " << c.match;
    }
    // In this mode the screen size has no say: 540 by 960 would give 0.5 when scaling with the
    // screen.
    scaler.uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(scaler.ComputeScale(540, 960), 2.0f);
}

TEST(UiCanvas, CoversTheScreenAndFollowsItsSize) {
    UITest::Scene scene;
    auto& scaler = scene.canvas->gameObject().AddComponent<CanvasScaler>();
    RectTransform& fill = UITest::AddElement("Fill", scene.Root(), {});
    fill.Stretch();
    RectTransform& corner = UITest::AddElement("Corner", scene.Root(), {});
    // Sits in the top-right corner, 100 canvas pixels a side, so its world rectangle depends on
    // both the scale and the screen size.
    corner.Place({1, 1}, {100, 100}, {0, 0}, {1, 1});

    struct Step {
        int width, height;
        float match;
        float scale;
    };
    const Step steps[] = {{1080, 1920, 0, 1.0f}, {540, 960, 0, 0.5f}, {1200, 1600, 1, 1600.0f / 1920.0f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        Screen::SetSize(s.width, s.height);
        scaler.matchWidthOrHeight = s.match;
        scene.ui.Refresh();
        const auto w = static_cast<float>(s.width), h = static_cast<float>(s.height);
        EXPECT_NEAR(scene.canvas->ScaleFactor(), s.scale, 1e-5f);
        ExpectRect(scene.Root().WorldRect(), {0, 0, w, h});
        // Dividing by the scale gives 540 / 0.5 = 1080 in the second step and 1200 / 0.833 = 1440
        // in the third.
        EXPECT_NEAR(scene.Root().Size().x, w / s.scale, 1e-2f);  // canvas pixels
        ExpectRect(fill.WorldRect(), {0, 0, w, h});
        // At 540 by 960 the corner is {490, 910, 50, 50}.
        ExpectRect(corner.WorldRect(), {w - 100 * s.scale, h - 100 * s.scale, 100 * s.scale, 100 * s.scale});
    }
}

// The canvas keeps hold of its scaler rather than looking for it every refresh: a scaler that comes
// later, goes off or is destroyed is followed all the same.
TEST(UiCanvas, FollowsAScalerAddedLaterSwitchedOffOrDestroyed) {
    UITest::Scene scene;
    Screen::SetSize(540, 960);
    scene.ui.Refresh();
    // Without a scaler the scale is 1, though this screen is half the reference size.
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 1.0f);
    auto& scaler = scene.canvas->gameObject().AddComponent<CanvasScaler>();
    scene.ui.Refresh();
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 0.5f);

    scaler.SetEnabled(false);
    // An enabled scaler would give 1 at this size, so a scale still at 0.5 shows that it was
    // passed over.
    Screen::SetSize(1080, 1920);
    scene.ui.Refresh();
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 0.5f) << "an idle scaler changes nothing";
    scaler.SetEnabled(true);
    scene.ui.Refresh();
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 1.0f);

    Destroy(scaler);
    scene.app.Step();
    // A live scaler would give 0.5 here, so staying at 1 shows that the destroyed one has no more
    // effect.
    Screen::SetSize(540, 960);
    scene.ui.Refresh();
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 1.0f) << "no scaler: the scale stays as it was";
    auto& again = scene.canvas->gameObject().AddComponent<CanvasScaler>();
    // A factor of 2 differs from the old scale of 1 and from the 0.5 this screen would give, so it
    // can only come from the new scaler.
    again.uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    again.scaleFactor = 2.0f;
    scene.ui.Refresh();
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 2.0f);
}

TEST(UiCanvas, ActiveCanvasesComeInSortingThenCreationOrder) {
    UITest::Scene scene;  // its canvas has sorting order 0
    auto makeCanvas = [](const char* name, int order) -> Canvas& {
        Canvas& canvas = GameObject::CreateWith<RectTransform>(name).AddComponent<Canvas>();
        canvas.sortingOrder = order;
        return canvas;
    };
    Canvas& popupA = makeCanvas("PopupA", 5);
    Canvas& back = makeCanvas("Back", -1);
    Canvas& popupB = makeCanvas("PopupB", 5);
    Canvas& hidden = makeCanvas("Hidden", 3);
    // Its order of 3 would place it between the scene's canvas and the popups if it were listed.
    hidden.SetEnabled(false);
    // A canvas below another is no root canvas, and the expected list leaves it out.
    GameObject& nested = GameObject::CreateWith<RectTransform>("Nested", &popupA.transform());
    EXPECT_FALSE(nested.AddComponent<Canvas>().IsRootCanvas());

    std::vector<Canvas*> canvases;
    Canvas::GetActiveCanvases(canvases);
    // The orders are -1, 0, 5 and 5; the tie goes to PopupA, which was created first.
    const std::vector<Canvas*> expected{&back, scene.canvas, &popupA, &popupB};
    EXPECT_EQ(canvases, expected);

    back.sortingOrder = 10;  // read at every call
    Canvas::GetActiveCanvases(canvases);
    EXPECT_EQ(canvases.back(), &back);
}

TEST(UiCanvasGroup, EffectiveValuesCombineUpToAGroupThatIgnoresItsParents) {
    UITest::Scene scene;
    RectTransform& outer = UITest::AddElement("Outer", scene.Root(), {});
    RectTransform& inner = UITest::AddElement("Inner", outer, {});
    RectTransform& leaf = UITest::AddElement("Leaf", inner, {});
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();

    // The last three fields are the values expected at the leaf.
    struct Case {
        float outerAlpha, innerAlpha;
        bool outerInteractable, innerBlocks, innerIgnoresParents;
        float alpha;
        bool interactable, blocks;
    };
    // Alphas multiply: 0.5 * 0.8 = 0.4 in the third case, where the outer group also makes the
    // leaf not interactable. In the fourth the inner group cuts the outer one off, leaving 0.8 and
    // interactable.
    const Case cases[] = {
        {1.0f, 1.0f, true, true, false, 1.0f, true, true},
        {0.5f, 0.5f, true, true, false, 0.25f, true, true},
        {0.5f, 0.8f, false, true, false, 0.4f, false, true},
        {0.5f, 0.8f, false, false, true, 0.8f, true, false},  // the inner group stands alone
    };
    for (const Case& c : cases) {
        outerGroup.alpha = c.outerAlpha;
        innerGroup.alpha = c.innerAlpha;
        outerGroup.interactable = c.outerInteractable;
        innerGroup.blocksRaycasts = c.innerBlocks;
        innerGroup.ignoreParentGroups = c.innerIgnoresParents;
        EXPECT_NEAR(CanvasGroup::EffectiveAlpha(leaf.gameObject()), c.alpha, 1e-6f);
        EXPECT_EQ(CanvasGroup::EffectiveInteractable(leaf.gameObject()), c.interactable);
        EXPECT_EQ(CanvasGroup::EffectiveBlocksRaycasts(leaf.gameObject()), c.blocks);
    }
    // The last case's values still stand, so the outer alpha of 0.5 and its false interactable
    // reach the leaf again: once disabled, the inner group's ignoreParentGroups no longer cuts
    // them off.
    innerGroup.SetEnabled(false);  // a disabled group counts for nothing
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(leaf.gameObject()), 0.5f, 1e-6f);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf.gameObject()));
}
