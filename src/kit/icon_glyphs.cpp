/*
 * Turns an icon name into the UTF-8 text of its glyph by a linear, case-sensitive search of one
 * constant table. HasIconGlyph and IconGlyph walk the same table, so a name the first accepts is
 * one the second finds without a warning. Codepoints are stored as numbers and encoded on each
 * call.
 */
#include "kit/icon_glyphs.h"

#include <cstdint>

#include "platform/log/log.h"

namespace Velmora {

namespace {

struct Glyph {
    // Views string literals here, which live as long as the program, so nothing has to own the
    // text.
    std::string_view name;
    uint32_t codepoint;
};

// The font has no brain; a light bulb reads as "focus".
constexpr Glyph GLYPHS[] = {
    {"star", 0xF005},      {"star-o", 0xF006},   {"heart", 0xF004},      {"heartbeat", 0xF21E},
    {"check", 0xF00C},     {"times", 0xF00D},    {"home", 0xF015},       {"clock", 0xF017},
    {"play", 0xF04B},      {"warning", 0xF071},  {"comments", 0xF086},   {"users", 0xF0C0},
    {"briefcase", 0xF0B1}, {"money", 0xF0D6},    {"bolt", 0xF0E7},       {"brain", 0xF0EB},
    {"lightbulb", 0xF0EB}, {"coffee", 0xF0F4},   {"cutlery", 0xF0F5},    {"spinner", 0xF110},
    {"dollar", 0xF155},    {"arrow-up", 0xF062}, {"arrow-down", 0xF063}, {"bed", 0xF236},
    {"shower", 0xF2CC},    {"bath", 0xF2CD},     {"video", 0xF03D},      {"hand", 0xF25A},
    {"smile", 0xF118},     {"book", 0xF02D},     {"music", 0xF001},      {"gamepad", 0xF11B},
    {"leaf", 0xF06C},      {"tint", 0xF043},     {"moon", 0xF186},       {"sun", 0xF185},
    {"desktop", 0xF108},   {"trophy", 0xF091},   {"archive", 0xF187},    {"television", 0xF26C},
    {"fire", 0xF06D},      {"link", 0xF0C1},     {"lock", 0xF023},       {"inbox", 0xF01C},
    {"chevron-left", 0xF053}, {"chevron-right", 0xF054}, {"male", 0xF183}, {"female", 0xF182},
    {"frown", 0xF119},     {"meh", 0xF11A},      {"thumbs-up", 0xF164},  {"thumbs-down", 0xF165},
    {"wifi", 0xF1EB},      {"wrench", 0xF0AD},   {"envelope", 0xF0E0},   {"question", 0xF128},
    {"phone", 0xF095},     {"credit-card", 0xF09D}, {"truck", 0xF0D1},   {"shopping-cart", 0xF07A},
    {"laptop", 0xF109},    {"key", 0xF084},      {"print", 0xF02F},      {"calendar", 0xF073},
    {"refresh", 0xF021},   {"gift", 0xF06B},     {"exclamation", 0xF12A}, {"handshake", 0xF2B5},
};
// Encoded by Utf8 like the table's entries, so it too has to be a three-byte codepoint.
constexpr uint32_t FALLBACK_GLYPH = 0xF111;  // a plain circle

// Icon glyphs sit in the private-use area of the basic plane: three bytes each.
std::string Utf8(uint32_t c) {
    // Holds only for 0x0800 to 0xFFFF; other values would give malformed text. For "star", 0xF005
    // splits into 0xF, 0x00 and 0x05, giving the bytes EF 80 85.
    std::string out(3, '\0');
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

}  // namespace

bool HasIconGlyph(std::string_view name) {
    for (const Glyph& glyph : GLYPHS) {
        if (glyph.name == name) return true;
    }
    return false;
}

std::string IconGlyph(std::string_view name) {
    for (const Glyph& glyph : GLYPHS) {
        // The first match wins, so a repeated name further down would never be reached. Two names
        // may share a codepoint, as "brain" and "lightbulb" do.
        if (glyph.name == name) return Utf8(glyph.codepoint);
    }
    Platform::Log::Warning("No icon glyph named \"" + std::string(name) + "\"; drawing a circle");
    return Utf8(FALLBACK_GLYPH);
}

}  // namespace Velmora
