/*
 * Checks the draw list built by a refresh: how graphics are grouped into batches by texture and
 * clip rectangle, and in what order they are drawn. The tests build small scenes of images, where
 * each drawn image adds four vertices and six indices, so the expected sizes and offsets follow
 * from the number of images. Later tests change the hierarchy, switch canvases off or destroy
 * objects, and check that the order follows.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/ui_test_scene.h"

using namespace Platform;
using UITest::ExpectRect;

namespace {
// Gives a braced list a type, since EXPECT_EQ cannot deduce one from the braces alone.
std::vector<Graphic*> Graphics(std::initializer_list<Graphic*> list) { return list; }

// Destroys an object in the interface stage after the interface system has refreshed, as a
// handler run by the event system would.
class LateDestroyer final : public EngineSystem {
public:
    GameObject* target = nullptr;
    void Interface() override {
        if (target != nullptr) Destroy(*target);
        // Cleared so that one assignment destroys one object and no later frame touches the old
        // pointer.
        target = nullptr;
    }
};
}  // namespace

TEST(UiDrawList, ConsecutiveGraphicsSharingATextureShareABatch) {
    UITest::Scene scene;
    // The two textures have the same size, so the batches can only be told apart by which texture
    // object they use.
    auto atlas = std::make_shared<Texture>(8, 8);
    auto other = std::make_shared<Texture>(8, 8);
    Image& a = UITest::AddImage("A", scene.Root(), {0, 0, 10, 10});
    Image& b = UITest::AddImage("B", scene.Root(), {20, 0, 10, 10});
    a.SetSprite(atlas);
    b.SetSprite(atlas);
    scene.ui.Refresh();

    const UIDrawList& list = scene.ui.DrawList();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, atlas.get());
    EXPECT_EQ(list.batches[0].firstIndex, 0u);
    // Two quads of six indices each.
    EXPECT_EQ(list.batches[0].indexCount, 12u);
    EXPECT_FALSE(list.batches[0].clipped);
    EXPECT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.indices[6], 4u);  // the second quad's indices point at its own vertices

    // A different texture between two of the same splits the run in three.
    Image& c = UITest::AddImage("C", scene.Root(), {40, 0, 10, 10});
    c.SetSprite(atlas);
    b.SetSprite(other);
    scene.ui.Refresh();
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[1].texture, other.get());
    // Each batch now holds one quad, so they start at indices 0, 6 and 12.
    EXPECT_EQ(list.batches[2].firstIndex, 12u);
    EXPECT_EQ(list.batches[2].indexCount, 6u);
}

TEST(UiDrawList, PlainGraphicsJoinTheTexturedBatchAroundThemAndSampleNothing) {
    UITest::Scene scene;
    auto atlas = std::make_shared<Texture>(8, 8);
    auto other = std::make_shared<Texture>(8, 8);
    // The panel and the bar get no sprite, which makes them the plain graphics of this test.
    UITest::AddImage("Panel", scene.Root(), {0, 0, 100, 100});
    Image& label = UITest::AddImage("Label", scene.Root(), {10, 10, 20, 20});
    UITest::AddImage("Bar", scene.Root(), {0, 0, 100, 10});
    Image& price = UITest::AddImage("Price", scene.Root(), {40, 10, 20, 20});
    label.SetSprite(atlas);
    price.SetSprite(atlas);
    scene.ui.Refresh();

    // A panel, a label, a bar, a label: one batch on the labels' texture, in drawing order.
    const UIDrawList& list = scene.ui.DrawList();
    ASSERT_EQ(list.batches.size(), 1u);
    // The panel is drawn before any textured graphic, yet it shares the batch that takes the
    // label's texture.
    EXPECT_EQ(list.batches[0].texture, atlas.get());
    EXPECT_EQ(list.batches[0].indexCount, 24u);
    ASSERT_EQ(list.vertices.size(), 16u);
    const float textured[] = {0, 1, 0, 1};  // per graphic, four vertices each
    // Dividing by four turns a vertex number into its graphic: vertices 4 to 7 belong to the label
    // and expect 1.
    for (size_t i = 0; i < list.vertices.size(); ++i) EXPECT_EQ(list.vertices[i].textured, textured[i / 4]) << i;

    // Another texture still breaks the run, and the plain bar stays with the batch before it.
    price.SetSprite(other);
    scene.ui.Refresh();
    ASSERT_EQ(list.batches.size(), 2u);
    // Panel, label and bar make 3 * 6 = 18 indices, so the price's batch starts at 18.
    EXPECT_EQ(list.batches[0].indexCount, 18u);
    EXPECT_EQ(list.batches[1].texture, other.get());
    EXPECT_EQ(list.batches[1].firstIndex, 18u);
}

TEST(UiDrawList, AMaskClipsItsChildrenInTheirOwnBatch) {
    UITest::Scene scene;
    UITest::AddImage("Backdrop", scene.Root(), {0, 0, 1080, 1920});
    Image& viewport = UITest::AddImage("Viewport", scene.Root(), {100, 100, 400, 300});
    viewport.gameObject().AddComponent<Mask>();
    Image& row = UITest::AddImage("Row", viewport.transform(), {0, 250, 400, 100});  // runs over the top
    // Rectangles are relative to the parent, so this one covers x 400 to 600 and y 50 to 250 on
    // screen, reaching beyond the viewport to the right and below.
    RectTransform& inner = UITest::AddElement("Inner", viewport.transform(), {300, -50, 200, 200});
    inner.gameObject().AddComponent<Mask>();
    Image& icon = UITest::AddImage("Icon", inner, {0, 0, 50, 50});
    Image& after = UITest::AddImage("After", scene.Root(), {0, 0, 10, 10});
    scene.ui.Refresh();

    EXPECT_EQ(scene.ui.GraphicsInDrawOrder().size(), 5u);
    const UIDrawList& list = scene.ui.DrawList();
    // No image here has a sprite; the batches split where the clipping changes.
    ASSERT_EQ(list.batches.size(), 4u);
    EXPECT_FALSE(list.batches[0].clipped);  // backdrop and the mask's own graphic
    EXPECT_EQ(list.batches[0].indexCount, 12u);
    EXPECT_TRUE(list.batches[1].clipped);  // the row
    ExpectRect(list.batches[1].clipRect, {100, 100, 400, 300});
    EXPECT_TRUE(list.batches[2].clipped);  // the icon, inside both masks: their overlap
    // The viewport covers x 100 to 500 and y 100 to 400, so it shares x 400 to 500 and y 100 to
    // 250 with the inner mask.
    ExpectRect(list.batches[2].clipRect, {400, 100, 100, 150});
    EXPECT_FALSE(list.batches[3].clipped);  // clipping ends with the mask's subtree

    // Hits follow the clip: what is scrolled out of the mask cannot be touched.
    EXPECT_TRUE(Mask::IsVisibleAt(row, {200, 380}));
    EXPECT_FALSE(Mask::IsVisibleAt(row, {200, 420}));
    // Only the masks are asked, not the icon's own rectangle: the icon ends at y 100, yet 110
    // counts as visible because it lies within the overlap.
    EXPECT_TRUE(Mask::IsVisibleAt(icon, {410, 110}));
    // Inside the viewport but left of the inner mask, which starts at x 400.
    EXPECT_FALSE(Mask::IsVisibleAt(icon, {390, 110}));
    EXPECT_TRUE(Mask::IsVisibleAt(viewport, {50, 50}));  // a mask does not clip its own graphic
    EXPECT_TRUE(Mask::IsVisibleAt(after, {5, 5}));
}

TEST(UiDrawList, AHiddenMaskGraphicIsNotDrawnButStillTakesHits) {
    UITest::Scene scene;
    Image& viewport = UITest::AddImage("Viewport", scene.Root(), {100, 100, 400, 300});
    auto& mask = viewport.gameObject().AddComponent<Mask>();
    UITest::AddImage("Row", viewport.transform(), {0, 0, 400, 100});
    mask.showMaskGraphic = false;
    scene.ui.Refresh();

    // The hidden graphic keeps its place in the draw order, although it adds no vertices below.
    EXPECT_EQ(scene.ui.GraphicsInDrawOrder().front(), &viewport);
    ASSERT_EQ(scene.ui.DrawList().batches.size(), 1u);
    EXPECT_TRUE(scene.ui.DrawList().batches[0].clipped);
    // These four belong to the row alone.
    EXPECT_EQ(scene.ui.DrawList().vertices.size(), 4u);

    mask.showMaskGraphic = true;  // read at every refresh
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.DrawList().vertices.size(), 8u);
}

TEST(UiDrawList, DrawOrderFollowsTheHierarchyAndItsChanges) {
    UITest::Scene scene;
    Image& panel = UITest::AddImage("Panel", scene.Root(), {0, 0, 100, 100});
    Image& first = UITest::AddImage("First", panel.transform(), {0, 0, 10, 10});
    Image& second = UITest::AddImage("Second", panel.transform(), {0, 0, 10, 10});
    Image& top = UITest::AddImage("Top", scene.Root(), {0, 0, 100, 100});
    Canvas& overlay = GameObject::CreateWith<RectTransform>("Overlay").AddComponent<Canvas>();
    // Above the scene canvas's order of 0, so the popup is drawn last.
    overlay.sortingOrder = 1;
    Image& popup = UITest::AddImage("Popup", overlay.transform(), {0, 0, 10, 10});
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.GraphicsInDrawOrder(), Graphics({&panel, &first, &second, &top, &popup}));

    second.transform().SetAsFirstSibling();
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.GraphicsInDrawOrder(), Graphics({&panel, &second, &first, &top, &popup}));
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0);  // a new order, but nothing moved

    // Now below the scene's canvas, so the popup comes first.
    overlay.sortingOrder = -1;
    // First is drawn straight after its new parent, Top.
    first.transform().SetParent(&top.transform(), false);
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.GraphicsInDrawOrder(), Graphics({&popup, &panel, &second, &top, &first}));

    // Second goes with its inactive parent, while First stays because it now sits under Top.
    panel.gameObject().SetActive(false);
    popup.SetEnabled(false);
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.GraphicsInDrawOrder(), Graphics({&top, &first}));
    EXPECT_EQ(scene.ui.DrawList().vertices.size(), 8u);
}

TEST(UiDrawList, DestroyedGraphicsLeaveTheListBeforeTheNextFrame) {
    UITest::Scene scene;
    Image& keep = UITest::AddImage("Keep", scene.Root(), {0, 0, 10, 10});
    Image& gone = UITest::AddImage("Gone", scene.Root(), {0, 0, 10, 10});
    scene.app.Step();
    ASSERT_EQ(scene.ui.GraphicsInDrawOrder().size(), 2u);

    LateDestroyer destroyer;
    scene.app.GetEngine().AddSystem(destroyer);
    destroyer.target = &gone.gameObject();
    scene.app.Step();  // drawn this frame, freed at its end: the list must not point at it afterwards
    // Read with no refresh after the step, so the step itself must have dropped the destroyed
    // graphic.
    EXPECT_EQ(scene.ui.GraphicsInDrawOrder(), Graphics({&keep}));
    EXPECT_EQ(scene.ui.DrawList().vertices.size(), 4u);
    // The destroyer is a local that goes out of scope before the scene does, so the engine must
    // let go of it first.
    scene.app.GetEngine().RemoveSystem(destroyer);
}

TEST(UiDrawList, ANestedCanvasSwitchedOffTakesItsSubtreeOutOfDrawingAndBackIn) {
    UITest::Scene scene;
    Image& room = UITest::AddImage("Room", scene.Root(), {0, 0, 100, 100});
    // The panel has a canvas but no graphic, so only its row can appear in the order.
    RectTransform& panelRect = UITest::AddElement("Panel", scene.Root(), {0, 0, 100, 30});
    Canvas& panelCanvas = panelRect.gameObject().AddComponent<Canvas>();
    Image& row = UITest::AddImage("Row", panelRect, {0, 0, 100, 10});
    Image& after = UITest::AddImage("After", scene.Root(), {0, 0, 10, 10});
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.GraphicsInDrawOrder(), Graphics({&room, &row, &after}));

    // Only the nested canvas's subtree drops out; Room and After belong to the outer canvas and
    // stay.
    panelCanvas.SetEnabled(false);
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.GraphicsInDrawOrder(), Graphics({&room, &after}));

    panelCanvas.SetEnabled(true);
    scene.ui.Refresh();
    // The row returns to its place in the hierarchy, between the other two, and not to the end.
    EXPECT_EQ(scene.ui.GraphicsInDrawOrder(), Graphics({&room, &row, &after}));
}
