#include "platform/ui/font.h"

#include <cstdio>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "platform/app/assets.h"
#include "platform/log/log.h"
#include "platform/ui/font_file_check.h"

// The rasterizer's own asserts would abort on odd but survivable data; its error returns suffice.
#define STBTT_assert(x) ((void)0)
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace Platform {

struct Font::Face {
    // The file's bytes, which stb_truetype points into for the font's whole life: read straight
    // into a buffer of their size, or handed over as a string.
    std::unique_ptr<unsigned char[]> file;
    std::string bytes;
    std::string_view data;
    stbtt_fontinfo info{};
    float unitScale = 0;  // pixels per font unit at a 1 px em
};

namespace {
uint32_t NextFontId() {
    static uint32_t next = 0;
    return ++next;
}

std::string CodepointName(char32_t codepoint) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(codepoint));
    return buffer;
}

// The whole file in one read into a buffer of its size: a font is most of a megabyte, and reading
// it through a growing stream copied it several times over into fresh memory.
std::unique_ptr<unsigned char[]> ReadWholeFile(const std::string& path, size_t& size) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff length = in.tellg();
    if (length < 0) return nullptr;
    size = static_cast<size_t>(length);
    // Left uninitialised, as the read fills it (the web toolchain's library has no
    // make_unique_for_overwrite).
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[size]);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(buffer.get()), length)) return nullptr;
    return buffer;
}

std::shared_ptr<Font> LoadWithBold(std::string_view regular, std::string_view bold) {
    std::shared_ptr<Font> font = Font::Load(regular);
    if (font) font->SetBold(Font::Load(bold));
    return font;
}
}  // namespace

Font::Font(std::unique_ptr<Face> face, std::string name)
    : face_(std::move(face)), name_(std::move(name)), id_(NextFontId()) {
    for (char32_t c = 0; c < asciiGlyphs_.size(); ++c) asciiGlyphs_[c] = static_cast<uint16_t>(LookUp(c));
}

Font::~Font() = default;

std::shared_ptr<Font> Font::FromFace(std::unique_ptr<Face> face, std::string name) {
    if (const std::string reason = CheckFontFile(face->data); !reason.empty()) {
        Log::Error("Font '" + name + "' is not usable: " + reason + ".");
        return nullptr;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(face->data.data());
    if (!stbtt_InitFont(&face->info, data, 0)) {
        Log::Error("Font '" + name + "' is not usable: the rasterizer rejected it.");
        return nullptr;
    }
    // Kerning is read from the kern table only: the positioning table's nested offsets are not checked.
    face->info.gpos = 0;
    face->unitScale = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    return std::shared_ptr<Font>(new Font(std::move(face), std::move(name)));
}

std::shared_ptr<Font> Font::FromMemory(std::string bytes, std::string name) {
    auto face = std::make_unique<Face>();
    face->bytes = std::move(bytes);
    face->data = face->bytes;
    return FromFace(std::move(face), std::move(name));
}

std::shared_ptr<Font> Font::Load(std::string_view relativeAssetPath) {
    static std::unordered_map<std::string, std::shared_ptr<Font>> cache;
    const std::string key(relativeAssetPath);
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    const std::string path = AssetPath(relativeAssetPath);
    auto face = std::make_unique<Face>();
    size_t size = 0;
    if (!path.empty()) face->file = ReadWholeFile(path, size);
    if (!face->file) {
        Log::Error("Font '" + key + "' could not be loaded.");
        return nullptr;
    }
    face->data = std::string_view(reinterpret_cast<const char*>(face->file.get()), size);
    std::shared_ptr<Font> font = FromFace(std::move(face), key);
    // Failures are not cached: a file fixed on disk loads on the next try.
    if (font) cache.emplace(key, font);
    return font;
}

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font =
        LoadWithBold("fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf");
    return font;
}

const std::shared_ptr<Font>& Font::DefaultBold() {
    static const std::shared_ptr<Font> font = Load("fonts/DejaVuSans-Bold.ttf");
    return font;
}

const std::shared_ptr<Font>& Font::Icons() {
    static const std::shared_ptr<Font> font = Load("fonts/fontawesome-webfont.ttf");
    return font;
}

FontMetrics Font::Metrics(float size) const {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
    const float scale = face_->unitScale * size;
    return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
            static_cast<float>(lineGap) * scale};
}

int Font::GlyphIndex(char32_t codepoint) const {
    if (codepoint < asciiGlyphs_.size()) return asciiGlyphs_[codepoint];
    return LookUp(codepoint);
}

int Font::LookUp(char32_t codepoint) const {
    if (codepoint > 0x10FFFF) return 0;
    const int glyph = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    // A character map may name glyphs the font does not have; their metrics would be read past the end.
    return glyph > 0 && glyph < face_->info.numGlyphs ? glyph : 0;
}

float Font::Advance(int glyph, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * face_->unitScale * size;
}

float Font::Kerning(int left, int right, float size) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, left, right)) * face_->unitScale * size;
}

const Font* Font::Resolve(char32_t codepoint, int& glyph) const {
    glyph = GlyphIndex(codepoint);
    if (glyph != 0) return this;
    const std::shared_ptr<Font>& icons = Icons();
    if (icons && icons.get() != this) {
        glyph = icons->GlyphIndex(codepoint);
        if (glyph != 0) return icons.get();
    }
    static std::unordered_set<char32_t> reported;
    if (reported.insert(codepoint).second) {
        Log::Warning("No glyph for " + CodepointName(codepoint) + " in font '" + name_ +
                     "' or the icon font; it is not drawn.");
    }
    return nullptr;
}

GlyphBox Font::RasterBox(int glyph, float size) const {
    const float scale = face_->unitScale * size;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    // The rasterizer counts rows downwards from the baseline.
    return {x0, -y1, x1, -y0};
}

void Font::Rasterize(int glyph, float size, uint8_t* out, int width, int height, int stride) const {
    const float scale = face_->unitScale * size;
    stbtt_MakeGlyphBitmap(&face_->info, out, width, height, stride, scale, scale, glyph);
}

}  // namespace Platform
