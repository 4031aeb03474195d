/*
 * Builds UI objects in code from small helpers that stack on each other. UIObject creates an
 * object with a RectTransform under a parent, Rect places it, and Panel or Label adds what is
 * drawn. Card, FillLabel and PillButton run those steps in that order to make finished widgets.
 * IconGlyph stands apart: it turns an icon name into the UTF-8 text of its glyph.
 */
#include "content/ui_kit.h"

#include <cstdint>
#include <cstring>

#include "content/palette.h"

namespace Velmora::Content {

using namespace Platform;

GameObject& UIObject(const char* name, Transform& parent) {
    return GameObject::CreateWith<RectTransform>(name, &parent);
}

// The cast is unchecked, so the object must have been created with a RectTransform, as UIObject
// does.
RectTransform& Rect(GameObject& go) {
    return static_cast<RectTransform&>(go.transform());
}

Image& Panel(GameObject& go, Color color, float radius, float softness) {
    Image& image = go.AddComponent<Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetSoftness(softness);
    return image;
}

GameObject& Card(const char* name, Transform& parent, Vector2 anchor, Vector2 size, Vector2 position,
                 float radius) {
    GameObject& card = UIObject(name, parent);
    Rect(card).Place(anchor, size, position);
    // The shadow is a child of the card, so it moves with it. Its corner radius is 6 larger than
    // the card's: a card of radius 20 gets a shadow of radius 26.
    GameObject& shadow = UIObject("Shadow", card.transform());
    Rect(shadow).Stretch(-6, -18, -6, 6);
    Panel(shadow, Palette::SHADOW, radius + 6, 30).raycastTarget = false;
    Panel(card, Palette::PANEL, radius);
    return card;
}

Text& Label(GameObject& go, const std::string& text, float size, Color color, TextAnchor anchor) {
    Text& label = go.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(anchor);
    label.raycastTarget = false;
    return label;
}

Text& FillLabel(const char* name, Transform& parent, const std::string& text, float size, Color color,
                TextAnchor anchor) {
    GameObject& go = UIObject(name, parent);
    Rect(go).Stretch();
    return Label(go, text, size, color, anchor);
}

Button& PillButton(const char* name, Transform& parent, const std::string& text, Vector2 anchor, Vector2 size,
                   Vector2 position, Color color) {
    GameObject& go = UIObject(name, parent);
    Rect(go).Place(anchor, size, position);
    // Half the height as radius makes the ends semicircles: a height of 100 gives radius 50 and a
    // label font size of 42.
    Image& face = Panel(go, color, size.y * 0.5f);
    Button& button = go.AddComponent<Button>();
    button.targetGraphic = face;
    FillLabel("Label", go.transform(), text, size.y * 0.42f, Palette::TEXT_LIGHT);
    return button;
}

namespace {

std::string Utf8(uint32_t codepoint) {
    // Icon glyphs sit in the private-use area, so three bytes always do.
    std::string out(3, '\0');
    // Splits the code point into 4, 6 and 6 bits. The star, 0xF005, becomes EF 80 85. The layout
    // holds only for 0x800 to 0xFFFF.
    out[0] = static_cast<char>(0xE0 | (codepoint >> 12));
    out[1] = static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (codepoint & 0x3F));
    return out;
}

struct Glyph {
    const char* name;
    uint32_t codepoint;
};

// The icon font's code points for the names the data and the views use.
constexpr Glyph GLYPHS[] = {
    {"star", 0xF005},    {"star-o", 0xF006},   {"heart", 0xF004},     {"check", 0xF00C},
    {"times", 0xF00D},   {"home", 0xF015},     {"clock", 0xF017},     {"play", 0xF04B},
    {"warning", 0xF071}, {"comments", 0xF086}, {"briefcase", 0xF0B1}, {"money", 0xF0D6},
    {"bolt", 0xF0E7},    {"brain", 0xF0EB},    {"coffee", 0xF0F4},    {"cutlery", 0xF0F5},
    {"spinner", 0xF110}, {"dollar", 0xF155},   {"arrow-up", 0xF062},  {"arrow-down", 0xF063},
    {"bed", 0xF236},     {"shower", 0xF2CC},   {"video", 0xF03D},     {"hand", 0xF25A},
};

}  // namespace

// An exact, case-sensitive search through the table; an unknown name gives an empty string.
std::string IconGlyph(const std::string& name) {
    for (const Glyph& glyph : GLYPHS) {
        if (name == glyph.name) return Utf8(glyph.codepoint);
    }
    return {};
}

}  // namespace Velmora::Content
