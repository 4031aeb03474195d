#pragma once
// UTF-8 as labels are written in. Decoding never fails: a malformed or truncated sequence, an
// overlong form or a surrogate reads as U+FFFD and costs one byte, so the rest of the label survives.
#include <string>
#include <string_view>

namespace Platform {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The codepoint starting at `at`, moving `at` past it. `at` must be inside the text.
char32_t DecodeUtf8(std::string_view text, size_t& at);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace Platform
