/*
 * Exercises the glyph atlas with the real default font: one render per glyph and raster size,
 * clear cell borders, the choice of size, growth, starting over, and refusal of an oversized
 * glyph. Each test builds its own atlas, with a starting size and a limit that steer it to the
 * path under test. Results are judged from the texture's pixels and from the atlas's counters,
 * which tell a growth from a fresh start.
 */
#include "platform/ui/font_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log/log.h"
#include "platform/ui/font.h"

using namespace Platform;

namespace {
class FontAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        ASSERT_NE(Font::Default(), nullptr);
    }
    const Font& font = *Font::Default();
    int Glyph(char32_t c) const { return font.GlyphIndex(c); }
};

// Scans the whole cell, border included, and starts from 0, so a cell without ink gives 0.
int MaxAlpha(const Texture& texture, const AtlasGlyph& cell) {
    int most = 0;
    for (int y = cell.y; y < cell.y + cell.height; ++y) {
        for (int x = cell.x; x < cell.x + cell.width; ++x)
            most = std::max<int>(most, texture.GetPixel(x, y).a);
    }
    return most;
}

// Reads only the outermost ring of pixels, which matches a CELL_BORDER of 1. A wider border would
// need more rings here.
bool BorderIsClear(const Texture& texture, const AtlasGlyph& cell) {
    for (int x = cell.x; x < cell.x + cell.width; ++x) {
        if (texture.GetPixel(x, cell.y).a != 0 || texture.GetPixel(x, cell.y + cell.height - 1).a != 0)
            return false;
    }
    for (int y = cell.y; y < cell.y + cell.height; ++y) {
        if (texture.GetPixel(cell.x, y).a != 0 || texture.GetPixel(cell.x + cell.width - 1, y).a != 0)
            return false;
    }
    return true;
}
}  // namespace

TEST_F(FontAtlasTest, RendersAGlyphOnceIntoAClearBorderedWhiteCell) {
    FontAtlas atlas(256, 256);
    AtlasGlyph first, again;
    ASSERT_TRUE(atlas.Find(font, Glyph('g'), 64, first));
    // Taken between the two lookups: if the version is the same afterwards, the second one came
    // from the stored cell and touched no pixels.
    const uint64_t version = atlas.GetTexture().Version();
    ASSERT_TRUE(atlas.Find(font, Glyph('g'), 64, again));
    EXPECT_EQ(atlas.GlyphCount(), 1u);
    EXPECT_EQ(atlas.GetTexture().Version(), version) << "found again without rendering";
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);

    EXPECT_EQ(first.rasterSize, 64.0f);
    // With y up, top - height is the cell's lower edge measured from the pen.
    EXPECT_LT(first.top - first.height, 0.0f) << "g hangs below the baseline";
    EXPECT_EQ(MaxAlpha(atlas.GetTexture(), first), 255);
    EXPECT_TRUE(BorderIsClear(atlas.GetTexture(), first));
    // The centre pixel may have any coverage, so its alpha is replaced by 255 and only the colour
    // is compared.
    const Color32 inked = atlas.GetTexture().GetPixel(first.x + first.width / 2, first.y + first.height / 2);
    EXPECT_EQ((Color32{inked.r, inked.g, inked.b, 255}), (Color32{255, 255, 255, 255}))
        << "colour comes from vertices";

    // The top of 'T' is its bar: the cell's upper rows are inked, so the rows were not flipped.
    AtlasGlyph t;
    ASSERT_TRUE(atlas.Find(font, Glyph('T'), 64, t));
    const Texture& texture = atlas.GetTexture();
    // Row 0 is the bottom of the cell. Three rows from the top is past the border and inside the
    // bar, and a quarter of the way across is left of the stem, so the same column is clear near
    // the bottom.
    EXPECT_EQ(texture.GetPixel(t.x + t.width / 4, t.y + t.height - 3).a, 255);
    EXPECT_EQ(texture.GetPixel(t.x + t.width / 4, t.y + 3).a, 0);
}

TEST_F(FontAtlasTest, EachRasterSizeHasItsOwnCellAndSpacesHaveNone) {
    FontAtlas atlas(512, 512);
    AtlasGlyph small, large, space;
    ASSERT_TRUE(atlas.Find(font, Glyph('H'), 32, small));
    ASSERT_TRUE(atlas.Find(font, Glyph('H'), 128, large));
    // Taking off 2 removes the border above and below. The raster sizes differ by 128 / 32 = 4,
    // and the tolerance allows for rounding to whole pixels.
    EXPECT_NEAR((large.height - 2) / double(small.height - 2), 4.0, 0.2);
    EXPECT_FALSE(atlas.Find(font, Glyph(' '), 64, space));
    EXPECT_FALSE(atlas.Find(font, Glyph(' '), 64, space)) << "remembered as empty";
    // Two cells for 'H' and one remembered space; the second lookup of the space adds nothing.
    EXPECT_EQ(atlas.GlyphCount(), 3u);
}

TEST_F(FontAtlasTest, PicksTheRasterSizeFromTheSizeOnScreen) {
    // A raster size serves up to 1.25 times its own size: 32 * 1.25 = 40 and 64 * 1.25 = 80, so 41
    // and 81 move up a class. Past the largest size there is nothing to move to, so 900 stays at
    // 128.
    const std::pair<float, int> cases[] = {{8, 32}, {40, 32}, {41, 64}, {80, 64}, {81, 128}, {900, 128}};
    for (const auto& [pixels, raster] : cases) EXPECT_EQ(FontAtlas::RasterSizeFor(pixels), raster) << pixels;
}

TEST_F(FontAtlasTest, GrowsWhenFullKeepingCellsInPlace) {
    FontAtlas atlas(128, 512);
    int changes = 0;
    Subscription watch = atlas.OnChanged().Subscribe([&] { ++changes; });
    AtlasGlyph a;
    ASSERT_TRUE(atlas.Find(font, Glyph('A'), 64, a));
    const Color32 sample = atlas.GetTexture().GetPixel(a.x + a.width / 2, a.y + a.height / 3);
    for (char32_t c = 'B'; c <= 'Z'; ++c) {
        AtlasGlyph cell;
        ASSERT_TRUE(atlas.Find(font, Glyph(c), 64, cell));
        // The texture is asked for its size on every turn, because the lookup just made may have
        // grown it.
        ASSERT_LE(cell.x + cell.width, atlas.GetTexture().Width());
        ASSERT_LE(cell.y + cell.height, atlas.GetTexture().Height());
    }
    // Comparing areas holds whichever side was doubled.
    EXPECT_GT(atlas.GetTexture().Width() * atlas.GetTexture().Height(), 128 * 128);
    EXPECT_GE(changes, 1);
    EXPECT_EQ(atlas.ResetCount(), 0u);
    EXPECT_EQ(atlas.GetTexture().GetPixel(a.x + a.width / 2, a.y + a.height / 3), sample);
    AtlasGlyph again;
    ASSERT_TRUE(atlas.Find(font, Glyph('A'), 64, again));
    EXPECT_EQ(again.x, a.x);
    EXPECT_EQ(again.y, a.y);
}

TEST_F(FontAtlasTest, StartsOverWhenFullAtItsLargestSize) {
    // Start and limit are equal, so the atlas cannot grow and can only make room by starting over.
    FontAtlas atlas(128, 128);
    int changes = 0;
    Subscription watch = atlas.OnChanged().Subscribe([&] { ++changes; });
    for (char32_t c = 'A'; c <= 'Z'; ++c) {
        AtlasGlyph cell;
        ASSERT_TRUE(atlas.Find(font, Glyph(c), 64, cell)) << "room is made for every glyph";
    }
    EXPECT_GE(atlas.ResetCount(), 1u);
    // With growth ruled out, every change raised has to match one reset.
    EXPECT_EQ(changes, static_cast<int>(atlas.ResetCount()));
    EXPECT_LT(atlas.GlyphCount(), 26u) << "glyphs from before the fresh start are gone";
    EXPECT_EQ(atlas.GetTexture().Width(), 128);
}

TEST_F(FontAtlasTest, AGlyphLargerThanTheAtlasIsRefusedWithAWarning) {
    Log::Clear();
    // A 'W' rendered at 128 does not fit in 32 pixels even when the atlas is empty, so starting
    // over could not help.
    FontAtlas atlas(32, 32);
    AtlasGlyph cell;
    EXPECT_FALSE(atlas.Find(font, Glyph('W'), 128, cell));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "larger than the glyph atlas"));
}
