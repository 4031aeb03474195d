/*
 * Turns a name relative to the asset root into the full path of a real file, or into its bytes.
 * ReadAsset goes through AssetPath, which checks the name before it touches the disk and then
 * joins it to AssetRoot. AssetRoot asks ExecutableFolder and FindAssetRoot on its first call and
 * keeps the answer, even an empty one, until the process ends.
 */
#include "platform/app/assets.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>

#include "platform/log/log.h"

namespace Platform {
namespace {
// Relative to the executable's folder, in the order documented in assets.h.
constexpr std::array<std::string_view, 2> ASSET_ROOT_PLACES = {"assets", "../share/velmora/assets"};

// Rejects absolute paths, "..", empty segments and backslashes: asset names come from data files.
bool IsPlainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // The <= matters for a trailing slash: in "data/" the slash is at 4, start becomes 5, which is
    // the size, and one more round finds the empty segment and refuses. With < the name would
    // pass.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view segment = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
}  // namespace

std::string ExecutableFolder() {
#if defined(__EMSCRIPTEN__)
    // The web build embeds its files at the root of the virtual file system.
    return "/";
#else
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute()) return {};
    return executable.parent_path().string();
#endif
}

std::string FindAssetRoot(std::string_view executableFolder) {
    // Joined to an empty folder, "assets" would be a relative path and so be looked up in the
    // working folder.
    if (executableFolder.empty()) return {};
    for (std::string_view place : ASSET_ROOT_PLACES) {
        // The executable's folder has its links resolved already, so ".." here is its real parent.
        std::string candidate = (std::filesystem::path(executableFolder) / place).lexically_normal().string();
        // For "/opt/bin" the second place normalises to "/opt/share/velmora/assets".
        if (IsFolder(candidate)) return candidate;
    }
    return {};
}

const std::string& AssetRoot() {
    static const std::string root = [] {
        const std::string folder = ExecutableFolder();
        std::string found = FindAssetRoot(folder);
        if (found.empty()) {
            std::string places;
            for (std::string_view place : ASSET_ROOT_PLACES) places += " <program>/" + std::string(place);
            Log::Error("No assets folder for the program in '" + folder + "' (looked at" + places + ").");
        }
        return found;
    }();
    return root;
}

std::string AssetPath(std::string_view relative) {
    if (!IsPlainRelativePath(relative)) {
        Log::Error("Refused asset path '" + std::string(relative) + "': not a plain path inside the assets.");
        return {};
    }
    const std::string& root = AssetRoot();
    if (!root.empty()) {
        std::string candidate = root + "/" + std::string(relative);
        // A folder such as "data" passes the name check and is turned away here, logged as
        // missing.
        if (IsFile(candidate)) return candidate;
    }
    Log::Error("Missing asset '" + std::string(relative) + "'" + (root.empty() ? "" : " in " + root) + ".");
    return {};
}

bool ReadAsset(std::string_view relative, std::string& contents) {
    const std::string path = AssetPath(relative);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read asset '" + path + "'.");
        return false;
    }
    std::ostringstream buffer;
    // An empty file puts nothing into the buffer and still gives true with empty contents. On both
    // false returns above, contents keeps its old value.
    buffer << in.rdbuf();
    contents = buffer.str();
    return true;
}

}  // namespace Platform
