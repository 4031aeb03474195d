// The interface system asks only the graphics listed as changed (and those under a group or canvas
// whose alpha or scale moved); these tests hold it to drawing exactly what a full rebuild would.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_test_scene.h"

using namespace Platform;

namespace {
// The colour the draw list holds for the graphic's first vertex, or transparent black when the list
// does not hold the graphic.
Color32 DrawnColor(const UISystem& ui, const Graphic& graphic) {
    const UIDrawList& list = ui.DrawList();
    const std::vector<Graphic*>& order = ui.GraphicsInDrawOrder();
    uint32_t first = 0;
    for (const Graphic* g : order) {
        if (g == &graphic) return list.vertices[first].color;
        first += static_cast<uint32_t>(g->Mesh().vertices.size());
    }
    return Color32{0, 0, 0, 0};
}

float DrawnLeft(const UISystem& ui, const Graphic& graphic) {
    const UIDrawList& list = ui.DrawList();
    uint32_t first = 0;
    for (const Graphic* g : ui.GraphicsInDrawOrder()) {
        if (g == &graphic) return list.vertices[first].position.x;
        first += static_cast<uint32_t>(g->Mesh().vertices.size());
    }
    return -1.0f;
}
}  // namespace

TEST(ChangedGraphics, AChangeLandsOnTheGraphicsOwnVerticesWhereverTheWalkPutIt) {
    UITest::Scene scene;
    // A second canvas drawn after the first, so its graphics sit in a tree of their own.
    Canvas& overlay = GameObject::CreateWith<RectTransform>("Overlay").AddComponent<Canvas>();
    overlay.sortingOrder = 1;
    Image& a = UITest::AddImage("A", scene.Root(), {0, 0, 10, 10});
    Image& b = UITest::AddImage("B", scene.Root(), {20, 0, 10, 10});
    Image& c = UITest::AddImage("C", overlay.rectTransform(), {40, 0, 10, 10});
    scene.ui.Refresh();

    c.SetColor(Color::Red());
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);
    EXPECT_EQ(DrawnColor(scene.ui, c), ToColor32(Color::Red()));
    EXPECT_EQ(DrawnColor(scene.ui, a), ToColor32(Color::White()));

    // Reordered, the walk puts b first: a change to it must follow it there.
    b.transform().SetAsFirstSibling();
    scene.ui.Refresh();
    b.SetColor(Color::Blue());
    a.SetColor(Color::Green());
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 2);
    EXPECT_EQ(scene.ui.GraphicsInDrawOrder().front(), &b);
    EXPECT_EQ(DrawnColor(scene.ui, b), ToColor32(Color::Blue()));
    EXPECT_EQ(DrawnColor(scene.ui, a), ToColor32(Color::Green()));
    EXPECT_EQ(DrawnColor(scene.ui, c), ToColor32(Color::Red()));
}

TEST(ChangedGraphics, ARectangleMovedByItsParentTellsTheGraphicDrawnInIt) {
    UITest::Scene scene;
    RectTransform& panel = UITest::AddElement("Panel", scene.Root(), {100, 100, 200, 200});
    RectTransform& strip = UITest::AddElement("Strip", panel, {0, 0, 200, 50});
    strip.Stretch();
    // Two graphics on one rectangle: the first enabled one is drawn.
    Image& first = strip.gameObject().AddComponent<Image>();
    Image& second = strip.gameObject().AddComponent<Image>();
    second.SetColor(Color::Red());
    scene.ui.Refresh();
    EXPECT_FLOAT_EQ(DrawnLeft(scene.ui, first), 100.0f);

    panel.SetAnchoredPosition({150, 100});
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);
    EXPECT_FLOAT_EQ(DrawnLeft(scene.ui, first), 150.0f);

    // The other one takes over the rectangle, and hears of its moves from then on.
    first.SetEnabled(false);
    scene.ui.Refresh();
    panel.SetAnchoredPosition({200, 100});
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);
    EXPECT_FLOAT_EQ(DrawnLeft(scene.ui, second), 200.0f);
    EXPECT_EQ(DrawnColor(scene.ui, second), ToColor32(Color::Red()));
}

TEST(ChangedGraphics, AGroupsAlphaReachesItsOwnSubtreeOnly) {
    UITest::Scene scene;
    RectTransform& panel = UITest::AddElement("Panel", scene.Root(), {0, 0, 500, 500});
    CanvasGroup& outer = panel.gameObject().AddComponent<CanvasGroup>();
    Image& before = UITest::AddImage("Before", panel, {0, 0, 10, 10});
    RectTransform& row = UITest::AddElement("Row", panel, {0, 20, 100, 10});
    CanvasGroup& inner = row.gameObject().AddComponent<CanvasGroup>();
    Image& inside = UITest::AddImage("Inside", row, {0, 0, 10, 10});
    Image& after = UITest::AddImage("After", panel, {0, 40, 10, 10});
    Image& outside = UITest::AddImage("Outside", scene.Root(), {0, 600, 10, 10});
    scene.ui.Refresh();

    inner.alpha = 0.5f;
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);
    EXPECT_EQ(DrawnColor(scene.ui, inside).a, 128);
    EXPECT_EQ(DrawnColor(scene.ui, after).a, 255);

    outer.alpha = 0.5f;
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 3);
    EXPECT_EQ(DrawnColor(scene.ui, before).a, 128);
    EXPECT_EQ(DrawnColor(scene.ui, inside).a, 64);
    EXPECT_EQ(DrawnColor(scene.ui, after).a, 128);
    EXPECT_EQ(DrawnColor(scene.ui, outside).a, 255);
}

TEST(ChangedGraphics, GraphicsChangedOffCanvasOrDestroyedAfterAChangeAreHandledSafely) {
    UITest::Scene scene;
    Image& kept = UITest::AddImage("Kept", scene.Root(), {0, 0, 10, 10});
    GameObject& loose = GameObject::CreateWith<RectTransform>("Loose");
    Image& later = loose.AddComponent<Image>();
    scene.ui.Refresh();

    // Changed while under no canvas: drawn as it is now once it joins one.
    later.SetColor(Color::Red());
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.GraphicsInDrawOrder().size(), 1u);
    loose.transform().SetParent(&scene.Root(), false);
    scene.ui.Refresh();
    EXPECT_EQ(DrawnColor(scene.ui, later), ToColor32(Color::Red()));

    // Changed, then gone before the refresh: the list must not reach it.
    GameObject& doomed = GameObject::CreateWith<RectTransform>("Doomed", &scene.Root());
    doomed.AddComponent<Image>();
    scene.ui.Refresh();
    doomed.GetComponent<Image>()->SetColor(Color::Blue());
    DestroyImmediate(doomed);
    kept.SetColor(Color::Green());
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.GraphicsInDrawOrder().size(), 2u);
    EXPECT_EQ(DrawnColor(scene.ui, kept), ToColor32(Color::Green()));
}

// A move no one could see builds nothing; the moves add up, and the one that shows is drawn where
// the graphic is then.
TEST(ChangedGraphics, AGraphicCarriedLessThanAVisibleDistanceKeepsItsVertices) {
    UITest::Scene scene;
    RectTransform& panel = UITest::AddElement("Panel", scene.Root(), {100, 100, 200, 200});
    Image& image = UITest::AddImage("Image", panel, {0, 0, 200, 200});
    scene.ui.Refresh();

    const float step = Graphic::VISIBLE_MOVE_PIXELS * 0.4f;
    panel.SetAnchoredPosition({100 + step, 100});
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0);
    panel.SetAnchoredPosition({100 + 2 * step, 100});
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0);
    panel.SetAnchoredPosition({100 + 3 * step, 100});
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);
    EXPECT_FLOAT_EQ(DrawnLeft(scene.ui, image), 100 + 3 * step);

    // Scaled about its centre, which stays put, the image moves furthest at its corners, 100 pixels
    // out: that is where a scale shows first.
    panel.SetPivot({0.5f, 0.5f});
    scene.ui.Refresh();
    const auto scaleCarryingCornersBy = [](float pixels) { return 1.0f + pixels / 100.0f; };
    const float small = scaleCarryingCornersBy(0.5f * Graphic::VISIBLE_MOVE_PIXELS);
    panel.SetLocalScale(Vector3(small, small, 1));
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0);
    const float large = scaleCarryingCornersBy(1.5f * Graphic::VISIBLE_MOVE_PIXELS);
    panel.SetLocalScale(Vector3(large, large, 1));
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);

    // A new size is always built, however little it is.
    image.rectTransform().SetSizeDelta({200 + step, 200});
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);
}
