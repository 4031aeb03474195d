#pragma once
// One texture holding every glyph any label has drawn, from every font, so a label is always one
// draw batch whatever fonts its runs use. Glyphs are rendered on first use at a few fixed raster
// sizes and scaled to the size drawn; each size class keeps its edges within about a quarter of a
// pixel's blur of a direct rendering.
//
// When the texture is full it doubles (up to a limit), and past the limit it starts over empty.
// Either way texture coordinates handed out before are wrong, so OnChanged tells labels to rebuild;
// cells keep their pixel positions when the texture grows, and only a fresh start (ResetCount)
// invalidates the cells themselves.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/events/event.h"
#include "platform/render/texture.h"

namespace Platform {

class Font;

// Where a glyph's pixels are and how they sit against the pen. The cell includes a clear border,
// so bilinear sampling never bleeds a neighbour in.
struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // atlas pixels, origin bottom-left
    float left = 0, top = 0;                  // the cell's top-left corner from the pen, raster pixels, y up
    float rasterSize = 0;                     // the em size the pixels were rendered at
};

class FontAtlas {
public:
    static constexpr int RASTER_SIZES[] = {32, 64, 128};
    static constexpr int CELL_BORDER = 1;

    // Small to begin with: a screen's labels need a few dozen glyphs, and every pixel of the texture is
    // filled and uploaded before the first frame can be shown; it doubles as glyphs come.
    explicit FontAtlas(int initialSize = 256, int maxSize = 2048);
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The atlas labels draw from.
    static FontAtlas& Shared();

    // The raster size for text drawn with this many screen pixels to the em.
    static int RasterSizeFor(float screenEmPixels);

    // The glyph's cell at a raster size, rendered on first use. False for glyphs without pixels
    // (spaces) and for a glyph larger than the whole atlas.
    bool Find(const Font& font, int glyph, int rasterSize, AtlasGlyph& out);

    const Texture& GetTexture() const { return *texture_; }
    size_t GlyphCount() const { return glyphs_.size(); }
    uint64_t ResetCount() const { return resets_; }
    // Bumped, and OnChanged raised, whenever texture coordinates handed out before stop holding.
    uint64_t Generation() const { return generation_; }
    Event<>& OnChanged() { return changed_; }

private:
    struct Shelf {
        int y, height, x;
    };
    bool Allocate(int width, int height, int& x, int& y);
    bool Grow();
    void Reset();
    bool Bake(const Font& font, int glyph, int rasterSize, AtlasGlyph& out);

    std::unique_ptr<Texture> texture_;
    int maxSize_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;  // empty cells remember glyphs without pixels
    std::vector<Shelf> shelves_;
    std::vector<uint8_t> scratch_;
    uint64_t resets_ = 0;
    uint64_t generation_ = 0;
    Event<> changed_;
};

}  // namespace Platform
