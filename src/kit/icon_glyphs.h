#pragma once
// The icon font's glyphs by name: the names the data files and the views use for needs, minigames and
// buttons.
#include <string>
#include <string_view>

namespace Velmora {

// The UTF-8 text of the glyph; an unknown name warns and draws a plain circle.
std::string IconGlyph(std::string_view name);
// Whether the font has a glyph of that name, for data files that name icons.
bool HasIconGlyph(std::string_view name);

}  // namespace Velmora
