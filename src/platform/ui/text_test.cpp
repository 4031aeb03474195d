/*
 * Tests the label component in a small canvas scene, from its properties to the vertices it
 * writes. Some tests build a mesh directly from the label; others refresh the whole UI and look at
 * how many graphics were rebuilt. Content versions, atlas counters and texture coordinates show
 * when a label must be built again and which raster its glyphs came from. The glyph atlas is
 * shared by all labels, so tests that count its cells compare with a count taken just before.
 */
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/assets.h"
#include "platform/ui/font_atlas.h"
#include "platform/ui/ui_test_scene.h"

using namespace Platform;

namespace {
class TextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(Font::Default(), nullptr); }

    // A label whose rectangle covers `area` of the (unscaled) canvas, pivot in its centre.
    Text& AddLabel(const std::string& text, const Rect& area = {100, 200, 400, 100}) {
        RectTransform& rect = UITest::AddElement("Label", scene.Root(), area);
        rect.SetPivot(Vector2(0.5f, 0.5f));
        rect.SetAnchoredPosition(area.Center());
        Text& label = rect.gameObject().AddComponent<Text>();
        label.SetText(text);
        return label;
    }

    // Builds into a fresh mesh without a UI refresh, so a test sees the label's current state at
    // once. The alpha stands for the group's.
    static UIMeshBuilder Mesh(const Text& label, float alpha = 1.0f) {
        UIMeshBuilder mesh;
        label.PopulateMesh(mesh, alpha);
        return mesh;
    }

    static Rect Bounds(const UIMeshBuilder& mesh) {
        // The limits start inverted so that the first vertex replaces both. An empty mesh would
        // leave them inverted, so callers need at least one glyph.
        Vector2 low(1e9f, 1e9f), high(-1e9f, -1e9f);
        for (const UIVertex& v : mesh.vertices) {
            low = Vector2::Min(low, Vector2(v.position.x, v.position.y));
            high = Vector2::Max(high, Vector2(v.position.x, v.position.y));
        }
        return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    }

    UITest::Scene scene;
};
}  // namespace

// Covers the cases that must give no vertices, namely empty text, a null font and a font file that
// does not exist, next to normal text with four vertices and six indices per glyph.
TEST_F(TextTest, WritesOneQuadPerVisibleGlyphAndNothingForEmptyText) {
    Text& label = AddLabel("");
    EXPECT_TRUE(Mesh(label).vertices.empty());
    EXPECT_EQ(label.MainTexture(), &FontAtlas::Shared().GetTexture()) << "one atlas, so one batch";

    label.SetText("Hi there");
    const UIMeshBuilder mesh = Mesh(label);
    EXPECT_EQ(mesh.vertices.size(), 7u * 4) << "the space draws nothing";
    EXPECT_EQ(mesh.indices.size(), 7u * 6);
    for (const UIVertex& v : mesh.vertices) {
        EXPECT_EQ(v.rect, Vector4()) << "glyphs switch the rounded shape off";
        EXPECT_EQ(v.corner, Vector2());
    }

    label.SetFont(nullptr);
    EXPECT_TRUE(Mesh(label).vertices.empty()) << "no font, nothing drawn";
    // Whatever the failed load hands back, the label has to accept it and draw nothing.
    label.SetFont(Font::Load("fonts/NoSuchFont.ttf"));
    EXPECT_TRUE(Mesh(label).vertices.empty());
}

TEST_F(TextTest, VerticesAreInScreenSpaceAndFollowTheRectangle) {
    Text& label = AddLabel("Velmora");
    label.SetAlignment(TextAnchor::MiddleCenter);
    const Rect first = Bounds(Mesh(label));
    EXPECT_GT(first.XMin(), 100.0f);
    EXPECT_LT(first.XMax(), 500.0f);
    EXPECT_GT(first.YMin(), 200.0f);
    EXPECT_LT(first.YMax(), 300.0f);
    EXPECT_NEAR(first.Center().x, 300.0f, 3.0f) << "centred in the rectangle";

    // The area's centre was (300, 250), so both edges must shift by exactly (50, 30) while the
    // width stays the same.
    label.rectTransform().SetAnchoredPosition(Vector2(350, 280));  // 50 right, 30 up
    const Rect moved = Bounds(Mesh(label));
    EXPECT_NEAR(moved.XMin(), first.XMin() + 50, 1e-3f);
    EXPECT_NEAR(moved.YMin(), first.YMin() + 30, 1e-3f);
    EXPECT_NEAR(moved.width, first.width, 1e-3f);

    // A canvas drawn at twice the size: screen pixels double and the glyphs come from a finer raster.
    const int coarse = static_cast<int>(label.Layout().Glyphs()[0].cell.rasterSize);
    scene.canvas->SetScaleFactor(2.0f);
    scene.ui.Refresh();
    const Rect scaled = Bounds(Mesh(label));
    // The finer raster rounds its glyph boxes differently, so the width only doubles to within a
    // twentieth.
    EXPECT_NEAR(scaled.width, 2 * first.width, 0.05f * first.width);
    EXPECT_GT(static_cast<int>(label.Layout().Glyphs()[0].cell.rasterSize), coarse);
}

TEST_F(TextTest, TextureCoordinatesPointAtTheGlyphsPixels) {
    Text& label = AddLabel("I");
    const UIMeshBuilder mesh = Mesh(label);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    const Texture& atlas = FontAtlas::Shared().GetTexture();
    // Vertices 0 and 2 are opposite corners of the quad, bottom left and top right; the two
    // position checks below confirm it before their texture coordinates are used.
    const UIVertex& bl = mesh.vertices[0];
    const UIVertex& tr = mesh.vertices[2];
    EXPECT_LT(bl.position.x, tr.position.x);
    EXPECT_LT(bl.position.y, tr.position.y);
    for (const UIVertex& v : mesh.vertices) {
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    // The letter I is one solid stem: its middle is fully covered, its corners clear.
    const Vector2 middle = (bl.uv + tr.uv) * 0.5f;
    EXPECT_GT(atlas.GetPixelBilinear(middle.x, middle.y).a, 0.95f);
    // The quad includes the cell's clear border, so sampling exactly at its corners must give
    // zero. Any alpha here would mean that a neighbouring glyph bleeds in.
    EXPECT_EQ(atlas.GetPixelBilinear(bl.uv.x, bl.uv.y).a, 0.0f);
    EXPECT_EQ(atlas.GetPixelBilinear(tr.uv.x, tr.uv.y).a, 0.0f);
}

TEST_F(TextTest, RunColoursReplaceTheColourAndEveryAlphaMultiplies) {
    // Draws five quads in order: a, b, the plain sprite, the tinted sprite and c. The expected
    // list below follows that order.
    Text& label = AddLabel("a<color=#FF0000>b</color><sprite=0><sprite=0 tint><alpha=#80>c");
    label.SetColor(Color(1, 1, 1, 0.5f));
    const UIMeshBuilder mesh = Mesh(label, 0.5f);
    ASSERT_EQ(mesh.vertices.size(), 5u * 4);
    // The label's 0.5 times the group's 0.5 gives 0.25, and 0.25 * 255 rounds to 64. For the last
    // letter, #80 is 128 / 255, about half, which brings it to 32.
    const Color32 expected[] = {
        {255, 255, 255, 64},  // the label's colour, its alpha times the group's
        {255, 0, 0, 64},      // the tag's colour, the alphas still applied
        {61, 190, 90, 64},    // the money sprite in its own green
        {255, 255, 255, 64},  // a tinted sprite takes the text colour
        {255, 255, 255, 32},  // <alpha=#80> halves it again
    };
    for (size_t quad = 0; quad < 5; ++quad) {
        for (size_t corner = 0; corner < 4; ++corner) {
            EXPECT_EQ(mesh.vertices[quad * 4 + corner].color, expected[quad]) << "quad " << quad;
        }
    }

    label.SetRichText(false);
    const std::string source = label.GetText();
    // With rich text off, each character of the markup is drawn except spaces, and the source has
    // one inside the tinted sprite tag.
    const auto drawn =
        static_cast<size_t>(std::count_if(source.begin(), source.end(), [](char c) { return c != ' '; }));
    EXPECT_EQ(Mesh(label).vertices.size(), drawn * 4) << "tags shown as written";
}

TEST_F(TextTest, OnlyRealChangesMarkTheLabelDirty) {
    Text& label = AddLabel("Score");
    // One call on the label, with whether it should move the content version.
    struct Step {
        const char* name;
        std::function<void()> change;
        bool dirties;
    };
    // The steps run in order on one label, so each starts from what the earlier ones left. The
    // unusable size must leave 52 in place, and the same-font step has to come before the bold
    // one.
    const std::vector<Step> steps = {
        {"same text", [&] { label.SetText("Score"); }, false},
        {"new text", [&] { label.SetText("Score: 10"); }, true},
        {"same size", [&] { label.SetFontSize(label.GetFontSize()); }, false},
        {"new size", [&] { label.SetFontSize(52); }, true},
        {"unusable size", [&] { label.SetFontSize(-3); }, false},
        {"same alignment", [&] { label.SetAlignment(TextAnchor::UpperLeft); }, false},
        {"new alignment", [&] { label.SetAlignment(TextAnchor::LowerRight); }, true},
        {"line spacing", [&] { label.SetLineSpacing(1.2f); }, true},
        {"word wrap", [&] { label.SetWordWrap(true); }, true},
        {"rich text unchanged", [&] { label.SetRichText(true); }, false},
        {"overflow", [&] { label.SetOverflow(TextOverflow::Truncate); }, true},
        {"auto size", [&] { label.SetAutoSize(true); }, true},
        {"same range", [&] { label.SetAutoSizeRange(label.GetMinFontSize(), label.GetMaxFontSize()); },
         false},
        {"new range", [&] { label.SetAutoSizeRange(12, 60); }, true},
        {"same font", [&] { label.SetFont(Font::Default()); }, false},
        {"bold font", [&] { label.SetFont(Font::DefaultBold()); }, true},
    };
    for (const Step& step : steps) {
        const uint64_t before = label.ContentVersion();
        step.change();
        // Only whether the version differs is compared, so a setter may raise it by any amount.
        EXPECT_EQ(label.ContentVersion() != before, step.dirties) << step.name;
    }
}

// The rebuilt count covers just the latest refresh: one for the first build, none while nothing
// changes, and one again after a real edit.
TEST_F(TextTest, ASteadyLabelIsNotRebuilt) {
    Text& label = AddLabel("<b>Level</b> <size=80%>3</size>");
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);
    const size_t vertices = scene.ui.DrawList().vertices.size();
    // Five letters of the word and one digit; the tags and the space add no vertices.
    EXPECT_EQ(vertices, 6u * 4);
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0);
    label.SetText("<b>Level</b> <size=80%>3</size>");
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0) << "the same text again changes nothing";
    label.SetText("<b>Level</b> <size=80%>4</size>");
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);
}

// Texture coordinates in a built mesh go stale when the atlas moves its cells. An enabled label
// must notice at once, and a disabled one when it is enabled again.
TEST_F(TextTest, LabelsRebuildWhenTheAtlasMovesTheirGlyphs) {
    Text& shown = AddLabel("I");
    Text& hidden = AddLabel("I");
    scene.ui.Refresh();
    // Disabled after the first refresh, so this label already holds a mesh whose coordinates the
    // atlas change will outdate.
    hidden.SetEnabled(false);
    const uint64_t shownBefore = shown.ContentVersion(), hiddenBefore = hidden.ContentVersion();

    // Large glyphs until the shared atlas has to grow or start over.
    FontAtlas& atlas = FontAtlas::Shared();
    const uint64_t generation = atlas.Generation();
    AtlasGlyph cell;
    // Requests new glyph indices until the generation changes. The upper bound keeps the loop
    // finite, and the assertion after it fails the test if the atlas never moved anything.
    for (int glyph = 1; glyph < 6000 && atlas.Generation() == generation; ++glyph) {
        atlas.Find(*Font::Default(), glyph, 128, cell);
    }
    ASSERT_NE(atlas.Generation(), generation);
    EXPECT_GT(shown.ContentVersion(), shownBefore);
    EXPECT_EQ(hidden.ContentVersion(), hiddenBefore) << "not listening while disabled";
    hidden.SetEnabled(true);
    EXPECT_GT(hidden.ContentVersion(), hiddenBefore) << "catches up when enabled again";

    scene.ui.Refresh();
    for (const Text* label : {&shown, &hidden}) {
        // This is the mesh the label stored during the refresh, not one built by the fixture's
        // helper, so it shows whether the refresh really replaced the old coordinates.
        const std::vector<UIVertex>& quad = label->Mesh().vertices;
        ASSERT_EQ(quad.size(), 4u);
        const Vector2 middle = (quad[0].uv + quad[2].uv) * 0.5f;
        EXPECT_GT(atlas.GetTexture().GetPixelBilinear(middle.x, middle.y).a, 0.95f)
            << "still on the letter's stem";
    }
}

// The preferred width depends on the text alone, while the preferred height depends on the current
// width once word wrap is on.
TEST_F(TextTest, PreferredSizeFollowsTheText) {
    Text& label = AddLabel("ab", {0, 0, 150, 100});
    const float two = label.PreferredWidth();
    label.SetText("abcd");
    const float four = label.PreferredWidth();
    label.SetText("abcd efgh");
    const float nine = label.PreferredWidth();
    EXPECT_GT(two, 0.0f);
    EXPECT_NEAR(four, 2 * two, 0.1f * two);
    EXPECT_GT(nine, four * 2);
    EXPECT_GT(nine, 150.0f) << "the width asked for ignores the current rectangle";

    const float lineHeight = Font::Default()->Metrics(label.GetFontSize()).LineHeight();
    label.SetText("hello world hello world");
    EXPECT_NEAR(label.PreferredHeight(), lineHeight, 0.01f);
    label.SetWordWrap(true);
    EXPECT_NEAR(label.PreferredHeight(), 4 * lineHeight, 0.01f) << "wrapped at the current width";
    // A width of 1000 holds all four words, so the height falls back to one line without any
    // change to the text.
    label.rectTransform().SetSizeWithCurrentAnchors(RectAxis::Horizontal, 1000);
    EXPECT_NEAR(label.PreferredHeight(), lineHeight, 0.01f);
}

// Looks for the largest size in the range at which the text fits, with the two ends of the range
// as the limits for short and for impossible text.
TEST_F(TextTest, AutoSizeShrinksToFitWithinItsRange) {
    Text& label = AddLabel("Hi");
    label.SetWordWrap(true);
    label.SetAutoSize(true);
    label.SetAutoSizeRange(10, 80);
    EXPECT_EQ(label.EffectiveFontSize(), 80.0f) << "short text takes the largest size";

    label.SetText("A much longer label that cannot fit in one line at the largest size");
    const float shrunk = label.EffectiveFontSize();
    EXPECT_LT(shrunk, 40.0f);
    EXPECT_GT(shrunk, 10.0f);
    EXPECT_TRUE(label.Layout().Fits());
    // The largest that fits: a little larger does not.
    label.SetAutoSize(false);
    // Auto size is switched off first so that the font size set here is the one used. Failing at
    // 5% more shows that the search did not stop much too early.
    label.SetFontSize(shrunk * 1.05f);
    EXPECT_FALSE(label.Layout().Fits());

    label.SetAutoSize(true);
    label.SetText(std::string(400, 'W'));
    EXPECT_EQ(label.EffectiveFontSize(), 10.0f) << "nothing fits: the smallest size";
}

// A label whose number keeps changing bakes the characters it may show once, at every raster size
// its sizes can take, so no later text renders a glyph mid-game. Fresh font copies keep the
// shared atlas's earlier glyphs out of the count.
TEST_F(TextTest, WarmCharactersAreBakedOnceAtEverySizeTheLabelCanTake) {
    const std::string warm = "0123456789$.,/s";  // fifteen glyphs, every one with pixels
    struct Case {
        const char* name;
        const char* text;
        const char* later;
        bool autoSize;
        float minSize, maxSize;
        size_t cells;
    };
    // A fixed 36 needs one raster, 15 cells. The range from 22 to 80 takes both the 32 px and the
    // 64 px raster, 30 cells. Bold markup adds the bold face to the regular one, again 15 + 15.
    const Case cases[] = {
        {"one size, one raster", "$0.00/s", "$98,765.43/s", false, 36, 36, 15},
        {"an auto-size range across two rasters", "$0.00/s", "$4,444,444,444.44/s", true, 22, 80, 30},
        {"a bold run warms the bold cut too", "<b>$0.00</b>/s", "<b>$98,765.43</b>/s", false, 36, 36, 30},
    };
    for (const Case& c : cases) {
        std::string regular, bold;
        ASSERT_TRUE(ReadAsset("fonts/DejaVuSans.ttf", regular));
        ASSERT_TRUE(ReadAsset("fonts/DejaVuSans-Bold.ttf", bold));
        const std::shared_ptr<Font> font = Font::FromMemory(regular, "regular copy");
        // The bold cut is a copy as well; otherwise bold glyphs baked by earlier tests would be
        // missing from the count.
        font->SetBold(Font::FromMemory(bold, "bold copy"));

        Text& label = AddLabel(c.text, {0, 0, 400, 100});
        label.SetFont(font);
        label.SetFontSize(c.maxSize);
        label.SetAutoSize(c.autoSize);
        label.SetAutoSizeRange(c.minSize, c.maxSize);
        FontAtlas& atlas = FontAtlas::Shared();
        const uint64_t resets = atlas.ResetCount();
        // Read before the warm characters are set, so the difference includes cells baked by the
        // setter as well as by building the mesh.
        const size_t before = atlas.GlyphCount();
        label.SetWarmCharacters(warm);
        Mesh(label);
        EXPECT_EQ(atlas.GlyphCount() - before, c.cells) << c.name;

        // The later text is longer but uses only warmed characters, so the total must stay where
        // it was.
        label.SetText(c.later);
        Mesh(label);
        EXPECT_EQ(atlas.GlyphCount() - before, c.cells) << c.name << ": later numbers bake nothing";
        ASSERT_EQ(atlas.ResetCount(), resets) << "the count holds only while the atlas keeps its glyphs";
    }

    // Three times as large on screen: the label's glyphs come from a larger raster, warmed as it moves.
    std::string regular;
    ASSERT_TRUE(ReadAsset("fonts/DejaVuSans.ttf", regular));
    Text& label = AddLabel("$0/s", {0, 0, 400, 100});
    label.SetFont(Font::FromMemory(regular, "scaled copy"));
    label.SetFontSize(36);
    label.SetWarmCharacters(warm);
    Mesh(label);
    // Taken after the first mesh, so the fifteen cells of the unscaled raster are already in it
    // and only those added by the scaling count.
    const size_t before = FontAtlas::Shared().GlyphCount();
    // 36 * 3 is 108 screen pixels to the em, beyond the raster used at scale 1, so all fifteen
    // characters are needed again at a larger one.
    label.transform().SetLocalScale(Vector3(3, 3, 1));
    Mesh(label);
    EXPECT_EQ(FontAtlas::Shared().GlyphCount() - before, 15u);
    label.SetText("$12,345.67/s");
    Mesh(label);
    EXPECT_EQ(FontAtlas::Shared().GlyphCount() - before, 15u);
}

// Popping and pulsing labels change their scale on screen every frame: the glyphs follow the scale
// exactly, taken from the raster size the new scale calls for.
TEST_F(TextTest, AScaledLabelKeepsItsGlyphsUntilItsSizeOnScreenCallsForAnotherRaster) {
    Text& label = AddLabel("Ab");
    label.SetFontSize(30);  // a 32 px raster up to 40 screen pixels to the em
    const UIMeshBuilder plain = Mesh(label);
    const Rect bounds = Bounds(plain);

    // 30 * 1.2 is 36 screen pixels, still within the 40 that the 32 px raster serves, so only the
    // positions may change.
    label.transform().SetLocalScale(Vector3(1.2f, 1.2f, 1.0f));
    const UIMeshBuilder grown = Mesh(label);
    ASSERT_EQ(grown.vertices.size(), plain.vertices.size());
    const Vector2 centre = label.rectTransform().WorldRect().Center();
    // The pivot is in the centre, so each edge moves to centre + (edge - centre) * 1.2. The
    // offsets are scaled, not the absolute coordinates.
    const Rect scaled(centre.x + (bounds.x - centre.x) * 1.2f, centre.y + (bounds.y - centre.y) * 1.2f,
                      bounds.width * 1.2f, bounds.height * 1.2f);
    UITest::ExpectRect(Bounds(grown), scaled);
    // Identical texture coordinates prove that the larger label still uses the same cells.
    for (size_t i = 0; i < plain.vertices.size(); ++i) {
        EXPECT_EQ(grown.vertices[i].uv, plain.vertices[i].uv) << i;
    }

    // 30 * 2 is 60 screen pixels, past the limit of 40, so the glyphs must come from other cells.
    label.transform().SetLocalScale(Vector3(2.0f, 2.0f, 1.0f));
    const UIMeshBuilder doubled = Mesh(label);
    ASSERT_EQ(doubled.vertices.size(), plain.vertices.size());
    EXPECT_NE(doubled.vertices[0].uv, plain.vertices[0].uv) << "drawn from the 64 px raster";
    // The two rasters round their glyph boxes differently, so the width is compared with a slack
    // of two pixels instead of exactly.
    EXPECT_NEAR(Bounds(doubled).width, bounds.width * 2.0f, 2.0f);

    // Returning to scale 1 must restore the first mesh exactly: positions come from the layout
    // each time, and no error may build up from the scales in between.
    label.transform().SetLocalScale(Vector3::One());
    const UIMeshBuilder back = Mesh(label);
    for (size_t i = 0; i < plain.vertices.size(); ++i) {
        EXPECT_EQ(back.vertices[i].position, plain.vertices[i].position) << i;
        EXPECT_EQ(back.vertices[i].uv, plain.vertices[i].uv) << i;
    }
}

// Close to the size where glyphs switch raster, a scale too small to move anything visibly still
// builds the label again when it switches.
TEST_F(TextTest, ALabelBarelyScaledBuildsAgainWhenItsGlyphsChangeRaster) {
    Text& label = AddLabel("I");
    label.SetFontSize(32);
    // 40 screen pixels to the em, the most a 32 px raster is taken for.
    label.transform().SetLocalScale(Vector3(1.25f, 1.25f, 1.0f));
    scene.ui.Refresh();
    // Copied by value, because the rebuild below replaces the vertices it is read from.
    const Vector2 uv = label.Mesh().vertices[0].uv;
    // 32 * 1.2501 is 40.0032 screen pixels, just over the limit. The letter grows by far less than
    // a pixel, so a check on movement alone would miss the switch.
    label.transform().SetLocalScale(Vector3(1.2501f, 1.2501f, 1.0f));
    scene.ui.Refresh();
    // The scale is the only thing that changed, so this one rebuild has to come from the raster
    // size.
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);
    EXPECT_NE(label.Mesh().vertices[0].uv, uv) << "drawn from the 64 px raster";
}
