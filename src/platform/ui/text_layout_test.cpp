/*
 * Checks layout results against the real default font: alignment, wrapping, line stacking, size
 * tags, truncation, icon fallback, bold text and measuring. Each test parses markup and builds it
 * through one shared helper, then reads lines, sizes or quads from the fixture's layout. Expected
 * positions are worked out from the font's metrics where possible, with tolerances where glyph
 * boxes are rounded to raster pixels.
 */
#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/log/log.h"

using namespace Platform;

namespace {
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Settings dereferences the default font without a check, so a missing font has to end the
        // test here.
        ASSERT_NE(Font::Default(), nullptr);
    }

    // A 400 x 100 rectangle centred on the origin, as a label with a centre pivot has it.
    const Rect box{-200, -50, 400, 100};

    TextLayoutSettings Settings(TextAnchor alignment = TextAnchor::UpperLeft,
                                Rect rect = {-200, -50, 400, 100}) const {
        TextLayoutSettings settings;
        // A borrowed pointer: the font must stay alive for as long as layouts are built from these
        // settings.
        settings.font = Font::Default().get();
        settings.fontSize = 40;
        settings.alignment = alignment;
        settings.rect = rect;
        return settings;
    }

    // Returns the fixture's own layout, which the next call overwrites. Tests that compare two
    // layouts therefore copy the numbers out before laying out again.
    const TextLayout& Lay(const std::string& source, const TextLayoutSettings& settings, bool place = true) {
        rich.Parse(source);
        layout.Build(rich, settings, place);
        return layout;
    }

    RichText rich;
    TextLayout layout;
};

// The quad without its clear border: where the letters' pixels can be.
Rect Ink(const LayoutGlyph& glyph) {
    // Quad height over cell height is the size of one raster pixel in layout units, so the border
    // shrinks and grows with the glyph.
    const float border = FontAtlas::CELL_BORDER * glyph.quad.height / static_cast<float>(glyph.cell.height);
    return Rect::MinMaxRect(glyph.quad.XMin() + border, glyph.quad.YMin() + border,
                            glyph.quad.XMax() - border, glyph.quad.YMax() - border);
}

Rect Bounds(const TextLayout& layout) {
    const auto& glyphs = layout.Glyphs();
    // The loop's starting value is the first glyph's ink, so a layout without glyphs has to leave
    // early.
    if (glyphs.empty()) return {};
    Rect bounds = Ink(glyphs[0]);
    for (const LayoutGlyph& g : glyphs) {
        const Rect ink = Ink(g);
        bounds = Rect::MinMaxRect(std::min(bounds.XMin(), ink.XMin()), std::min(bounds.YMin(), ink.YMin()),
                                  std::max(bounds.XMax(), ink.XMax()), std::max(bounds.YMax(), ink.YMax()));
    }
    return bounds;
}
}  // namespace

// Lays the same word out at all nine anchors and compares its ink with positions computed from the
// metrics alone, without using the layout's own alignment fractions.
TEST_F(TextLayoutTest, AlignmentPlacesTheGlyphsInsideTheRectangle) {
    const FontMetrics metrics = Font::Default()->Metrics(40);
    const float lineHeight = metrics.ascent - metrics.descent;
    const float width = Lay("HEH", Settings()).Width();
    ASSERT_GT(width, 80.0f);
    ASSERT_LT(width, 120.0f);

    // Capitals with flat feet and tops: the ink runs from the baseline to the cap height.
    const float capHeight = 0.729f * 40;
    struct Case {
        TextAnchor anchor;
        float left;  // where the line's advance starts
        float baseline;
    };
    const float xLeft = box.XMin(), xCentre = -width / 2, xRight = box.XMax() - width;
    const float yUpper = box.YMax() - metrics.ascent;
    // The box is centred on y = 0, so a middle-aligned block has its top at half the line height
    // and its baseline one ascent below that.
    const float yMiddle = (lineHeight / 2) - metrics.ascent;
    const float yLower = box.YMin() - metrics.descent;
    const Case cases[] = {
        {TextAnchor::UpperLeft, xLeft, yUpper},       {TextAnchor::UpperCenter, xCentre, yUpper},
        {TextAnchor::UpperRight, xRight, yUpper},     {TextAnchor::MiddleLeft, xLeft, yMiddle},
        {TextAnchor::MiddleCenter, xCentre, yMiddle}, {TextAnchor::MiddleRight, xRight, yMiddle},
        {TextAnchor::LowerLeft, xLeft, yLower},       {TextAnchor::LowerCenter, xCentre, yLower},
        {TextAnchor::LowerRight, xRight, yLower},
    };
    for (const Case& c : cases) {
        const Rect ink = Bounds(Lay("HEH", Settings(c.anchor)));
        // Bounds covers whatever was drawn, so the count makes sure that no letter is missing
        // before the edges are compared.
        ASSERT_EQ(layout.Glyphs().size(), 3u);
        const std::string name = "anchor " + std::to_string(static_cast<int>(c.anchor));
        // Rendered boxes are whole raster pixels (1.25 px here), and letters keep side bearings.
        EXPECT_NEAR(ink.YMin(), c.baseline, 1.3f) << name;
        EXPECT_NEAR(ink.YMax(), c.baseline + capHeight, 1.3f) << name;
        EXPECT_GT(ink.XMin(), c.left + 1) << name << ": H's left bearing";
        EXPECT_LT(ink.XMin(), c.left + 6) << name;
        EXPECT_LT(ink.XMax(), c.left + width - 1) << name << ": H's right bearing";
        EXPECT_GT(ink.XMax(), c.left + width - 8) << name;
        EXPECT_GE(ink.XMin(), box.XMin()) << name;
        EXPECT_LE(ink.XMax(), box.XMax()) << name;
        EXPECT_GE(ink.YMin(), box.YMin()) << name;
        EXPECT_LE(ink.YMax(), box.YMax()) << name;
    }
}

// The same text is laid out unwrapped, at 150 and at 260 units wide. The unwrapped width must
// exceed 150, or the wrapped case would prove nothing.
TEST_F(TextLayoutTest, WordWrapBreaksAtSpacesWithinTheWidth) {
    const std::string text = "hello world hello world";
    TextLayoutSettings settings = Settings(TextAnchor::UpperLeft, Rect(0, 0, 150, 400));
    EXPECT_EQ(Lay(text, settings).LineCount(), 1) << "no wrapping unless asked";
    const size_t glyphs = layout.Glyphs().size();
    EXPECT_GT(layout.Width(), 150.0f);

    settings.wordWrap = true;
    Lay(text, settings);
    EXPECT_EQ(layout.LineCount(), 4) << "one word a line at this width";
    EXPECT_LE(layout.Width(), 150.0f);
    EXPECT_EQ(layout.Glyphs().size(), glyphs) << "the spaces at the breaks draw nothing either way";
    EXPECT_NEAR(layout.Height(), 4 * Font::Default()->Metrics(40).LineHeight(), 0.01f);

    // Only the width changes, so the drop from four lines to two comes from wrapping alone.
    settings.rect.width = 260;
    EXPECT_EQ(Lay(text, settings).LineCount(), 2) << "two words fit a line";
}

// The text has no spaces, so each wrap goes through the branch that splits between characters, and
// the glyph count shows that the character at a split moves down instead of vanishing.
TEST_F(TextLayoutTest, AWordLongerThanTheLineBreaksBetweenCharacters) {
    TextLayoutSettings settings = Settings(TextAnchor::UpperLeft, Rect(0, 0, 100, 400));
    settings.wordWrap = true;
    Lay("abcdefghijklmnopqrstuvwxyz", settings);
    EXPECT_GE(layout.LineCount(), 6);
    EXPECT_LE(layout.Width(), 100.0f);
    EXPECT_EQ(layout.Glyphs().size(), 26u) << "no letter is lost at a break";

    settings.rect.width = 5;  // narrower than any letter: still one letter a line
    EXPECT_EQ(Lay("abc", settings).LineCount(), 3);
}

TEST_F(TextLayoutTest, LineBreaksAndLineSpacingStackLines) {
    TextLayoutSettings settings = Settings();
    const float lineHeight = Font::Default()->Metrics(40).LineHeight();
    EXPECT_EQ(Lay("a\nb<br>c", settings).LineCount(), 3);
    EXPECT_NEAR(layout.Height(), 3 * lineHeight, 0.01f);
    // The four lines are a, an empty one, b, and the empty one that follows the final break.
    EXPECT_EQ(Lay("a\n\nb\n", settings).LineCount(), 4) << "empty lines count, the last one too";

    settings.lineSpacing = 1.5f;
    Lay("a\nb", settings);
    // Spacing scales only the step between the baselines: one full line height plus one step of
    // 1.5 makes 2.5 in all.
    EXPECT_NEAR(layout.Height(), 2 * lineHeight + 0.5f * lineHeight, 0.01f);
}

// Ink heights are compared as ratios to the untagged letter. The tolerances allow for glyphs
// coming from different raster sizes, whose boxes are rounded to whole pixels.
TEST_F(TextLayoutTest, SizeTagsScaleTheirGlyphs) {
    const float full = Bounds(Lay("H", Settings())).height;
    const float half = Bounds(Lay("<size=50%>H</size>", Settings())).height;
    const float absolute = Bounds(Lay("<size=80>H</size>", Settings())).height;
    EXPECT_NEAR(half / full, 0.5f, 0.03f);
    EXPECT_NEAR(absolute / full, 2.0f, 0.06f) << "taken from a larger raster size";

    TextLayoutSettings shrunk = Settings();
    shrunk.tagSizeScale = 0.5f;
    // 80 * 0.5 is 40, the label's own size, so the ratio returns to 1.
    EXPECT_NEAR(Bounds(Lay("<size=80>H</size>", shrunk)).height / full, 1.0f, 0.05f)
        << "pixel sizes follow the scale";

    // A line is as tall as the largest size on it.
    const float lineHeight = Font::Default()->Metrics(40).LineHeight();
    // The 200% letter is 80 high beside a 40 one, so the single line takes twice the normal
    // height.
    EXPECT_NEAR(Lay("a<size=200%>B</size>", Settings()).Height(), 2 * lineHeight, 0.01f);
}

// Two lines reach 93.2 of the 100 units and a third would reach 139.8. Truncation therefore leaves
// the six letters of the first two lines, while LineCount still reports three.
TEST_F(TextLayoutTest, TruncateDropsTheLinesBelowTheRectangle) {
    TextLayoutSettings settings = Settings();  // 100 high: two 46.6 px lines fit
    Lay("one\ntwo\nthree", settings);
    EXPECT_EQ(layout.VisibleLineCount(), 3);
    EXPECT_FALSE(layout.Fits());
    settings.overflow = TextOverflow::Truncate;
    Lay("one\ntwo\nthree", settings);
    EXPECT_EQ(layout.LineCount(), 3);
    EXPECT_EQ(layout.VisibleLineCount(), 2);
    EXPECT_EQ(layout.Glyphs().size(), 6u);
    EXPECT_GE(Bounds(layout).YMin(), box.YMin());
}

TEST_F(TextLayoutTest, IconsFallBackInlineAndSpritesTakeTheirGlyph) {
    // Four letters, a digit and two icons make seven; the three spaces add none.
    EXPECT_EQ(Lay("Cost \uF0D6 5 \uF005", Settings()).Glyphs().size(), 7u) << "icons from the icon font";
    // The sprite is a run of its own ahead of the digits, so the first glyph carries run 0.
    Lay("<sprite=0 tint=1>12", Settings());
    ASSERT_EQ(layout.Glyphs().size(), 3u);
    EXPECT_EQ(layout.Glyphs()[0].run, 0u) << "the sprite's own run gives its colour";
    const float money = layout.Glyphs()[0].quad.height, digit = layout.Glyphs()[1].quad.height;
    EXPECT_GT(money, 0.4f * digit);
    EXPECT_LT(money, 1.2f * digit) << "sized like the text";

    Log::Clear();
    EXPECT_EQ(Lay("a\U0010FFFDb", Settings()).Glyphs().size(), 2u) << "a codepoint no font has draws nothing";
}

TEST_F(TextLayoutTest, BoldTakesTheBoldCut) {
    const float regular = Lay("Wide words", Settings()).Width();
    const float bold = Lay("<b>Wide words</b>", Settings()).Width();
    // Both widths come from the same words at the same size, so only the face can make the
    // difference.
    EXPECT_GT(bold, regular * 1.05f);
}

// With place false, Build stops after breaking lines: the width and line count are complete, but
// there are no quads.
TEST_F(TextLayoutTest, MeasuringRendersNoGlyphs) {
    Lay("measure me", Settings(), false);
    EXPECT_TRUE(layout.Glyphs().empty());
    EXPECT_GT(layout.Width(), 100.0f);
    EXPECT_EQ(layout.LineCount(), 1);
}

// No items means that BreakLines returns at once, so the values Build started from are what the
// getters report, including a fit.
TEST_F(TextLayoutTest, EmptyTextHasNoLinesAndNoSize) {
    Lay("", Settings());
    EXPECT_EQ(layout.LineCount(), 0);
    EXPECT_TRUE(layout.Glyphs().empty());
    EXPECT_EQ(layout.Width(), 0.0f);
    EXPECT_EQ(layout.Height(), 0.0f);
    EXPECT_TRUE(layout.Fits());
}
