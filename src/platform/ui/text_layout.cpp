/*
 * Turns rich text into positioned glyph quads in three stages that hand their results on through
 * member vectors. Text runs are first flattened into items, each with a size and an advance; the
 * items are then grouped into lines with baselines measured down from the block's top; and the
 * lines are finally aligned in the rectangle and given atlas cells. Each stage reads what the one
 * before it stored, so the order is fixed, and measuring alone simply stops before the last stage.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/font.h"

namespace Platform {
namespace {
// Rounding slack when comparing with the rectangle: a line that fits exactly must still fit.
constexpr float FIT_TOLERANCE = 0.01f;
// A tab is as wide as this many spaces wherever it falls on the line; there are no tab stops to
// align to.
constexpr float TAB_SPACES = 4;
}  // namespace

// Resets every result before the font check, so a null font leaves an empty layout that still
// reports a fit instead of the previous label's lines. The metrics are taken at size 1 because
// AddLine multiplies them by each line's largest size.
void TextLayout::Build(const RichText& text, const TextLayoutSettings& settings, bool place) {
    items_.clear();
    lines_.clear();
    glyphs_.clear();
    width_ = height_ = 0;
    visibleLines_ = 0;
    fits_ = true;
    if (settings.font == nullptr) return;
    unitMetrics_ = settings.font->Metrics(1.0f);
    CollectItems(text, settings);
    BreakLines(settings);
    if (place) Place(settings);
}

// Spaces and breaks are skipped because they never take an atlas cell. Sprite items count, as they
// keep the default Glyph kind. A layout without glyphs holds for any pair of scales.
bool TextLayout::SameRasterSizes(float screenScale, float otherScale) const {
    for (const Item& item : items_) {
        if (item.kind != ItemKind::Glyph) continue;
        const int raster = FontAtlas::RasterSizeFor(item.size * screenScale);
        if (raster != FontAtlas::RasterSizeFor(item.size * otherScale)) return false;
    }
    return true;
}

// Produces one item per drawn character, space, sprite or break, in text order. Lines refer to
// items by index, so nothing may be inserted or removed here once BreakLines has run.
void TextLayout::CollectItems(const RichText& text, const TextLayoutSettings& settings) {
    const Font& base = *settings.font;
    const std::vector<char32_t>& codepoints = text.Codepoints();
    const std::vector<RichTextRun>& runs = text.Runs();
    for (uint32_t r = 0; r < runs.size(); ++r) {
        const RichTextRun& run = runs[r];
        const RichTextStyle& style = run.style;
        // An absolute size replaces the label's size, while the factor applies to both. With a
        // label size of 40, a factor of 0.5 gives 20; an absolute size of 80 with a tagSizeScale
        // of 0.5 and a factor of 1 gives 40.
        const float size = style.absoluteSize > 0
                               ? style.absoluteSize * settings.tagSizeScale * style.sizeFactor
                               : settings.fontSize * style.sizeFactor;
        Item item;
        item.size = size;
        item.run = r;
        if (run.kind == RichTextRunKind::LineBreak) {
            item.kind = ItemKind::Break;
            items_.push_back(item);
            continue;
        }
        if (run.kind == RichTextRunKind::Sprite) {
            // Without an icon font or a matching glyph the item is still added, with a null font
            // and no advance: it draws nothing, yet its size still counts towards the line's
            // height.
            if (const std::shared_ptr<Font>& icons = Font::Icons()) {
                item.font = icons->Resolve(RichText::SpriteCodepoint(run.sprite), item.glyph);
                if (item.font) item.advance = item.font->Advance(item.glyph, size);
            }
            items_.push_back(item);
            continue;
        }
        const Font& face = style.bold ? base.Bold() : base;
        for (uint32_t i = 0; i < run.count; ++i) {
            const char32_t c = codepoints[run.first + i];
            // One item is reused for the whole run, so kind, font, glyph and advance must be set
            // again for every character; otherwise a letter after a space would stay a Space.
            item.kind = ItemKind::Glyph;
            if (c == ' ' || c == '\t') {
                item.kind = ItemKind::Space;
                item.font = &face;
                item.glyph = face.GlyphIndex(' ');
                item.advance = face.Advance(item.glyph, size) * (c == '\t' ? TAB_SPACES : 1.0f);
                items_.push_back(item);
                continue;
            }
            // Control characters and the byte-order mark have no picture and take no room.
            if (c < 0x20 || c == 0x7F || c == 0xFEFF) continue;
            item.font = face.Resolve(c, item.glyph);
            item.advance = item.font ? item.font->Advance(item.glyph, size) : 0.0f;
            if (!items_.empty()) {
                Item& previous = items_.back();
                // Kerning is folded into the previous glyph's advance, so later stages only add
                // advances up. It needs the same face and size on both sides, but the pair may
                // span two runs, since items_.back() can come from the run before.
                if (item.font && previous.kind == ItemKind::Glyph && previous.font == item.font &&
                    previous.size == size) {
                    previous.advance += item.font->Kerning(previous.glyph, item.glyph, size);
                }
            }
            items_.push_back(item);
        }
    }
}

// Walks the items once, with pen holding the advance since lineStart. No items means no lines at
// all, which leaves the zero size and the fit set by Build.
void TextLayout::BreakLines(const TextLayoutSettings& settings) {
    const uint32_t count = static_cast<uint32_t>(items_.size());
    if (count == 0) return;
    const bool wrap = settings.wordWrap && settings.rect.width > 0;
    const float limit = settings.rect.width + FIT_TOLERANCE;
    constexpr uint32_t NONE = UINT32_MAX;
    uint32_t lineStart = 0, lastSpace = NONE;
    float pen = 0;
    uint32_t i = 0;
    while (i < count) {
        const Item& item = items_[i];
        if (item.kind == ItemKind::Break) {
            // The break belongs to neither line. Its own size gives an empty line its height.
            AddLine(lineStart, i, item.size);
            lineStart = i + 1;
            lastSpace = NONE;
            pen = 0;
            ++i;
            continue;
        }
        // Spaces never cause a wrap; they may run past the edge. Requiring i > lineStart keeps at
        // least one item on each line, so a rectangle narrower than a letter gets one letter a
        // line instead of looping for ever.
        if (wrap && item.kind == ItemKind::Glyph && i > lineStart && pen + item.advance > limit) {
            if (lastSpace != NONE) {
                // Break after the last space; the word begun since moves down and is looked at again.
                AddLine(lineStart, lastSpace, item.size);
                // The space at the break is dropped from both lines. The pen is summed again from
                // the start of the moved word, and i stays put: if the word is still too wide,
                // lastSpace is now NONE and the next turn splits it between characters.
                lineStart = lastSpace + 1;
                lastSpace = NONE;
                pen = 0;
                for (uint32_t k = lineStart; k < i; ++k) pen += items_[k].advance;
                continue;
            }
            // A word longer than the line breaks between characters.
            AddLine(lineStart, i, item.size);
            lineStart = i;
            pen = 0;
        }
        if (item.kind == ItemKind::Space) lastSpace = i;
        pen += item.advance;
        ++i;
    }
    // Text that ends in a break arrives here with lineStart equal to count, which adds a final
    // empty line sized by that break.
    AddLine(lineStart, count, items_.back().size);

    // Baselines from the block's top edge (y = 0) downwards.
    for (size_t k = 0; k < lines_.size(); ++k) {
        Line& line = lines_[k];
        if (k == 0) {
            line.baseline = -line.ascent;
        } else {
            const Line& above = lines_[k - 1];
            // Descent is negative, so negating it adds the part below the baseline. With ascent
            // 30, descent -10, no gap and a spacing of 1.5, the baselines are -30 and -30 - 40 *
            // 1.5 = -90. The first line ignores the spacing.
            line.baseline =
                above.baseline - (-above.descent + above.gap + line.ascent) * settings.lineSpacing;
        }
        width_ = std::max(width_, line.width);
    }
    // Depth of a line's bottom below the block's top, as a positive number: a baseline of -90 with
    // a descent of -10 gives 100.
    const auto bottomOf = [](const Line& line) { return -line.baseline - line.descent; };
    height_ = bottomOf(lines_.back());
    fits_ = height_ <= settings.rect.height + FIT_TOLERANCE && width_ <= settings.rect.width + FIT_TOLERANCE;
    visibleLines_ = static_cast<int>(lines_.size());
    if (settings.overflow == TextOverflow::Truncate) {
        // Counts lines from the top and stops at the first that does not fit, so the result can be
        // 0. Size and fit keep describing all lines, which lets a caller see that text was cut.
        visibleLines_ = 0;
        while (visibleLines_ < static_cast<int>(lines_.size()) &&
               bottomOf(lines_[static_cast<size_t>(visibleLines_)]) <= settings.rect.height + FIT_TOLERANCE) {
            ++visibleLines_;
        }
    }
}

// Appends the line for items [begin, end); its baseline stays 0 until BreakLines has every line.
// Spaces count towards the height but not the trailing width, so a line of spaces alone has a
// height and zero width.
void TextLayout::AddLine(uint32_t begin, uint32_t end, float emptySize) {
    Line line;
    line.begin = begin;
    line.end = end;
    float largest = 0;
    float pen = 0;
    for (uint32_t k = begin; k < end; ++k) {
        const Item& item = items_[k];
        largest = std::max(largest, item.size);
        pen += item.advance;
        // Trailing spaces hang past the edge, so aligned lines line up on their last letter.
        if (item.kind != ItemKind::Space) line.width = pen;
    }
    if (largest == 0) largest = emptySize;
    line.ascent = unitMetrics_.ascent * largest;
    line.descent = unitMetrics_.descent * largest;
    line.gap = unitMetrics_.lineGap * largest;
    lines_.push_back(line);
}

void TextLayout::Place(const TextLayoutSettings& settings) {
    if (visibleLines_ == 0) return;
    FontAtlas& atlas = settings.atlas ? *settings.atlas : FontAtlas::Shared();
    const Line& lastVisible = lines_[static_cast<size_t>(visibleLines_ - 1)];
    // Only the visible lines are measured, so truncated text is aligned by what is shown.
    const float blockHeight = -lastVisible.baseline - lastVisible.descent;
    const Rect& rect = settings.rect;
    // For a rectangle 100 high starting at -50 and a block of 40, the top lands at 50, 20 or -10
    // for upper, middle or lower. A block taller than the rectangle makes the last term negative:
    // upper text still starts at the top edge and runs out below.
    const float top =
        rect.YMin() + blockHeight + (rect.height - blockHeight) * VerticalFraction(settings.alignment);
    const float across = HorizontalFraction(settings.alignment);

    // A glyph rendered later may make the atlas start over, losing the cells placed before it; the
    // second pass finds the atlas with room for the whole label.
    for (int pass = 0; pass < 2; ++pass) {
        const uint64_t resets = atlas.ResetCount();
        glyphs_.clear();
        for (int k = 0; k < visibleLines_; ++k) {
            const Line& line = lines_[static_cast<size_t>(k)];
            const float baseline = top + line.baseline;
            float pen = rect.XMin() + (rect.width - line.width) * across;
            for (uint32_t i = line.begin; i < line.end; ++i) {
                const Item& item = items_[i];
                LayoutGlyph glyph;
                // An item without a font or a cell gets no quad, but the pen below still moves by
                // its advance, so its neighbours keep the positions that were measured.
                if (item.kind == ItemKind::Glyph && item.font &&
                    atlas.Find(*item.font, item.glyph,
                               FontAtlas::RasterSizeFor(item.size * settings.screenScale), glyph.cell)) {
                    // Converts raster pixels to layout units: a glyph of size 40 taken from a 32
                    // px raster is drawn at 1.25.
                    const float scale = item.size / glyph.cell.rasterSize;
                    const float left = pen + glyph.cell.left * scale;
                    const float glyphTop = baseline + glyph.cell.top * scale;
                    glyph.quad =
                        Rect::MinMaxRect(left, glyphTop - static_cast<float>(glyph.cell.height) * scale,
                                         left + static_cast<float>(glyph.cell.width) * scale, glyphTop);
                    glyph.run = item.run;
                    glyphs_.push_back(glyph);
                }
                pen += item.advance;
            }
        }
        // An unchanged count means that no cell stored during this pass was lost, so the quads can
        // be kept.
        if (atlas.ResetCount() == resets) return;
    }
}

}  // namespace Platform
