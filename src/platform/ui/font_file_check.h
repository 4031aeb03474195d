#pragma once
// The rasterizer trusts every offset and count it reads from a font, so a damaged file would take
// the game down with it. Before a font is handed over, everything the rasterizer will index is
// checked to stay inside the bytes: the table directory, the header tables, glyph locations,
// metrics, the character map, kerning pairs, and every glyph's outline (points, flags, components,
// and no component loops). The glyph positioning table is not read at all (kerning comes from the
// kern table), because its nested offsets cannot be bounded cheaply.
#include <string>
#include <string_view>

namespace Platform {

// Empty when the bytes look like a usable TrueType font, otherwise why they do not.
std::string CheckFontFile(std::string_view bytes);

}  // namespace Platform
