/*
 * Tests how a rectangle's anchors, pivot, size delta and anchored position combine with its parent
 * to give a place on screen. The tests change one element and then read world rectangles, sizes or
 * corners from it or its descendants. They never call a refresh in between, so a read must already
 * reflect every change made above the element. Elements made by UITest::AddElement have their
 * pivot at the lower-left corner, which is why resizing a parent here leaves that corner in place.
 */
#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_test_scene.h"

using namespace Platform;
using UITest::ExpectRect;

namespace {
// One placement and the rectangle it must give. The size is the anchors' span of the parent plus
// sizeDelta, and the pivot lands at its own fraction of that span plus anchoredPosition. For the
// left-edge case the size is 0 + 30 by 300 - 100 = 200; the pivot lands at x = 100 + 5 = 105 and y
// = 200 + 150 = 350, and being halfway up it puts the bottom at 350 - 100 = 250.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // world (screen pixels)
};

// The parent covers (100, 200)..(500, 500) of an unscaled canvas.
const PlacementCase PLACEMENTS[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {250, 325, 100, 50}},
    {"offset from the centre by its corner",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {50, 50},
     {10, 20},
     {310, 370, 50, 50}},
    {"hung from the top-right corner", {1, 1}, {1, 1}, {1, 1}, {80, 40}, {-10, -10}, {410, 450, 80, 40}},
    {"stretched across, inset", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-20, 60}, {0, 0}, {110, 320, 380, 60}},
    {"stretched over all of it", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
    {"stretched up the left edge", {0, 0}, {0, 1}, {0, 0.5f}, {30, -100}, {5, 0}, {105, 250, 30, 200}},
};
}  // namespace

TEST(UiRectTransform, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    UITest::Scene scene;
    RectTransform& parent = UITest::AddElement("Parent", scene.Root(), {100, 200, 400, 300});
    for (const PlacementCase& c : PLACEMENTS) {
        SCOPED_TRACE(c.name);
        auto& rect =
            static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(c.name, &parent).transform());
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rect.WorldRect(), c.expected);
        // Size() can be compared with screen pixels only because this canvas is unscaled.
        EXPECT_NEAR(rect.Size().x, c.expected.width, 1e-3f);
        EXPECT_NEAR(rect.Size().y, c.expected.height, 1e-3f);
    }
}

TEST(UiRectTransform, StretchInsetsFromEachEdge) {
    UITest::Scene scene;
    RectTransform& parent = UITest::AddElement("Parent", scene.Root(), {100, 200, 400, 300});
    RectTransform& inset = UITest::AddElement("Inset", parent, {});
    inset.Stretch(10, 20, 30, 40);  // left, bottom, right, top
    // The insets come off both sides: 400 - 10 - 30 = 360 wide and 300 - 20 - 40 = 240 high.
    ExpectRect(inset.WorldRect(), {110, 220, 360, 240});
    EXPECT_EQ(inset.AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(inset.AnchorMax(), Vector2(1, 1));

    parent.SetSizeDelta({600, 400});  // the insets hold, whatever the parent's size
    ExpectRect(inset.WorldRect(), {110, 220, 560, 340});
}

TEST(UiRectTransform, NestedChildrenFollowWhenTheParentResizes) {
    UITest::Scene scene;
    RectTransform& panel = UITest::AddElement("Panel", scene.Root(), {0, 0, 400, 400});
    RectTransform& body = UITest::AddElement("Body", panel, {});
    body.Stretch(10, 10, 10, 10);
    RectTransform& badge = UITest::AddElement("Badge", body, {});
    badge.Place({1, 1}, {40, 40}, {0, 0}, {1, 1});  // the body's top-right corner
    RectTransform& fill = UITest::AddElement("Fill", body, {});
    fill.Stretch();
    const uint64_t badgeVersion = badge.LayoutVersion();

    // Only the panel is touched; the body, and then the badge and fill inside it, have to follow.
    // The body's top-right corner becomes (590, 290), so the 40 x 40 badge starts at (550, 250).
    panel.SetSizeDelta({600, 300});
    ExpectRect(body.WorldRect(), {10, 10, 580, 280});
    ExpectRect(badge.WorldRect(), {550, 250, 40, 40});
    ExpectRect(fill.WorldRect(), {10, 10, 580, 280});
    // The version has to rise although none of the badge's own settings changed, or anything
    // comparing versions would miss the move.
    EXPECT_GT(badge.LayoutVersion(), badgeVersion);
}

TEST(UiRectTransform, ChildrenStayAtTheirAnchorsWhenTheParentsPivotMoves) {
    UITest::Scene scene;
    RectTransform& panel = UITest::AddElement("Panel", scene.Root(), {100, 200, 400, 300});
    RectTransform& corner = UITest::AddElement("Corner", panel, {});
    corner.Place({1, 1}, {50, 50}, {0, 0}, {1, 1});
    ExpectRect(corner.WorldRect(), {450, 450, 50, 50});

    // The panel's pivot point stays put and the rectangle swings round it: same size, new corner.
    panel.SetPivot({1, 1});
    // The pivot point is still (100, 200) but is now the top-right corner, so the rectangle starts
    // at (100 - 400, 200 - 300).
    ExpectRect(panel.WorldRect(), {-300, -100, 400, 300});
    ExpectRect(corner.WorldRect(), {50, 150, 50, 50});
}

TEST(UiRectTransform, MovingTheTransformMovesTheAnchoredPosition) {
    UITest::Scene scene;
    RectTransform& panel = UITest::AddElement("Panel", scene.Root(), {0, 0, 400, 400});
    RectTransform& item = UITest::AddElement("Item", panel, {});
    item.Place({0.5f, 0.5f}, {20, 20});
    const Vector3 local = item.LocalPosition();

    // The item starts with no offset from its anchor, so the shift itself must come back as the
    // anchored position.
    item.SetLocalPosition(local + Vector3(30, -40, 0));
    EXPECT_EQ(item.AnchoredPosition(), Vector2(30, -40));
    item.SetPosition(Vector3(100, 100, 0));  // world (screen) point: 100 left and below the centre
    EXPECT_EQ(item.AnchoredPosition(), Vector2(-100, -100));

    // The centre anchor moves from (200, 200) to (100, 100), and the kept offset of -100 each way
    // brings the item to the origin.
    panel.SetSizeDelta({200, 200});  // a re-layout keeps the offset the move made
    EXPECT_EQ(item.AnchoredPosition(), Vector2(-100, -100));
    EXPECT_EQ(Vector2(item.Position()), Vector2(0, 0));
}

TEST(UiRectTransform, WorldCornersOnAScaledCanvasAreScreenPixels) {
    HeadlessSettings settings;
    settings.screenWidth = 540;
    settings.screenHeight = 960;
    UITest::Scene scene(std::move(settings));
    scene.canvas->gameObject().AddComponent<CanvasScaler>();  // reference 1080 x 1920: scale 0.5
    // An ASSERT, because every number below depends on the half scale.
    ASSERT_FLOAT_EQ(scene.canvas->ScaleFactor(), 0.5f);

    RectTransform& card = UITest::AddElement("Card", scene.Root(), {});
    card.Place({1, 1}, {200, 100}, {-20, -20}, {1, 1});
    Vector3 corners[4];
    card.GetWorldCorners(corners);
    // On screen the card is 100 x 50 and its margin 10, so its top-right corner is (540 - 10, 960
    // - 10) = (530, 950).
    const Vector3 expected[4] = {
        {430, 900, 0}, {430, 950, 0}, {530, 950, 0}, {530, 900, 0}};  // bl, tl, tr, br
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << i;
    }
    EXPECT_TRUE(card.ContainsScreenPoint({480, 925}));
    EXPECT_FALSE(card.ContainsScreenPoint({420, 925}));
    EXPECT_FALSE(card.ContainsScreenPoint({480, 955}));
}

// Sizes are kept between asks; every way a size can change must still reach the grandchildren.
TEST(UiRectTransform, KeptSizesFollowEveryChangeAboveThem) {
    UITest::Scene scene;
    RectTransform& outer = UITest::AddElement("Outer", scene.Root(), {0, 0, 400, 300});
    RectTransform& other = UITest::AddElement("Other", scene.Root(), {0, 0, 100, 80});
    RectTransform& middle = UITest::AddElement("Middle", outer, {});
    middle.Stretch(10, 10, 10, 10);
    RectTransform& inner = UITest::AddElement("Inner", middle, {});
    inner.SetAnchors({0, 0}, {0.5f, 1});
    inner.SetSizeDelta({0, 0});
    // The middle is 380 x 280 and the inner spans half its width. Each check also makes the inner
    // work out its size before the next change, so a kept value that was not dropped would show up
    // there.
    EXPECT_EQ(inner.Size(), Vector2(190, 280));

    outer.SetSizeDelta({200, 100});
    EXPECT_EQ(inner.Size(), Vector2(90, 80));
    middle.Stretch(0, 0, 0, 0);
    EXPECT_EQ(inner.Size(), Vector2(100, 100));
    // The middle keeps its stretch under the new parent, so it takes 100 x 80 and the inner half
    // of that width.
    middle.SetParent(&other, false);
    EXPECT_EQ(inner.Size(), Vector2(50, 80));

    // Hung straight off the screen, it follows the screen.
    const int width = Screen::Width(), height = Screen::Height();
    middle.SetParent(nullptr, false);
    Screen::SetSize(800, 600);
    EXPECT_EQ(inner.Size(), Vector2(400, 600));
    // The screen size is static state that outlives this test, so it is put back; the check after
    // it also proves that a second change gets through.
    Screen::SetSize(width, height);
    EXPECT_EQ(inner.Size(), Vector2(width * 0.5f, static_cast<float>(height)));
}
