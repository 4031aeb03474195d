// No font file makes the game crash: damaged or hostile bytes are refused at load, and whatever is
// accepted can be measured and drawn. Seeds: the real fonts in the build's assets folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/ui/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Platform::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    Platform::Log::Clear();
    auto font = Platform::Font::FromMemory(std::string(reinterpret_cast<const char*>(data), size), "fuzzed");
    if (!font) return 0;
    std::vector<uint8_t> coverage;
    for (char32_t codepoint : {U'A', U'V', U'g', U'0', U'\uF0D6', U'\u00E9'}) {
        const int glyph = font->GlyphIndex(codepoint);
        if (glyph <= 0) continue;
        (void)font->Advance(glyph, 32.0f);
        (void)font->Kerning(glyph, font->GlyphIndex(U'V'), 32.0f);
        const Platform::GlyphBox box = font->RasterBox(glyph, 32.0f);
        // A sane glyph at 32 px fits in a few hundred pixels; a huge box is refused by the atlas too.
        if (box.Empty() || box.Width() > 512 || box.Height() > 512) continue;
        coverage.assign(static_cast<size_t>(box.Width() * box.Height()), 0);
        font->Rasterize(glyph, 32.0f, coverage.data(), box.Width(), box.Height(), box.Width());
    }
    return 0;
}
