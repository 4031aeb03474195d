#pragma once
// The game's files (fonts, data) live in one `assets` folder that is found beside the running
// program, never through a path fixed when it was built, so a build tree, an installed copy and a
// copy moved anywhere else all start on their own files. The first of these folders that exists
// is the asset root:
//   1. <executable's folder>/assets                  a build: the build puts one beside each program
//   2. <executable's folder>/../share/velmora/assets an install: <prefix>/bin/velmora
// The executable's folder comes from the system (Linux: /proc/self/exe), not from the working
// folder or argv[0], and there is no environment override. Paths are relative to the asset root
// ("fonts/DejaVuSans.ttf", "data/needs.json") and may not leave it.
#include <string>
#include <string_view>

namespace Platform {

// The absolute folder of the running program (symbolic links resolved), or empty when the system
// cannot say.
std::string ExecutableFolder();

// The asset root for a program in that folder, by the search order above; empty when none exists.
std::string FindAssetRoot(std::string_view executableFolder);

// FindAssetRoot(ExecutableFolder()), looked up once; empty (with one log line naming the places
// searched) when there is none.
const std::string& AssetRoot();

// The full path of an existing asset, or empty (with a log line) when it is missing or the relative
// path is not a plain path inside the asset root.
std::string AssetPath(std::string_view relative);
// Reads a whole asset file; false (with a log line) when it cannot.
bool ReadAsset(std::string_view relative, std::string& contents);

}  // namespace Platform
