#include "platform/app/assets.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/log/log.h"

namespace Platform {
namespace {
// Rejects absolute paths, "..", empty segments and backslashes: asset names come from data files.
bool IsPlainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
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
}  // namespace

std::string AssetPath(std::string_view relative) {
    if (!IsPlainRelativePath(relative)) {
        Log::Error("Refused asset path '" + std::string(relative) + "': not a plain path inside the assets.");
        return {};
    }
    for (const char* root : {VELMORA_BUILD_ASSET_DIR, VELMORA_SOURCE_ASSET_DIR}) {
        std::string candidate = std::string(root) + "/" + std::string(relative);
        if (IsFile(candidate)) return candidate;
    }
    Log::Error("Missing asset '" + std::string(relative) + "'.");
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
    buffer << in.rdbuf();
    contents = buffer.str();
    return true;
}

}  // namespace Platform
