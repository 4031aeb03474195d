#pragma once
// The game's files (fonts, data): found in the build's asset folder (fonts copied there at build
// time), then in the source tree's assets/ folder. Paths are relative to the asset root
// ("fonts/DejaVuSans.ttf", "data/needs.json") and may not leave it.
#include <string>
#include <string_view>

namespace Platform {

// The full path of an existing asset, or empty (with a log line) when it is missing or the relative
// path is not a plain path inside the asset root.
std::string AssetPath(std::string_view relative);
// Reads a whole asset file; false (with a log line) when it cannot.
bool ReadAsset(std::string_view relative, std::string& contents);

}  // namespace Platform
