/*
 * Turns a string into textured quads in stages, each with its own cache. Setters only bump version
 * counters and mark the vertices dirty; the work happens when PopulateMesh or a const reader asks,
 * going through Layout to the parse, the warm-up, the size fit and the placing of glyphs.
 * Measuring uses a second layout object, so asking for a preferred size leaves the drawn one
 * alone. The glyph atlas is shared, so layouts are keyed to its reset count and vertices to its
 * generation.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text_utf8.h"

namespace Platform {
namespace {
// Fine enough that the chosen size is within a thousandth of the range of the largest that fits.
constexpr int FIT_STEPS = 10;

// An untinted sprite keeps its own colour and takes only the alpha from the base. Alphas multiply:
// a base of 0.5, a colour tag of 0.5 and a canvas alpha of 0.5 give 0.125 when the style's own
// alpha is 1.
Color RunColor(const RichTextRun& run, Color base, float alpha) {
    const RichTextStyle& style = run.style;
    Color color = base;
    if (run.kind == RichTextRunKind::Sprite && !run.tint) {
        color = RichText::SpriteColor(run.sprite).WithAlpha(base.a);
    } else if (style.hasColor) {
        color = style.color.WithAlpha(base.a * style.color.a);
    }
    color.a *= style.alpha * alpha;
    return color;
}

// Zero passes; NaN must not, because it is unequal to itself and Change would see a new value on
// each call.
bool IsUsableSize(float size) {
    return std::isfinite(size) && size >= 0;
}
}  // namespace

Text::Text() : font_(Font::Default()) {}

// For fields that affect the layout but not the parse. The text and the rich text flag need
// textVersion_ bumped as well, so their setters do the comparison themselves.
template <class T>
void Text::Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
}

// The new version makes the layout key and both preferred size caches stale. Nothing is laid out
// here, so several setters in a row cost one layout.
void Text::Changed() {
    ++version_;
    SetVerticesDirty();
}

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    ++textVersion_;
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font == font_) return;
    font_ = std::move(font);
    Changed();
}

void Text::SetFontSize(float size) {
    if (IsUsableSize(size)) Change(fontSize_, size);
}

void Text::SetAlignment(TextAnchor alignment) {
    Change(alignment_, alignment);
}

void Text::SetLineSpacing(float spacing) {
    if (std::isfinite(spacing)) Change(lineSpacing_, spacing);
}

void Text::SetWordWrap(bool wrap) {
    Change(wordWrap_, wrap);
}

void Text::SetRichText(bool rich) {
    if (rich == richText_) return;
    richText_ = rich;
    ++textVersion_;
    Changed();
}

void Text::SetOverflow(TextOverflow overflow) {
    Change(overflow_, overflow);
}

void Text::SetAutoSize(bool autoSize) {
    Change(autoSize_, autoSize);
}

void Text::SetAutoSizeRange(float minSize, float maxSize) {
    if (!IsUsableSize(minSize) || !IsUsableSize(maxSize)) return;
    if (minSize > maxSize) std::swap(minSize, maxSize);
    if (minSize == minFontSize_ && maxSize == maxFontSize_) return;
    minFontSize_ = minSize;
    maxFontSize_ = maxSize;
    Changed();
}

// WarmKey does not hold the characters themselves, so clearing it is what makes WarmGlyphs notice
// a new list. version_ stays, which keeps the preferred sizes cached.
void Text::SetWarmCharacters(std::string_view characters) {
    if (characters == warmCharacters_) return;
    warmCharacters_.assign(characters);
    warmedFor_ = WarmKey{};
    // The glyphs shown stay as they are; the layout has to run again only to bake the new ones.
    hasLayout_ = false;
    SetVerticesDirty();
}

void Text::OnEnable() {
    Graphic::OnEnable();
    // Texture coordinates from before the atlas grew or started over no longer hold, whether that
    // happens while the label is shown or happened while it was not.
    FontAtlas& atlas = FontAtlas::Shared();
    atlasChanged_ = atlas.OnChanged().Subscribe([this] { SetVerticesDirty(); });
    if (builtAtlasGeneration_ != atlas.Generation()) SetVerticesDirty();
}

void Text::OnDisable() {
    // From here on atlas changes go unheard; OnEnable makes up for them by comparing generations.
    atlasChanged_.Reset();
    Graphic::OnDisable();
}

// Takes the longer of the two transformed axes, so a label scaled by 2 across and 3 up rasterizes
// for 3. A label collapsed to zero, or one with a broken matrix, counts as scale 1.
float Text::ScreenScaleOf(const Matrix4x4& toWorld) {
    const float scale = std::max(toWorld.MultiplyVector(Vector3(1, 0, 0)).Magnitude(),
                                 toWorld.MultiplyVector(Vector3(0, 1, 0)).Magnitude());
    return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

float Text::ScreenScale() const { return ScreenScaleOf(transform().LocalToWorldMatrix()); }

Rect Text::VertexBounds() const {
    const std::vector<LayoutGlyph>& glyphs = layout_.Glyphs();
    if (!hasLayout_ || glyphs.empty()) return Rect();
    // Starting from the first glyph rather than from zero keeps the origin out of the bounds when
    // the text lies away from it. The cached layout is read as it stands, without a call to
    // Layout.
    float minX = glyphs[0].quad.XMin(), maxX = glyphs[0].quad.XMax();
    float minY = glyphs[0].quad.YMin(), maxY = glyphs[0].quad.YMax();
    for (const LayoutGlyph& glyph : glyphs) {
        minX = std::min(minX, glyph.quad.XMin());
        maxX = std::max(maxX, glyph.quad.XMax());
        minY = std::min(minY, glyph.quad.YMin());
        maxY = std::max(maxY, glyph.quad.YMax());
    }
    return Rect::MinMaxRect(minX, minY, maxX, maxY);
}

bool Text::BuildHoldsFor(const Matrix4x4& world) const {
    // Glyphs drawn from another raster size are other pictures, however little the label moved.
    return hasLayout_ && layout_.SameRasterSizes(layoutKey_.screenScale, ScreenScaleOf(world));
}

Rect Text::LocalRect() const {
    // Graphic reports a missing rectangle transform when enabled; the label then has no room.
    const auto* rect = RectTransform::From(&transform());
    return rect ? rect->GetRect() : Rect();
}

TextLayoutSettings Text::Settings(float size, const Rect& rect, float screenScale) const {
    TextLayoutSettings settings;
    settings.font = font_.get();
    settings.fontSize = size;
    // When auto-sizing settles on 20 for a font size of 40, the scale is 0.5 and a tag asking for
    // 30 pixels gets 15. The test avoids dividing by a font size of zero.
    settings.tagSizeScale = fontSize_ > 0 ? size / fontSize_ : 1.0f;
    settings.alignment = alignment_;
    settings.lineSpacing = lineSpacing_;
    settings.wordWrap = wordWrap_;
    settings.overflow = overflow_;
    settings.rect = rect;
    settings.screenScale = screenScale;
    return settings;
}

const RichText& Text::Parsed() const {
    // parsedVersion_ starts at 0 and textVersion_ at 1, so the first call parses. The reference
    // returned is to the cache, whose contents the next parse replaces.
    if (parsedVersion_ != textVersion_) {
        parsed_.Parse(text_, richText_);
        parsedVersion_ = textVersion_;
    }
    return parsed_;
}

// Bisects between a size known to fit and one known not to, which relies on smaller text fitting
// wherever larger text does. For 10..40 it tries 25, then 17.5 or 32.5, and after ten halvings the
// gap is 30 / 1024, about 0.03.
float Text::FitFontSize(const Rect& rect, float screenScale) const {
    const RichText& parsed = Parsed();
    const auto fits = [&](float size) {
        measure_.Build(parsed, Settings(size, rect, screenScale), false);
        return measure_.Fits();
    };
    float low = minFontSize_, high = maxFontSize_;
    if (fits(high)) return high;
    if (!fits(low)) return low;
    for (int step = 0; step < FIT_STEPS; ++step) {
        const float middle = (low + high) * 0.5f;
        (fits(middle) ? low : high) = middle;
    }
    // The low end is the last size that was measured to fit; the high end never did.
    return low;
}

void Text::WarmGlyphs(float screenScale) const {
    if (warmCharacters_.empty() || font_ == nullptr) return;
    FontAtlas& atlas = FontAtlas::Shared();
    bool withBold = false;
    // A font may return itself as its bold face, and then there is no second face to bake.
    // Otherwise the bold one is baked only when some run uses it.
    if (&font_->Bold() != font_.get()) {
        for (const RichTextRun& run : Parsed().Runs()) withBold = withBold || run.style.bold;
    }
    // Auto-sizing may settle anywhere in its range, so each raster size between the two ends is
    // baked, not just the current one.
    const float smallest = autoSize_ ? minFontSize_ : fontSize_;
    const float largest = autoSize_ ? maxFontSize_ : fontSize_;
    const WarmKey key{font_->Id(), withBold, FontAtlas::RasterSizeFor(smallest * screenScale),
                      FontAtlas::RasterSizeFor(largest * screenScale), atlas.ResetCount()};
    if (key == warmedFor_) return;
    const Font* faces[] = {font_.get(), withBold ? &font_->Bold() : nullptr};
    for (const int raster : FontAtlas::RASTER_SIZES) {
        if (raster < key.smallestRaster || raster > key.largestRaster) continue;
        for (const Font* face : faces) {
            if (face == nullptr) continue;
            // DecodeUtf8 moves `at` past the character it reads, so the loop has no increment of
            // its own.
            for (size_t at = 0; at < warmCharacters_.size();) {
                int glyph = 0;
                AtlasGlyph cell;
                if (const Font* drawing = face->Resolve(DecodeUtf8(warmCharacters_, at), glyph)) {
                    // Called for its effect of putting the glyph into the atlas; the cell it fills
                    // in is not used.
                    atlas.Find(*drawing, glyph, raster, cell);
                }
            }
        }
    }
    // Should the atlas have started over meanwhile, the next layout bakes what it draws anyway.
    warmedFor_ = key;
    // The key was made before baking. If the count in it were kept after a reset caused by this
    // very warm-up, the next call would find a mismatch and bake everything again.
    warmedFor_.atlasResets = atlas.ResetCount();
}

// There are three ways out: the key matches and the cache is returned; only the scale differs and
// no glyph changes raster size, so the key is updated in place; or everything is built again. The
// reference is to the cache, which a later call may rebuild.
const TextLayout& Text::Layout() const {
    const Rect rect = LocalRect();
    const float screenScale = ScreenScale();
    const LayoutKey key{version_, rect, screenScale, FontAtlas::Shared().ResetCount()};
    if (hasLayout_ && key == layoutKey_) return layout_;
    // A new scale on screen alone (a label popping or pulsing) only picks the glyphs' raster sizes:
    // while every glyph keeps its own, the layout stands. The warm-up may still bake at new sizes.
    if (hasLayout_ && key.version == layoutKey_.version && key.rect == layoutKey_.rect &&
        key.atlasResets == layoutKey_.atlasResets &&
        layout_.SameRasterSizes(layoutKey_.screenScale, screenScale)) {
        WarmGlyphs(screenScale);
        // If the warm-up made the atlas start over, the cells held by the layout are gone, so
        // control falls through to a full build.
        if (FontAtlas::Shared().ResetCount() == layoutKey_.atlasResets) {
            layoutKey_.screenScale = screenScale;
            return layout_;
        }
    }
    // Before the layout, so a warm-up that makes the atlas start over cannot lose the cells placed.
    WarmGlyphs(screenScale);
    effectiveFontSize_ = autoSize_ ? FitFontSize(rect, screenScale) : fontSize_;
    layout_.Build(Parsed(), Settings(effectiveFontSize_, rect, screenScale), true);
    // Placing may itself make the atlas start over; the glyphs placed are valid for the count after.
    layoutKey_ = LayoutKey{version_, rect, screenScale, FontAtlas::Shared().ResetCount()};
    hasLayout_ = true;
    return layout_;
}

float Text::EffectiveFontSize() const {
    // Called for its effect: it brings effectiveFontSize_ up to date.
    Layout();
    return effectiveFontSize_;
}

float Text::PreferredWidth() const {
    if (preferredWidthVersion_ != version_) {
        // With wrapping off and overflow allowed, the empty rectangle does not limit the line. A
        // fixed scale of 1 leaves version_ as the only thing the cached width depends on.
        TextLayoutSettings settings = Settings(fontSize_, Rect(), 1.0f);
        settings.wordWrap = false;
        settings.overflow = TextOverflow::Overflow;
        measure_.Build(Parsed(), settings, false);
        preferredWidth_ = measure_.Width();
        preferredWidthVersion_ = version_;
    }
    return preferredWidth_;
}

float Text::PreferredHeight() const {
    const Rect rect = LocalRect();
    // Only the width matters to wrapping; the rest of the rectangle is left out of the key.
    const LayoutKey key{version_, Rect(0, 0, rect.width, 0), 1.0f, 0};
    // The scale and the atlas count are constants in this key, so neither a pulsing label nor an
    // atlas reset causes a new measurement. The default key has version 0, which version_ never
    // holds, so the first call measures.
    if (!(key == preferredHeightKey_)) {
        TextLayoutSettings settings = Settings(fontSize_, rect, 1.0f);
        settings.overflow = TextOverflow::Overflow;
        measure_.Build(Parsed(), settings, false);
        preferredHeight_ = measure_.Height();
        preferredHeightKey_ = key;
    }
    return preferredHeight_;
}

const Texture* Text::MainTexture() const {
    return &FontAtlas::Shared().GetTexture();
}

bool Text::Recolor(UIMeshBuilder& mesh, float alpha) const {
    // Four vertices a glyph, in the layout's order, each glyph in its run's colour.
    const std::vector<LayoutGlyph>& glyphs = layout_.Glyphs();
    // Colours can be patched only while the vertices still pair up with the glyphs: 3 glyphs need
    // exactly 12 vertices. Anything else is refused before a vertex is touched.
    if (!hasLayout_ || mesh.vertices.size() != glyphs.size() * 4) return false;
    const std::vector<RichTextRun>& runs = parsed_.Runs();
    const Color base = GetColor();
    // A value that stands for no run, so the first glyph picks its colour; after that the colour
    // is worked out again only where the run changes.
    uint32_t colouredRun = UINT32_MAX;
    Color32 color{};
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].run != colouredRun) {
            colouredRun = glyphs[i].run;
            color = ToColor32(RunColor(runs[colouredRun], base, alpha));
        }
        for (size_t k = 0; k < 4; ++k) mesh.vertices[i * 4 + k].color = color;
    }
    return true;
}

void Text::PopulateMesh(UIMeshBuilder& mesh, float alpha) const {
    const TextLayout& layout = Layout();
    // Read after Layout, which may itself bake glyphs and change the atlas. It is also set before
    // the early return, so a label with no glyphs is not taken for outdated when next enabled.
    builtAtlasGeneration_ = FontAtlas::Shared().Generation();
    const std::vector<LayoutGlyph>& glyphs = layout.Glyphs();
    if (glyphs.empty()) return;
    // Safe to read without Parsed(): Layout has just returned, and a change of text would have
    // made it parse again.
    const std::vector<RichTextRun>& runs = parsed_.Runs();
    const Matrix4x4& toWorld = transform().LocalToWorldMatrix();
    const Texture& atlas = FontAtlas::Shared().GetTexture();
    // The atlas size is read after the layout too, since baking may have enlarged the texture and
    // every coordinate is a fraction of it.
    const float du = 1.0f / static_cast<float>(atlas.Width());
    const float dv = 1.0f / static_cast<float>(atlas.Height());
    const Color base = GetColor();

    uint32_t colouredRun = UINT32_MAX;
    UIVertex vertex{};
    // Reuses one vertex that carries the current run's colour and returns a copy, so the colour
    // must be set before the four corners are made.
    const auto corner = [&](float x, float y, float u, float v) {
        vertex.position = toWorld.MultiplyPoint3x4(Vector3(x, y, 0));
        vertex.uv = Vector2(u, v);
        return vertex;
    };
    for (const LayoutGlyph& glyph : glyphs) {
        if (glyph.run != colouredRun) {
            colouredRun = glyph.run;
            vertex.color = ToColor32(RunColor(runs[glyph.run], base, alpha));
        }
        const Rect& q = glyph.quad;
        const AtlasGlyph& cell = glyph.cell;
        // Turns atlas pixels into fractions: in an atlas 1024 wide, a cell at x = 64 that is 32
        // wide runs from 0.0625 to 0.09375. The cell's y goes with the quad's lower edge.
        const float u0 = static_cast<float>(cell.x) * du, u1 = static_cast<float>(cell.x + cell.width) * du;
        const float v0 = static_cast<float>(cell.y) * dv, v1 = static_cast<float>(cell.y + cell.height) * dv;
        const UIVertex bl = corner(q.XMin(), q.YMin(), u0, v0);
        const UIVertex tl = corner(q.XMin(), q.YMax(), u0, v1);
        const UIVertex tr = corner(q.XMax(), q.YMax(), u1, v1);
        const UIVertex br = corner(q.XMax(), q.YMin(), u1, v0);
        mesh.AddQuad(bl, tl, tr, br);
    }
}

}  // namespace Platform
