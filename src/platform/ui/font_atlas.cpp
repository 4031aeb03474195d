/*
 * Draws glyphs on demand into one shared texture and remembers where each one sits. Find answers
 * from its map or has Bake draw the glyph into a cell that Allocate reserves on a shelf, a row of
 * cells of one height class. When no shelf has room the texture grows, and at its largest size it
 * is emptied once. Both raise the generation and notify listeners, since texture coordinates
 * worked out earlier no longer hold.
 */
#include "platform/ui/font_atlas.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/ui/font.h"

namespace Platform {
namespace {
// Baking writes only alpha, so the colour stays white everywhere and filtered glyph edges do not
// darken.
constexpr Color32 CLEAR_WHITE{255, 255, 255, 0};

// The font id takes the upper 32 bits, the size the next 16 and the glyph the lowest 16. Font 2,
// size 32, glyph 5 gives 0x0000000200200005.
uint64_t GlyphKey(const Font& font, int glyph, int rasterSize) {
    return uint64_t(font.Id()) << 32 | uint64_t(uint32_t(rasterSize) & 0xFFFF) << 16 |
           (uint32_t(glyph) & 0xFFFF);
}

// Shelves come in height classes, so short glyphs do not waste the rows of tall ones.
int ShelfHeightFor(int height) {
    // Rounds up to a multiple of 8: 17 becomes 24, and 24 stays 24.
    return (height + 7) / 8 * 8;
}
}  // namespace

FontAtlas::FontAtlas(int initialSize, int maxSize)
    : texture_(std::make_unique<Texture>(initialSize, initialSize, CLEAR_WHITE)),
      maxSize_(std::max(initialSize, maxSize)) {
    texture_->name = "Glyph atlas";
    texture_->filter = TextureFilter::Linear;
    texture_->wrap = TextureWrap::Clamp;
}

FontAtlas& FontAtlas::Shared() {
    static FontAtlas atlas;
    return atlas;
}

int FontAtlas::RasterSizeFor(float screenEmPixels) {
    // Scaling a rendering down by up to a quarter stays sharp; scaling up blurs sooner.
    for (const int size : RASTER_SIZES) {
        // The first match is the smallest suitable size only while the table ascends. A size of 32
        // would serve up to 40 px.
        if (screenEmPixels <= static_cast<float>(size) * 1.25f) return size;
    }
    return RASTER_SIZES[std::size(RASTER_SIZES) - 1];
}

bool FontAtlas::Find(const Font& font, int glyph, int rasterSize, AtlasGlyph& out) {
    const uint64_t key = GlyphKey(font, glyph, rasterSize);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
        out = found->second;
        return out.width > 0;
    }
    AtlasGlyph cell;
    const bool drawn = Bake(font, glyph, rasterSize, cell);
    // Stored only after baking, as baking may reset the atlas and clear this map. Glyphs with
    // nothing to draw are stored too, with no width, so they are not tried again.
    glyphs_.emplace(key, cell);
    out = cell;
    return drawn;
}

bool FontAtlas::Bake(const Font& font, int glyph, int rasterSize, AtlasGlyph& out) {
    const float size = static_cast<float>(rasterSize);
    const GlyphBox box = font.RasterBox(glyph, size);
    out.rasterSize = size;
    if (box.Empty()) return false;
    const int width = box.Width() + 2 * CELL_BORDER;
    const int height = box.Height() + 2 * CELL_BORDER;
    int x = 0, y = 0;
    if (!Allocate(width, height, x, y)) {
        Log::Warning("Glyph " + std::to_string(glyph) + " of font '" + font.Name() +
                     "' is larger than the glyph atlas.");
        return false;
    }
    // Zeroes keep the border around the glyph transparent, so filtering does not pick up its
    // neighbours.
    scratch_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    font.Rasterize(glyph, size, scratch_.data() + CELL_BORDER * width + CELL_BORDER, box.Width(),
                   box.Height(), width);

    // The rasterizer writes the top row first; the texture's rows run bottom-up.
    std::vector<Color32>& pixels = texture_->MutablePixels();
    const size_t stride = static_cast<size_t>(texture_->Width());
    for (int row = 0; row < height; ++row) {
        // With y 8 and height 10, source row 0 lands in texture row 17 and row 9 in row 8.
        const size_t target = static_cast<size_t>(y + height - 1 - row) * stride + static_cast<size_t>(x);
        const uint8_t* source = scratch_.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
        for (int col = 0; col < width; ++col) pixels[target + static_cast<size_t>(col)].a = source[col];
    }
    texture_->Apply();

    out.x = x;
    out.y = y;
    out.width = width;
    out.height = height;
    out.left = static_cast<float>(box.left - CELL_BORDER);
    out.top = static_cast<float>(box.top + CELL_BORDER);
    return true;
}

bool FontAtlas::Allocate(int width, int height, int& x, int& y) {
    const int shelfHeight = ShelfHeightFor(height);
    // The first round ends when the texture can grow no further; the atlas is then emptied for a
    // second. Failing that too means the cell cannot fit at all.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (;;) {
            for (Shelf& shelf : shelves_) {
                if (shelf.height == shelfHeight && shelf.x + width <= texture_->Width()) {
                    x = shelf.x;
                    y = shelf.y;
                    shelf.x += width;
                    return true;
                }
            }
            // Shelves are stacked in order, so the last one marks where free rows begin.
            const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
            if (top + shelfHeight <= texture_->Height() && width <= texture_->Width()) {
                shelves_.push_back({top, shelfHeight, width});
                x = 0;
                y = top;
                return true;
            }
            if (!Grow()) break;
        }
        // Full at the largest size: labels rebuild, and bring back only the glyphs still on screen.
        if (attempt == 0) Reset();
    }
    return false;
}

bool FontAtlas::Grow() {
    const int oldWidth = texture_->Width(), oldHeight = texture_->Height();
    int width = oldWidth, height = oldHeight;
    // Width doubles first, then height: 512x512 becomes 1024x512, then 1024x1024.
    if (width <= height && width * 2 <= maxSize_) {
        width *= 2;
    } else if (height * 2 <= maxSize_) {
        height *= 2;
    } else {
        return false;
    }
    // Cells keep their pixel positions; only the normalised texture coordinates move.
    std::vector<Color32> old = std::move(texture_->MutablePixels());
    texture_->Resize(width, height, CLEAR_WHITE);
    std::vector<Color32>& pixels = texture_->MutablePixels();
    // Copied row by row, because a wider texture starts each row at a new offset.
    for (int row = 0; row < oldHeight; ++row) {
        std::copy_n(old.begin() + static_cast<ptrdiff_t>(row) * oldWidth, oldWidth,
                    pixels.begin() + static_cast<ptrdiff_t>(row) * width);
    }
    texture_->Apply();
    ++generation_;
    changed_.Invoke();
    return true;
}

void FontAtlas::Reset() {
    glyphs_.clear();
    shelves_.clear();
    std::fill(texture_->MutablePixels().begin(), texture_->MutablePixels().end(), CLEAR_WHITE);
    texture_->Apply();
    ++resets_;
    ++generation_;
    Log::Info("The glyph atlas was full and starts over.");
    // Listeners are told last, when the maps, pixels and counters already describe the empty
    // atlas.
    changed_.Invoke();
}

}  // namespace Platform
