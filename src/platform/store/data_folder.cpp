/*
 * Picks the folders for saved data and for cached files from the environment and creates them when
 * asked. Both try their XDG variable first and then HOME; the data folder always yields a path,
 * while the cache folder may come back empty. Asking for the save path creates the data folder
 * too.
 */
#include "platform/store/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/log/log.h"

namespace Platform {
namespace {
// Relative values are ignored, as the XDG rules ask: they would depend on the working folder.
const char* AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}
}  // namespace

std::string UserDataFolder() {
    std::string folder;
    if (const char* dataHome = AbsoluteVariable("XDG_DATA_HOME")) {
        folder = std::string(dataHome) + "/velmora";
    } else if (const char* home = AbsoluteVariable("HOME")) {
        folder = std::string(home) + "/.local/share/velmora";
    } else {
        folder = "./velmora-data";
        Log::Warning("Store: neither XDG_DATA_HOME nor HOME is an absolute path; keeping data in " + folder);
    }
    // With an error code the call reports failure instead of throwing. The path is returned even
    // so, and opening the save file there is left to fail by itself.
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) Log::Error("Store: cannot create the data folder " + folder + ": " + failure.message());
    return folder;
}

std::string DefaultStorePath() {
    return UserDataFolder() + "/save.sqlite";
}

std::string UserCacheFolder() {
    std::string folder;
    if (const char* cacheHome = AbsoluteVariable("XDG_CACHE_HOME")) {
        folder = std::string(cacheHome) + "/velmora";
    } else if (const char* home = AbsoluteVariable("HOME")) {
        folder = std::string(home) + "/.cache/velmora";
    } else {
        return {};
    }
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    return failure ? std::string() : folder;
}

}  // namespace Platform
