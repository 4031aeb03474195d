#pragma once
// The markup the game's labels are written in, read into runs that each share one style:
//   <size=50%> ... </size>    relative to the enclosing size; <size=40> or <size=40px> in pixels
//   <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> ... </color>
//   <alpha=#AA>               opacity of what follows (the closing </alpha> is optional)
//   <b> ... </b>              the font's bold cut
//   <br> and "\n"             line breaks
//   <sprite=0 tint=1>, <sprite=0 tint>, <sprite=0>
//                             the inline money icon, in the text's colour when tinted, else in
//                             its own money green
// Tags nest; each kind closes the innermost open tag of that kind. A tag this reader does not
// know, a malformed value, or a closing tag with nothing open stays in the label as the text it
// is, so an authoring slip shows on screen instead of vanishing.
//
// Parsing reuses its buffers, so re-reading a label of a similar length allocates nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace Platform {

struct RichTextStyle {
    // Pixels when a <size=N> is open (0 otherwise: the label's own size); the factor multiplies
    // whichever applies, so <size=40><size=50%> is 20 px.
    float absoluteSize = 0;
    float sizeFactor = 1;
    bool hasColor = false;
    Color color = Color::White();  // with hasColor: replaces the label's colour (alphas multiply)
    float alpha = 1;
    bool bold = false;

    float SizeFor(float labelSize) const {
        return (absoluteSize > 0 ? absoluteSize : labelSize) * sizeFactor;
    }
    bool operator==(const RichTextStyle&) const = default;
};

enum class RichTextRunKind : uint8_t { Text, Sprite, LineBreak };

struct RichTextRun {
    RichTextRunKind kind = RichTextRunKind::Text;
    uint32_t first = 0;  // Text: the run's codepoints are codepoints[first, first + count)
    uint32_t count = 0;
    RichTextStyle style;
    int sprite = -1;    // Sprite: the sprite's index
    bool tint = false;  // Sprite: drawn in the text's colour rather than its own
};

class RichText {
public:
    // Sprite 0, the money icon: a Font Awesome glyph, sized like the text.
    static constexpr char32_t MONEY_ICON = 0xF0D6;
    static constexpr Color MONEY_GREEN{0x3D / 255.0f, 0xBE / 255.0f, 0x5A / 255.0f, 1.0f};
    static constexpr int MAX_NESTING = 16;

    // Replaces the content with the UTF-8 source. Without tags only line breaks are read; every
    // other character, '<' included, is text.
    void Parse(std::string_view source, bool tags = true);

    const std::vector<char32_t>& Codepoints() const { return codepoints_; }
    const std::vector<RichTextRun>& Runs() const { return runs_; }
    // What a reader sees, as UTF-8: the text without its tags, sprites as their icon codepoint and
    // line breaks as "\n".
    std::string PlainText() const;

    // The icon a sprite index draws, or 0 for an index no sprite has.
    static char32_t SpriteCodepoint(int sprite);
    // The colour of an untinted sprite.
    static Color SpriteColor(int sprite);

private:
    struct Stacks;
    bool ApplyTag(std::string_view tag, Stacks& stacks);
    void AppendCodepoint(char32_t codepoint, const RichTextStyle& style);
    void AppendBreak(const RichTextStyle& style);

    std::vector<char32_t> codepoints_;
    std::vector<RichTextRun> runs_;
};

}  // namespace Platform
