#pragma once
// Lays rich text out in a rectangle: picks each character's face (bold cut, icon fallback) and
// size, breaks lines (at "\n" and <br>, and with word wrap at the last space that fits, or inside a
// word too long for a whole line), stacks the lines from their fonts' metrics, aligns the block,
// and places one quad per visible glyph. Units are the rectangle's (canvas pixels).
//
// Lines are as tall as the largest size on them, measured with the label's own font so a line
// holding an icon or a bold word keeps the rhythm of its neighbours. Line spacing scales the step
// from one baseline to the next.
//
// Build reuses its buffers: laying out a label again at a similar length allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/math/rect.h"
#include "platform/ui/font.h"
#include "platform/ui/font_atlas.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_anchor.h"

namespace Platform {

// Lines below the rectangle: drawn anyway (Overflow) or left out (Truncate).
enum class TextOverflow : uint8_t { Overflow, Truncate };

struct TextLayoutSettings {
    const Font* font = nullptr;  // null: nothing is laid out
    float fontSize = 32;
    // Multiplies sizes written in pixels (<size=40>), so a label that shrinks to fit shrinks them too.
    float tagSizeScale = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wordWrap = false;
    TextOverflow overflow = TextOverflow::Overflow;
    Rect rect;
    // Screen pixels per layout unit, which picks the raster size glyphs are taken at.
    float screenScale = 1;
    FontAtlas* atlas = nullptr;  // null: the shared atlas
};

struct LayoutGlyph {
    Rect quad;  // in the rectangle's space
    AtlasGlyph cell;
    uint32_t run = 0;  // the rich text run it belongs to, which gives its colour
};

class TextLayout {
public:
    // Lays the text out. Without `place` it only measures: lines and sizes, no glyphs rendered.
    void Build(const RichText& text, const TextLayoutSettings& settings, bool place = true);

    const std::vector<LayoutGlyph>& Glyphs() const { return glyphs_; }
    // Every line, and those left after truncation.
    int LineCount() const { return static_cast<int>(lines_.size()); }
    int VisibleLineCount() const { return visibleLines_; }
    // The widest line's advance (trailing spaces left out), and the height from the first line's
    // ascent to the last line's descent, over every line.
    float Width() const { return width_; }
    float Height() const { return height_; }
    // Whether every line fits the rectangle in both directions.
    bool Fits() const { return fits_; }
    // Whether every glyph laid out would be taken at the same raster size at either screen scale, so
    // the layout made at one holds for the other.
    bool SameRasterSizes(float screenScale, float otherScale) const;

private:
    enum class ItemKind : uint8_t { Glyph, Space, Break };
    struct Item {
        const Font* font = nullptr;  // null: takes no room and draws nothing
        int glyph = 0;
        float size = 0;
        float advance = 0;
        uint32_t run = 0;
        ItemKind kind = ItemKind::Glyph;
    };
    struct Line {
        uint32_t begin = 0, end = 0;  // items
        float width = 0, ascent = 0, descent = 0, gap = 0, baseline = 0;
    };

    void CollectItems(const RichText& text, const TextLayoutSettings& settings);
    void BreakLines(const TextLayoutSettings& settings);
    void AddLine(uint32_t begin, uint32_t end, float emptySize);
    void Place(const TextLayoutSettings& settings);

    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<LayoutGlyph> glyphs_;
    FontMetrics unitMetrics_;  // the label font's metrics at a 1 px em
    float width_ = 0;
    float height_ = 0;
    int visibleLines_ = 0;
    bool fits_ = true;
};

}  // namespace Platform
