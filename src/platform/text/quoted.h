#pragma once
// A name in double quotes, as messages about authored data print them.
#include <string>
#include <string_view>

namespace Platform {

inline std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

}  // namespace Platform
