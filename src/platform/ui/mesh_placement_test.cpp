// A graphic that only moves keeps or carries its vertices instead of building them again, and one
// that only changes colour has them recoloured; whichever it does, what is drawn must be what a new
// build would draw.
#include "platform/ui/mesh_placement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_scene.h"

using namespace Platform;

namespace {
// The graphic's vertices as the interface's draw list holds them.
UIMeshBuilder Listed(const UISystem& ui, const Graphic& graphic) {
    UIMeshBuilder listed;
    // The draw list holds the graphics' vertices end to end in draw order, so a graphic starts at
    // the sum of the counts before it: after meshes of 4 and 12 vertices, at 16.
    size_t first = 0;
    for (const Graphic* g : ui.GraphicsInDrawOrder()) {
        const size_t count = g->Mesh().vertices.size();
        if (g == &graphic) {
            const auto begin = ui.DrawList().vertices.begin() + static_cast<std::ptrdiff_t>(first);
            listed.vertices.assign(begin, begin + static_cast<std::ptrdiff_t>(count));
            break;
        }
        first += count;
    }
    // Empty when the graphic is not in the draw order, which then fails the caller's size
    // comparison if its mesh has vertices.
    return listed;
}

void ExpectSameVertices(const UIMeshBuilder& drawn, const UIMeshBuilder& fresh, float tolerance) {
    // A failed ASSERT leaves this helper, so the loop does not index past the shorter mesh.
    ASSERT_EQ(drawn.vertices.size(), fresh.vertices.size());
    for (size_t i = 0; i < drawn.vertices.size(); ++i) {
        const UIVertex& a = drawn.vertices[i];
        const UIVertex& b = fresh.vertices[i];
        SCOPED_TRACE(testing::Message() << "vertex " << i);
        // Position, rect and corner go through matrix arithmetic when carried and get a tolerance;
        // uv and colour must match exactly. A tolerance of 0 demands equality throughout.
        EXPECT_NEAR(a.position.x, b.position.x, tolerance);
        EXPECT_NEAR(a.position.y, b.position.y, tolerance);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(a.rect[k], b.rect[k], tolerance);
        EXPECT_NEAR(a.corner.x, b.corner.x, tolerance);
        EXPECT_NEAR(a.corner.y, b.corner.y, tolerance);
        EXPECT_EQ(a.uv, b.uv);
        EXPECT_EQ(a.color, b.color);
    }
}
}  // namespace

TEST(MeshPlacement, WhatAMovedOrRecolouredGraphicDrawsIsWhatANewBuildWouldDraw) {
    UITest::Scene scene;
    RectTransform& panel = UITest::AddElement("Panel", scene.Root(), {300, 400, 300, 200});
    // Scales and turns work about the panel's centre, so its children shift as well as change
    // size.
    panel.SetPivot({0.5f, 0.5f});
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    Image& card = UITest::AddImage("Card", panel, {20, 20, 200, 120}, Color::Red());
    card.SetCornerRadius(24);
    card.SetSoftness(6);
    RectTransform& caption = UITest::AddElement("Caption", panel, {20, 150, 260, 40});
    Text& label = caption.gameObject().AddComponent<Text>();
    label.SetText("Rising <color=#FFCC00>$12</color>");
    label.SetFontSize(28);
    // Gives the steps a first build to keep, carry or replace.
    scene.ui.Refresh();

    struct Step {
        const char* name;
        std::function<void()> move;
    };
    // The steps add up: the panel is still at scale 1.1 when it is turned, and still turned when
    // stretched and mirrored. Shifts, turns and even growth can be carried; the stretch and the
    // mirror fail Carry's similarity test. Flattening depth leaves the x and y columns Carry
    // relies on usable.
    const Step steps[] = {
        {"shifted", [&] { panel.SetAnchoredPosition(panel.AnchoredPosition() + Vector2(13.5f, -7.25f)); }},
        {"grown", [&] { panel.SetLocalScale(Vector3(1.2f, 1.2f, 1.2f)); }},
        {"flattened in depth", [&] { panel.SetLocalScale(Vector3(1.1f, 1.1f, 0.0f)); }},
        {"turned", [&] { panel.SetLocalEulerAngles(Vector3(0, 0, 30)); }},
        {"stretched", [&] { panel.SetLocalScale(Vector3(1.3f, 0.9f, 1.0f)); }},
        {"mirrored", [&] { panel.SetLocalScale(Vector3(-1.0f, 1.0f, 1.0f)); }},
        {"back", [&] {
             panel.SetLocalScale(Vector3::One());
             panel.SetLocalEulerAngles(Vector3::Zero());
         }},
        {"recoloured", [&] {
             card.SetColor(Color::Blue());
             label.SetColor(Color::Green());
         }},
        {"faded", [&] { group.alpha = 0.5f; }},
        {"rising while it fades", [&] {
             // Position and alpha change before one refresh, so carrying the vertices must not
             // leave the old alpha in their colours.
             panel.SetAnchoredPosition(panel.AnchoredPosition() + Vector2(0, 9.5f));
             group.alpha = 0.25f;
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.move();
        scene.ui.Refresh();
        for (const Graphic* graphic : std::initializer_list<const Graphic*>{&card, &label}) {
            UIMeshBuilder fresh;
            // Builds into a separate mesh, leaving the graphic's stored vertices as the refresh
            // left them for comparison.
            graphic->PopulateMesh(fresh, group.alpha);
            UIMeshBuilder drawn = graphic->Mesh();
            // Drawn vertices carry the texture flag the system sets; a bare build leaves its default.
            for (UIVertex& v : fresh.vertices) v.textured = graphic->MainTexture() != nullptr ? 1.0f : 0.0f;
            // Moves under 1/16 pixel may be left undrawn, far more than this tolerance of 0.002,
            // so a step should move the vertices clearly further or not at all.
            ExpectSameVertices(drawn, fresh, 2e-3f);
            ExpectSameVertices(Listed(scene.ui, *graphic), drawn, 0.0f);
        }
    }
}

TEST(MeshPlacement, OnlyASimilarityIsCarried) {
    UIMeshBuilder built;
    UIVertex v;
    v.position = Vector3(10, 20, 0);
    v.rect = Vector4(-5, 5, 50, 30);
    v.corner = Vector2(8, 2);
    built.AddVertex(v);
    MeshPlacement placement;
    // Built at identity with one pixel per unit, so the matrix handed to Carry is itself the move
    // from the build.
    placement.Built(Matrix4x4::Identity(), Rect(0, 0, 100, 60), Rect(0, 0, 100, 60), Vector2(1, 1));
    // Carry refuses a target whose vertex count differs from the built mesh, hence the copy.
    UIMeshBuilder drawn = built;

    const Matrix4x4 doubled = Matrix4x4::TRS(Vector3(4, 0, 0), Quaternion::Identity(), Vector3(2, 2, 1));
    ASSERT_TRUE(placement.Carry(built, doubled, Vector2(2, 2), drawn));
    // x is 2 × 10 + 4 = 24 and y is 2 × 20 = 40. The shape data below doubles but does not take
    // the shift.
    EXPECT_EQ(drawn.vertices[0].position, Vector3(24, 40, 0));
    EXPECT_EQ(drawn.vertices[0].rect, Vector4(-10, 10, 100, 60));
    EXPECT_EQ(drawn.vertices[0].corner, Vector2(16, 4));
    EXPECT_FLOAT_EQ(placement.drawnScale, 2.0f);

    const Matrix4x4 stretched = Matrix4x4::TRS(Vector3::Zero(), Quaternion::Identity(), Vector3(2, 1, 1));
    // The pixel scale agrees with the matrix here, so the refusal comes from its unequal diagonal,
    // 2 against 1.
    EXPECT_FALSE(placement.Carry(built, stretched, Vector2(2, 1), drawn));
    // A matrix that looks uniform over a scale that is not (a turned, stretched parent) is refused too.
    EXPECT_FALSE(placement.Carry(built, doubled, Vector2(2, 1), drawn));
    EXPECT_EQ(drawn.vertices[0].position, Vector3(24, 40, 0)) << "a refused move changes nothing";
}

TEST(MeshPlacement, AnElementGrownFromNothingIsDrawnAtItsFullSize) {
    UITest::Scene scene;
    RectTransform& bubble = UITest::AddElement("Bubble", scene.Root(), {100, 300, 320, 160});
    bubble.SetPivot({0.5f, 0.5f});
    Image& card = UITest::AddImage("Card", bubble, {10, 10, 300, 140}, Color::White());
    card.SetCornerRadius(20);
    RectTransform& caption = UITest::AddElement("Caption", bubble, {20, 20, 280, 120});
    Text& label = caption.gameObject().AddComponent<Text>();
    label.SetText("The wi-fi box blinks red all day.");
    label.SetFontSize(28);
    // A build at scale zero has a zero determinant, so Carry cannot start from it and the first
    // visible size needs a new build.
    bubble.SetLocalScale(Vector3::Zero());
    scene.ui.Refresh();
    // Growing from 0.02 to 1 is a factor of 50, which would magnify any rounding or missing detail
    // in vertices carried from the tiny build. The sequence overshoots to 1.2 and ends at exactly
    // 1.
    for (float s : {0.02f, 0.14f, 0.6f, 1.2f, 0.95f, 1.0f}) {
        bubble.SetLocalScale(Vector3::One() * s);
        scene.ui.Refresh();
    }
    for (const Graphic* graphic : std::initializer_list<const Graphic*>{&card, &label}) {
        UIMeshBuilder fresh;
        // No CanvasGroup is added in this scene, so the reference is built at full alpha.
        graphic->PopulateMesh(fresh, 1.0f);
        for (UIVertex& v : fresh.vertices) v.textured = graphic->MainTexture() != nullptr ? 1.0f : 0.0f;
        ExpectSameVertices(graphic->Mesh(), fresh, 2e-3f);
        ExpectSameVertices(Listed(scene.ui, *graphic), graphic->Mesh(), 0.0f);
    }
}
