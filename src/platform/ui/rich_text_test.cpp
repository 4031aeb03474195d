/*
 * Checks what RichText::Parse makes of label sources by turning the resulting runs into short
 * strings and comparing whole lists of them. Because the lists must match run for run, a test
 * fails when text is split into too many runs or joined into too few, as well as when the text or
 * style is wrong. Describe does that translation, with Hex for its opacity suffix, and the table
 * of cases is written in its notation. The later tests look at codepoints, plain text, reuse of
 * one object and the nesting limit directly.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Platform;

namespace {
// Passes the value through the alpha channel of a Color so that it is rounded as drawn colours
// are: the opacity read from #AA prints as "AA" again. The buffer has room for two digits and the
// terminator.
std::string Hex(float value) {
    char buffer[3];
    std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned>(ToColor32(Color(0, 0, 0, value)).a));
    return buffer;
}

// One line per run: its text (or "br" / "sprite0"), then only the style that differs from plain.
std::vector<std::string> Describe(const RichText& rich) {
    // The suffixes come in a fixed order (pixels, factor, colour, opacity, bold), and expected
    // strings must keep to it: "b px40 x0.5", not "b x0.5 px40".
    std::vector<std::string> out;
    for (const RichTextRun& run : rich.Runs()) {
        std::string line;
        if (run.kind == RichTextRunKind::LineBreak) {
            line = "br";
        } else if (run.kind == RichTextRunKind::Sprite) {
            line = "sprite" + std::to_string(run.sprite) + (run.tint ? " tint" : "");
        } else {
            std::string utf8;
            for (uint32_t i = 0; i < run.count; ++i) {
                // All text runs share one codepoint array, so the index starts at the run's own
                // first.
                const char32_t c = rich.Codepoints()[run.first + i];
                if (c < 0x80)
                    utf8 += static_cast<char>(c);
                else
                    utf8 += "U+" + std::to_string(static_cast<unsigned>(c));
            }
            line = utf8;
        }
        const RichTextStyle& s = run.style;
        char number[32];
        // Zero means that no pixel size is open. %g drops trailing zeros, which is why 40.0 is
        // expected as "px40" and 0.5 as "x0.5".
        if (s.absoluteSize > 0) {
            std::snprintf(number, sizeof number, " px%g", s.absoluteSize);
            line += number;
        }
        if (s.sizeFactor != 1) {
            std::snprintf(number, sizeof number, " x%g", s.sizeFactor);
            line += number;
        }
        // Tests the flag and not the colour, since the default colour is white: <color=white> has
        // to show as #FFFFFFFF while unstyled text shows nothing. Alpha is printed even when
        // opaque, so #FF0000 is expected as #FF0000FF.
        if (s.hasColor) {
            const Color32 c = ToColor32(s.color);
            std::snprintf(number, sizeof number, " #%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
            line += number;
        }
        if (s.alpha != 1) line += " a=" + Hex(s.alpha);
        if (s.bold) line += " b";
        out.push_back(line);
    }
    return out;
}

// An empty runs list expects no runs at all, not one run with empty text.
struct ParseCase {
    const char* name;
    const char* source;
    std::vector<std::string> runs;
};
}  // namespace

// The size cases fix how the two kinds combine. A percentage inside pixels keeps both, so "b px40
// x0.5" is 40 * 0.5 = 20 px. Pixels inside a percentage start again from factor 1, so <size=30>
// within <size=50%> is 30 px and not 15. In the malformed cases the rejected tag and the text
// after it form a single run, as both have the same style.
TEST(RichTextTest, ReadsTheTagsLabelsUse) {
    const std::vector<ParseCase> cases = {
        {"plain", "Hello, world", {"Hello, world"}},
        {"empty", "", {}},
        {"relative size", "a<size=50%>b</size>c", {"a", "b x0.5", "c"}},
        {"absolute size", "<size=40>big</size>", {"big px40"}},
        {"absolute size in px", "<size=24px>s</size>", {"s px24"}},
        {"relative in em", "<size=1.5em>e</size>", {"e x1.5"}},
        {"sizes nest", "<size=40>a<size=50%>b</size>c</size>d", {"a px40", "b px40 x0.5", "c px40", "d"}},
        {"absolute inside relative", "<size=50%><size=30>a</size>b</size>", {"a px30", "b x0.5"}},
        {"hex colour", "<color=#FF0000>r</color>", {"r #FF0000FF"}},
        {"hex colour with alpha", "<color=#00ff0080>g</color>", {"g #00FF0080"}},
        {"named colour", "<color=orange>o</color><color=white>w</color>", {"o #FFA500FF", "w #FFFFFFFF"}},
        {"quoted colour", "<color=\"red\">q</color>", {"q #FF0000FF"}},
        {"tag names in capitals", "<COLOR=Yellow>y</COLOR>", {"y #FFFF00FF"}},
        {"alpha runs to the end", "x<alpha=#AA>y z", {"x", "y z a=AA"}},
        {"alpha closed", "<alpha=#80>y</alpha>z", {"y a=80", "z"}},
        {"bold", "<b>B</b>n", {"B b", "n"}},
        {"line breaks", "a<br>b\nc<br/>d", {"a", "br", "b", "br", "c", "br", "d"}},
        {"windows line end is one break", "a\r\nb", {"a", "br", "b"}},
        {"tinted sprite", "<sprite=0 tint=1>5", {"sprite0 tint", "5"}},
        {"bare tint", "<sprite=0 tint>", {"sprite0 tint"}},
        {"untinted sprite", "<sprite=0>", {"sprite0"}},
        {"tint off", "<sprite=0 tint=0>", {"sprite0"}},
        {"sprite takes the style around it",
         "<color=red><sprite=0 tint></color>",
         {"sprite0 tint #FF0000FF"}},
        {"nesting stacks",
         "<color=red>r<b>R<color=blue>B</color>R</b></color>p",
         {"r #FF0000FF", "R #FF0000FF b", "B #0000FFFF b", "R #FF0000FF b", "p"}},
        {"kinds close independently", "<b><color=red>x</b>y</color>", {"x #FF0000FF b", "y #FF0000FF"}},
        {"an empty tag pair leaves one run", "a<b></b>b", {"ab"}},
        {"unclosed tags last to the end", "<b><size=50%>bold", {"bold x0.5 b"}},
        {"malformed size", "<size=abc>x", {"<size=abc>x"}},
        {"negative size", "<size=-5>x", {"<size=-5>x"}},
        {"zero size", "<size=0>x", {"<size=0>x"}},
        {"short hex colour", "<color=#12>x", {"<color=#12>x"}},
        {"unknown colour name", "<color=plaid>x</color>", {"<color=plaid>x</color>"}},
        {"bad alpha", "<alpha=#GG>x", {"<alpha=#GG>x"}},
        {"unknown tag", "<wave>hi</wave>", {"<wave>hi</wave>"}},
        {"closing with nothing open", "x</b></size>", {"x</b></size>"}},
        {"no closing bracket", "<color=red", {"<color=red"}},
        {"less-than in prose", "a < b > c", {"a < b > c"}},
        {"empty brackets", "<>", {"<>"}},
        {"unknown sprite", "<sprite=7>", {"<sprite=7>"}},
        {"sprite with a stray attribute", "<sprite=0 glow>", {"<sprite=0 glow>"}},
        {"bold with a value", "<b=1>x", {"<b=1>x"}},
        {"good tag after a bad one", "<size=x><b>y</b>", {"<size=x>", "y b"}},
    };
    // A new RichText for every case keeps one case from affecting the next, and EXPECT lets the
    // loop go on after a failure, with the case's name in the message.
    for (const ParseCase& c : cases) {
        RichText rich;
        rich.Parse(c.source);
        EXPECT_EQ(Describe(rich), c.runs) << c.name << ": " << c.source;
    }
}

TEST(RichTextTest, WithoutTagsOnlyLineBreaksAreRead) {
    RichText rich;
    rich.Parse("<b>x</b>\n<sprite=0>", false);
    EXPECT_EQ(Describe(rich), (std::vector<std::string>{"<b>x</b>", "br", "<sprite=0>"}));
}

TEST(RichTextTest, DecodesMultibyteTextAndReplacesBrokenBytes) {
    RichText rich;
    // Four characters of two, three, four and two bytes give one codepoint apiece, and the tags
    // add none.
    rich.Parse("é€😀<b>ß</b>");
    EXPECT_EQ(rich.Codepoints(), (std::vector<char32_t>{0xE9, 0x20AC, 0x1F600, 0xDF}));
    EXPECT_EQ(rich.PlainText(), "é€😀ß");

    // A stray continuation byte, a truncated sequence, an overlong '/' and an encoded surrogate.
    rich.Parse(
        "a\x80"
        "b\xE2\x82"
        "c\xC0\xAF"
        "d\xED\xA0\x80"
        "e");
    // Every broken byte gives its own U+FFFD: 1 + 2 + 2 + 3 = 8 of them, with the letters between
    // untouched. The source literal is cut after each broken group because a \x escape swallows
    // all hex digits that follow, and b, c, d and e are hex digits.
    const std::u32string expected = U"a\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFDd\uFFFD\uFFFD\uFFFDe";
    EXPECT_EQ(std::u32string(rich.Codepoints().begin(), rich.Codepoints().end()), expected);
}

TEST(RichTextTest, PlainTextShowsSpritesAsTheirIconAndBreaksAsNewlines) {
    RichText rich;
    rich.Parse("<color=green>+<sprite=0 tint>12</color><br>done");
    EXPECT_EQ(rich.PlainText(),
              "+\uF0D6"
              "12\ndone");
    EXPECT_EQ(RichText::SpriteCodepoint(0), RichText::MONEY_ICON);
    EXPECT_EQ(ToColor32(RichText::SpriteColor(0)), (Color32{0x3D, 0xBE, 0x5A, 0xFF}));
}

TEST(RichTextTest, ParsingAgainStartsFromPlainStyle) {
    RichText rich;
    // The same object is parsed twice on purpose: the three tags left open here must not style the
    // second text, though the buffers are reused.
    rich.Parse("<b><color=red><size=20>open");
    rich.Parse("fresh");
    EXPECT_EQ(Describe(rich), (std::vector<std::string>{"fresh"}));
}

TEST(RichTextTest, NestingDeeperThanTheLimitShowsTheExtraTagsAsText) {
    std::string source;
    // Opens 17 tags with a limit of 16. The first 16 take effect, and the last stays as text that
    // is itself bold, so it shares a run with the x.
    for (int i = 0; i < RichText::MAX_NESTING + 1; ++i) source += "<b>";
    source += "x";
    RichText rich;
    rich.Parse(source);
    EXPECT_EQ(Describe(rich), (std::vector<std::string>{"<b>x b"}));
}
