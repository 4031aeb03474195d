#pragma once
// A TrueType face read with stb_truetype: metrics, glyph lookup with the icon font behind it, and
// the rasterizing the glyph atlas asks for. Sizes are em sizes in pixels (a 40 px font has a 40 px
// em square, as in CSS), so the text font and the icon font line up at the same size.
//
// Fonts are shared and immutable once loaded; Load caches them by path, so every label that names
// the same file shares one face and one set of atlas glyphs.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// Vertical metrics at one size, in pixels: ascent above the baseline, descent below it (negative),
// and the gap the font asks for between one line's descent and the next line's ascent.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
    float LineHeight() const { return ascent - descent + lineGap; }
};

// The pixels a glyph covers when rendered at one size, relative to the pen on the baseline, y up.
struct GlyphBox {
    int left = 0, bottom = 0, right = 0, top = 0;
    int Width() const { return right - left; }
    int Height() const { return top - bottom; }
    bool Empty() const { return right <= left || top <= bottom; }
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A font from the game's assets ("fonts/DejaVuSans.ttf"), loaded once and cached by path; null
    // (with a log line) when the file is missing or is not a usable TrueType font.
    static std::shared_ptr<Font> Load(std::string_view relativeAssetPath);
    // A font from bytes already in memory (not cached); null with a log line when unusable.
    static std::shared_ptr<Font> FromMemory(std::string bytes, std::string name);

    static const std::shared_ptr<Font>& Default();      // DejaVu Sans, bold cut attached
    static const std::shared_ptr<Font>& DefaultBold();  // DejaVu Sans Bold
    static const std::shared_ptr<Font>& Icons();        // Font Awesome, behind every other font

    const std::string& Name() const { return name_; }
    // Unique for the process, never reused: the glyph atlas keys glyphs by it.
    uint32_t Id() const { return id_; }

    FontMetrics Metrics(float size) const;
    // The glyph for a codepoint in this font alone; 0 when it has none.
    int GlyphIndex(char32_t codepoint) const;
    float Advance(int glyph, float size) const;
    // Extra advance between two glyphs of this font (usually negative, as in "AV").
    float Kerning(int left, int right, float size) const;

    // The face that draws a codepoint and its glyph there: this font, else the icon font. Null when
    // neither has it; each such codepoint is reported once.
    const Font* Resolve(char32_t codepoint, int& glyph) const;

    // What <b> switches to: the bold cut when one is attached, else this font.
    const Font& Bold() const { return bold_ ? *bold_ : *this; }
    void SetBold(std::shared_ptr<Font> bold) { bold_ = std::move(bold); }

    // For the atlas: the covered box at a size, and its coverage (one byte a pixel, top row first)
    // into a buffer of at least the box's size.
    GlyphBox RasterBox(int glyph, float size) const;
    void Rasterize(int glyph, float size, uint8_t* out, int width, int height, int stride) const;

private:
    struct Face;
    Font(std::unique_ptr<Face> face, std::string name);
    static std::shared_ptr<Font> FromFace(std::unique_ptr<Face> face, std::string name);
    int LookUp(char32_t codepoint) const;

    std::unique_ptr<Face> face_;
    std::string name_;
    uint32_t id_;
    std::shared_ptr<Font> bold_;
    // Labels are mostly ASCII: their glyph ids are looked up once.
    std::array<uint16_t, 128> asciiGlyphs_{};
};

}  // namespace Platform
