/*
 * Splits marked-up text into a list of codepoints and a list of runs that index into it. Parse
 * goes from left to right, appending breaks and codepoints, and offers each short enough tag to
 * ApplyTag, which either takes it or refuses it so that it stays visible as text. Open tags are
 * kept separately for each kind, so different kinds may close in another order than they opened.
 * Stacks::Refresh flattens them into the one style that later runs copy.
 */
#include "platform/ui/rich_text.h"

#include <array>
#include <optional>

#include "platform/ui/text_utf8.h"

namespace Platform {
namespace {
// Longer than any tag the reader knows; a '<' with no '>' this close is text, which also keeps
// parsing linear on labels full of '<'.
constexpr size_t MAX_TAG_LENGTH = 48;

struct NamedColor {
    std::string_view name;
    Color color;
};

// Splits 0xRRGGBB into fractions, fully opaque: 0xFFA500 gives 1, about 0.647 and 0.
constexpr Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

// The colour names authors use most, with their usual web values.
constexpr std::array<NamedColor, 21> NAMED_COLORS{{
    {"aqua", Hex(0x00FFFF)},      {"black", Hex(0x000000)},  {"blue", Hex(0x0000FF)},
    {"brown", Hex(0xA52A2A)},     {"cyan", Hex(0x00FFFF)},   {"darkblue", Hex(0x0000A0)},
    {"gray", Hex(0x808080)},      {"green", Hex(0x008000)},  {"grey", Hex(0x808080)},
    {"lightblue", Hex(0xADD8E6)}, {"lime", Hex(0x00FF00)},   {"magenta", Hex(0xFF00FF)},
    {"maroon", Hex(0x800000)},    {"navy", Hex(0x000080)},   {"olive", Hex(0x808000)},
    {"orange", Hex(0xFFA500)},    {"purple", Hex(0x800080)}, {"red", Hex(0xFF0000)},
    {"silver", Hex(0xC0C0C0)},    {"white", Hex(0xFFFFFF)},  {"yellow", Hex(0xFFFF00)},
}};

// ASCII letters only, whatever the locale; the bytes of longer UTF-8 characters pass through
// unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view Unquote(std::string_view value) {
    // Removes one matching pair. The length test keeps a lone quote from being taken as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Plain decimals ("40", "12.5"); anything else, signs and exponents included, is malformed.
std::optional<float> ParseNumber(std::string_view text) {
    // Twelve characters keep the whole part below 10^12, which a double holds exactly.
    if (text.empty() || text.size() > 12) return std::nullopt;
    double value = 0, scale = 1;
    bool digits = false, point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                // Each decimal place is worth a tenth of the one before: "12.5" goes 1, 12, then
                // 12 + 5 × 0.1.
                scale /= 10;
                value += (c - '0') * scale;
            } else {
                value = value * 10 + (c - '0');
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone "." is refused here, while "5." and ".5" pass.
    if (!digits) return std::nullopt;
    return static_cast<float>(value);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<Color> ParseColor(std::string_view value) {
    // A leading '#' settles it: a malformed hex value is not looked up among the names.
    if (!value.empty() && value.front() == '#') return Color::FromHex(value);
    for (const NamedColor& named : NAMED_COLORS) {
        if (EqualsIgnoreCase(value, named.name)) return named.color;
    }
    return std::nullopt;
}

// Takes exactly '#' and two hex digits: "#80" is 128 / 255, about 0.5.
std::optional<float> ParseAlpha(std::string_view value) {
    if (value.size() != 3 || value.front() != '#') return std::nullopt;
    const int hi = HexDigit(value[1]), lo = HexDigit(value[2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

// A tag split as "name=value rest" (value and rest may be empty).
struct TagParts {
    std::string_view name;
    std::string_view value;
    std::string_view rest;
    bool hasValue = false;
};

// "sprite=0 tint=1" gives name "sprite", value "0" and rest "tint=1". The value ends at the first
// space, quoted or not. The parts are views into the tag, so they last only as long as the source
// text.
TagParts SplitTag(std::string_view tag) {
    TagParts parts;
    const size_t nameEnd = tag.find_first_of("= ");
    parts.name = tag.substr(0, nameEnd);
    if (nameEnd == std::string_view::npos) return parts;
    std::string_view after = tag.substr(nameEnd);
    if (after.front() == '=') {
        parts.hasValue = true;
        after.remove_prefix(1);
        const size_t valueEnd = after.find(' ');
        parts.value = Unquote(after.substr(0, valueEnd));
        after = valueEnd == std::string_view::npos ? std::string_view() : after.substr(valueEnd);
    }
    while (!after.empty() && after.front() == ' ') after.remove_prefix(1);
    while (!after.empty() && after.back() == ' ') after.remove_suffix(1);
    parts.rest = after;
    return parts;
}

// Fixed storage, so nesting allocates nothing. A push on a full stack and a pop on an empty one
// change nothing and return false, which makes ApplyTag refuse the tag.
template <class T>
struct Stack {
    std::array<T, RichText::MAX_NESTING> items{};
    int depth = 0;
    bool Push(const T& item) {
        if (depth == RichText::MAX_NESTING) return false;
        items[static_cast<size_t>(depth++)] = item;
        return true;
    }
    bool Pop() {
        if (depth == 0) return false;
        --depth;
        return true;
    }
    const T* Top() const { return depth > 0 ? &items[static_cast<size_t>(depth - 1)] : nullptr; }
};

// An absoluteSize of 0 means no pixel size has been given; factor gathers the relative sizes
// nested since then.
struct SizeEntry {
    float absoluteSize;
    float factor;
};
}  // namespace

// The tags open at one point of a parse. The style is derived from the other members, so each
// push, pop or change of bold needs a Refresh before the next run copies it. Bold carries no
// value, so a count is enough.
struct RichText::Stacks {
    Stack<SizeEntry> sizes;
    Stack<Color> colors;
    Stack<float> alphas;
    int bold = 0;
    RichTextStyle style;

    void Refresh() {
        // Starts from the defaults, so a closed tag falls back to the one around it, or to no
        // setting at all.
        style = {};
        if (const SizeEntry* size = sizes.Top()) {
            style.absoluteSize = size->absoluteSize;
            style.sizeFactor = size->factor;
        }
        if (const Color* color = colors.Top()) {
            style.hasColor = true;
            style.color = *color;
        }
        if (const float* alpha = alphas.Top()) style.alpha = *alpha;
        style.bold = bold > 0;
    }
};

char32_t RichText::SpriteCodepoint(int sprite) {
    // Zero means there is no such sprite; ApplyTag refuses the tag on it.
    return sprite == 0 ? MONEY_ICON : 0;
}

Color RichText::SpriteColor(int /*sprite*/) {
    return MONEY_GREEN;
}

void RichText::Parse(std::string_view source, bool tags) {
    codepoints_.clear();
    runs_.clear();
    // A text never has more codepoints than bytes. Room for twice as many, taken when first short,
    // lets a changing label (a counter gaining a digit) keep parsing without allocating.
    if (codepoints_.capacity() < source.size()) codepoints_.reserve(2 * source.size());
    // Made afresh for each parse, so tags left open end with the text.
    Stacks stacks;
    size_t at = 0;
    while (at < source.size()) {
        const char c = source[at];
        if (c == '\n' || c == '\r') {
            // "\r\n" is one break, as files written on another system have it.
            at += (c == '\r' && at + 1 < source.size() && source[at + 1] == '\n') ? 2 : 1;
            AppendBreak(stacks.style);
            continue;
        }
        if (tags && c == '<') {
            const size_t close = source.find('>', at + 1);
            // The distance includes the '<', so at most 47 bytes fit between the brackets.
            if (close != std::string_view::npos && close - at <= MAX_TAG_LENGTH &&
                ApplyTag(source.substr(at + 1, close - at - 1), stacks)) {
                at = close + 1;
                continue;
            }
        }
        // DecodeUtf8 has to move `at` on itself, as nothing else does on this path. After a
        // refused tag only the '<' is added, so a tag further in is still found: "<x<b>" shows
        // "<x" and then turns bold.
        AppendCodepoint(DecodeUtf8(source, at), stacks.style);
    }
}

// True means the tag took effect and must not be shown. On false nothing has been changed, which
// lets Parse go on as if the tag were ordinary text.
bool RichText::ApplyTag(std::string_view tag, Stacks& stacks) {
    if (tag.empty()) return false;
    if (tag.front() == '/') {
        const std::string_view name = tag.substr(1);
        bool closed = false;
        if (EqualsIgnoreCase(name, "size")) {
            closed = stacks.sizes.Pop();
        } else if (EqualsIgnoreCase(name, "color")) {
            closed = stacks.colors.Pop();
        } else if (EqualsIgnoreCase(name, "alpha")) {
            closed = stacks.alphas.Pop();
        } else if (EqualsIgnoreCase(name, "b") && stacks.bold > 0) {
            --stacks.bold;
            closed = true;
        }
        // A closing tag with nothing of its kind open leaves closed false, and so stays in the
        // text.
        if (closed) stacks.Refresh();
        return closed;
    }

    const TagParts parts = SplitTag(tag);
    if (EqualsIgnoreCase(parts.name, "br") && !parts.hasValue && (parts.rest.empty() || parts.rest == "/")) {
        AppendBreak(stacks.style);
        return true;
    }
    // Without a space the slash is part of the name; in "br /" it lands in rest, which the test
    // above accepts.
    if (EqualsIgnoreCase(parts.name, "br/") && !parts.hasValue && parts.rest.empty()) {
        AppendBreak(stacks.style);
        return true;
    }
    if (EqualsIgnoreCase(parts.name, "sprite")) {
        const std::optional<float> index = parts.hasValue ? ParseNumber(parts.value) : std::nullopt;
        if (!index || *index != static_cast<float>(static_cast<int>(*index))) return false;
        const int sprite = static_cast<int>(*index);
        if (SpriteCodepoint(sprite) == 0) return false;
        bool tint = false;
        if (!parts.rest.empty()) {
            // The attribute has the same form as a tag, so the same split serves. A second
            // attribute would end up in attribute.rest and gets the whole tag refused.
            const TagParts attribute = SplitTag(parts.rest);
            if (!EqualsIgnoreCase(attribute.name, "tint") || !attribute.rest.empty()) return false;
            // A bare "tint" means the same as "tint=1".
            if (!attribute.hasValue || attribute.value == "1") {
                tint = true;
            } else if (attribute.value != "0") {
                return false;
            }
        }
        RichTextRun run;
        run.kind = RichTextRunKind::Sprite;
        // A sprite adds no codepoint; first only marks its place between them.
        run.first = static_cast<uint32_t>(codepoints_.size());
        run.style = stacks.style;
        run.sprite = sprite;
        run.tint = tint;
        runs_.push_back(run);
        return true;
    }
    // The remaining tags take no attributes, so "b x" stays text.
    if (!parts.rest.empty()) return false;

    bool applied = false;
    if (EqualsIgnoreCase(parts.name, "b") && !parts.hasValue) {
        if (stacks.bold == MAX_NESTING) return false;
        ++stacks.bold;
        applied = true;
    } else if (EqualsIgnoreCase(parts.name, "size") && parts.hasValue) {
        std::string_view value = parts.value;
        const SizeEntry* outer = stacks.sizes.Top();
        // Starts from the enclosing size so that relative sizes multiply: 50% inside 50% inside 40
        // pixels gives absoluteSize 40 and factor 0.25.
        SizeEntry entry = outer ? *outer : SizeEntry{0, 1};
        float unit = 0;  // 0: pixels; otherwise what one of the number is as a factor
        // Applies to the number as written: up to 1000 pixels or 1000%, and 10 em, which is the
        // same factor as 1000%.
        float limit = 1000;
        if (EndsWithIgnoreCase(value, "%")) {
            value.remove_suffix(1);
            unit = 0.01f;
        } else if (EndsWithIgnoreCase(value, "em")) {
            value.remove_suffix(2);
            unit = 1;
            limit = 10;
        } else if (EndsWithIgnoreCase(value, "px")) {
            value.remove_suffix(2);
        }
        const std::optional<float> number = ParseNumber(value);
        if (!number || *number <= 0 || *number > limit) return false;
        if (unit > 0) {
            entry.factor *= *number * unit;
        } else {
            // A pixel size drops the enclosing factor too: 30 inside 50% is 30, not 15.
            entry = {*number, 1};
        }
        applied = stacks.sizes.Push(entry);
    } else if (EqualsIgnoreCase(parts.name, "color") && parts.hasValue) {
        const std::optional<Color> color = ParseColor(parts.value);
        // An unknown colour or a full stack leaves applied false, and the tag stays text.
        applied = color && stacks.colors.Push(*color);
    } else if (EqualsIgnoreCase(parts.name, "alpha") && parts.hasValue) {
        const std::optional<float> alpha = ParseAlpha(parts.value);
        applied = alpha && stacks.alphas.Push(*alpha);
    }
    if (applied) stacks.Refresh();
    return applied;
}

void RichText::AppendCodepoint(char32_t codepoint, const RichTextStyle& style) {
    // Styles are compared by value, so an empty pair such as "<b></b>" does not split a run. A
    // run's codepoints stay contiguous because sprites and breaks add none and end the run before
    // them.
    if (!runs_.empty() && runs_.back().kind == RichTextRunKind::Text && runs_.back().style == style) {
        ++runs_.back().count;
    } else {
        RichTextRun run;
        // Taken before the codepoint is appended below, so it is that codepoint's own index.
        run.first = static_cast<uint32_t>(codepoints_.size());
        run.count = 1;
        run.style = style;
        runs_.push_back(run);
    }
    codepoints_.push_back(codepoint);
}

void RichText::AppendBreak(const RichTextStyle& style) {
    RichTextRun run;
    run.kind = RichTextRunKind::LineBreak;
    // Like a sprite, a break exists only as a run. It keeps the style in force at that point, even
    // on an empty line.
    run.first = static_cast<uint32_t>(codepoints_.size());
    run.style = style;
    runs_.push_back(run);
}

std::string RichText::PlainText() const {
    std::string out;
    // Goes by the runs, since the codepoints alone hold neither sprites nor breaks. Tags that took
    // effect are gone, refused ones appear as typed, and every kind of break comes out as '\n'.
    for (const RichTextRun& run : runs_) {
        switch (run.kind) {
            case RichTextRunKind::Text:
                for (uint32_t i = 0; i < run.count; ++i) AppendUtf8(out, codepoints_[run.first + i]);
                break;
            case RichTextRunKind::Sprite:
                AppendUtf8(out, SpriteCodepoint(run.sprite));
                break;
            case RichTextRunKind::LineBreak:
                out += '\n';
                break;
        }
    }
    return out;
}

}  // namespace Platform
