/*
 * Turns UTF-8 bytes into codepoints and back, one character per call. The decoder takes the
 * sequence length from the lead byte, gathers six bits from each continuation byte and then checks
 * the value. The encoder takes the length from the size of the value. Both put
 * REPLACEMENT_CHARACTER in place of a value that is no valid codepoint.
 */
#include "platform/ui/text_utf8.h"

#include <cstdint>

namespace Platform {

char32_t DecodeUtf8(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    char32_t codepoint = 0;
    // The least value that needs this length; a lower result is an overlong form, as C0 80 giving
    // 0.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codepoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codepoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codepoint = lead & 0x07, smallest = 0x10000;
    } else {
        ++at;
        return REPLACEMENT_CHARACTER;
    }
    // Checked before the loop, which would otherwise index beyond the view.
    if (at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 1; i < length; ++i) {
        const uint8_t next = byte(at + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return REPLACEMENT_CHARACTER;
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    // E2 82 AC gathers 0x2, 0x82, then 0x20AC, which passes since it is at least 0x800.
    if (codepoint < smallest || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
        ++at;
        return REPLACEMENT_CHARACTER;
    }
    at += static_cast<size_t>(length);
    return codepoint;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so it is written as three bytes.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT_CHARACTER;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace Platform
