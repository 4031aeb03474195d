#include "platform/store/move_aside.h"

#include <filesystem>
#include <system_error>

namespace Platform {
namespace {
bool Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}
}  // namespace

std::string MoveFileAside(const std::string& filePath, std::string& error) {
    constexpr int MAX_ATTEMPTS = 100000;  // only a folder full of old saves gets near it
    std::string target;
    for (int n = 1; n <= MAX_ATTEMPTS && target.empty(); ++n) {
        std::string candidate = filePath + ".damaged-" + std::to_string(n);
        bool taken = Exists(candidate);
        for (const char* suffix : SAVE_SIDE_FILE_SUFFIXES) taken = taken || Exists(candidate + suffix);
        if (!taken) target = std::move(candidate);
    }
    if (target.empty()) {
        error = "no free name for it";
        return {};
    }
    // Side files first: if we stop halfway, the main file stays put and is simply checked again at
    // the next start, and no old log is ever left beside a fresh file.
    std::error_code failure;
    for (const char* suffix : SAVE_SIDE_FILE_SUFFIXES) {
        const std::string side = filePath + suffix;
        if (!Exists(side)) continue;
        std::filesystem::rename(side, target + suffix, failure);
        if (failure) {
            error = "moving " + side + ": " + failure.message();
            return {};
        }
    }
    // A log may be all that is left of a file (the main file lost): it moved above.
    if (!Exists(filePath)) return target;
    std::filesystem::rename(filePath, target, failure);
    if (failure) {
        error = "moving " + filePath + ": " + failure.message();
        return {};
    }
    return target;
}

}  // namespace Platform
