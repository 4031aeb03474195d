#pragma once
// A label: rich text laid out in its rectangle and drawn from the shared glyph atlas, so it is one
// draw batch whatever fonts its runs use.
//
// Parsing and layout run only when something they depend on changes (text, font, sizes, any
// setting below, the rectangle, its scale on screen, the atlas starting over); setters that leave
// a value as it was change nothing, so a steady frame costs nothing and allocates nothing.
//
// Colour: plain runs take the graphic's colour; a <color> tag replaces the red, green and blue of
// its run; every alpha (the graphic's, the tags', the canvas groups') multiplies, so a fade reaches
// every run, coloured ones and sprites included.
#include <memory>
#include <string>
#include <string_view>

#include "platform/events/event.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/text_layout.h"

namespace Platform {

class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);
    // The face (default: Font::Default()); null draws nothing.
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);
    // Pixels to the em at a canvas scale of 1.
    float GetFontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor GetAlignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    // Multiplies the step from one baseline to the next.
    float GetLineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    // Wraps at spaces within the rectangle's width; words longer than a line break between characters.
    bool GetWordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap);
    // Whether tags are read (on by default); off, everything but line breaks is shown as written.
    bool GetRichText() const { return richText_; }
    void SetRichText(bool rich);
    TextOverflow GetOverflow() const { return overflow_; }
    void SetOverflow(TextOverflow overflow);
    // Auto-sizing picks the largest size within the range at which the text fits the rectangle
    // (the smallest when nothing fits); pixel sizes in tags shrink in proportion.
    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    float GetMinFontSize() const { return minFontSize_; }
    float GetMaxFontSize() const { return maxFontSize_; }
    void SetAutoSizeRange(float minSize, float maxSize);

    // Characters the label will show later (the digits of a number that keeps changing, say), baked
    // into the atlas at every raster size its font sizes can take on screen whenever those are
    // settled, so a later text never renders a glyph in what should be a steady frame.
    const std::string& GetWarmCharacters() const { return warmCharacters_; }
    void SetWarmCharacters(std::string_view characters);

    // The size the text is drawn at: the font size, or what auto-sizing settled on.
    float EffectiveFontSize() const;
    // For layouts: the widest line without wrapping, and the height of every line when wrapped
    // at the current width (both at the font size, before auto-sizing).
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    // The parsed text and its layout, brought up to date.
    const RichText& Parsed() const;
    const TextLayout& Layout() const;

    void PopulateMesh(UIMeshBuilder& mesh, float alpha) const override;
    const Texture* MainTexture() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    Rect VertexBounds() const override;
    bool BuildHoldsFor(const Matrix4x4& world) const override;
    bool Recolor(UIMeshBuilder& mesh, float alpha) const override;

private:
    struct LayoutKey {
        uint64_t version = 0;
        Rect rect;
        float screenScale = 0;
        uint64_t atlasResets = 0;
        bool operator==(const LayoutKey&) const = default;
    };

    // What the warm characters were last baked for.
    struct WarmKey {
        uint32_t fontId = 0;  // ids are never reused, unlike addresses
        bool withBold = false;
        int smallestRaster = 0;
        int largestRaster = 0;
        uint64_t atlasResets = 0;
        bool operator==(const WarmKey&) const = default;
    };

    template <class T>
    void Change(T& field, const T& value);
    void Changed();
    float ScreenScale() const;
    static float ScreenScaleOf(const Matrix4x4& world);
    Rect LocalRect() const;
    TextLayoutSettings Settings(float size, const Rect& rect, float screenScale) const;
    float FitFontSize(const Rect& rect, float screenScale) const;
    void WarmGlyphs(float screenScale) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    bool wordWrap_ = false;
    bool richText_ = true;
    TextOverflow overflow_ = TextOverflow::Overflow;
    bool autoSize_ = false;
    float minFontSize_ = 10;
    float maxFontSize_ = 40;

    uint64_t version_ = 1;      // bumped by every change that can move a glyph
    uint64_t textVersion_ = 1;  // bumped by the changes that need a new parse
    Subscription atlasChanged_;

    // Caches, refreshed on demand by the const readers.
    mutable RichText parsed_;
    mutable uint64_t parsedVersion_ = 0;
    mutable TextLayout layout_;
    mutable LayoutKey layoutKey_;
    mutable bool hasLayout_ = false;
    mutable float effectiveFontSize_ = 0;
    mutable uint64_t builtAtlasGeneration_ = 0;  // the atlas the last vertices were written for
    mutable TextLayout measure_;
    std::string warmCharacters_;
    mutable WarmKey warmedFor_;
    mutable uint64_t preferredWidthVersion_ = 0;
    mutable float preferredWidth_ = 0;
    mutable LayoutKey preferredHeightKey_;
    mutable float preferredHeight_ = 0;
};

}  // namespace Platform
