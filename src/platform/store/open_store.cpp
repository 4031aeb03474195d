#include "platform/store/open_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/log/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/move_aside.h"
#if !defined(__EMSCRIPTEN__)  // the web save is the browser's storage: the SQLite backend is not built there
#include "platform/store/sqlite_store_backend.h"
#endif

namespace Platform {
namespace {

#if !defined(__EMSCRIPTEN__)
std::unique_ptr<KeyValueStore> UnsavedStore(const std::string& filePath, const std::string& why) {
    Log::Error("Store: cannot use the save file " + filePath + " (" + why +
               "); playing on without saving, progress of this session will be lost");
    return OpenUnkeptStore();
}
#endif

bool Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

#if !defined(__EMSCRIPTEN__)
// Read-write when the save may be written, else read-only; `readOnlyWhy` says why it was read-only.
SqliteOpenResult OpenSave(const std::string& filePath, const WriteCheck& canWrite, std::string& readOnlyWhy) {
    const std::string unwritable = UnwritablePartOfSave(filePath, canWrite);
    if (!unwritable.empty()) {
        readOnlyWhy = "cannot write " + unwritable;
        SqliteOpenResult opened = SqliteStoreBackend::Open(filePath, SqliteOpenMode::ReadOnly);
        if (opened.status == SqliteOpenStatus::Unavailable) opened.reason += "; cannot write " + unwritable;
        return opened;
    }
    SqliteOpenResult opened = SqliteStoreBackend::Open(filePath, SqliteOpenMode::ReadWrite);
    if (opened.status != SqliteOpenStatus::Unavailable) return opened;
    // The permissions allow it, yet SQLite cannot write there (it may not make its log, say): a save
    // that still reads is better played on unkept than hidden behind an empty one.
    SqliteOpenResult readOnly = SqliteStoreBackend::Open(filePath, SqliteOpenMode::ReadOnly);
    if (readOnly.status == SqliteOpenStatus::Unavailable) return opened;  // the first reason is the real one
    readOnlyWhy = opened.reason;
    return readOnly;
}
#endif
}  // namespace

bool CanWritePath(const std::string& path) {
    // The effective user, as for the opening itself (access() would ask for the real one).
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string UnwritablePartOfSave(const std::string& filePath, const WriteCheck& canWrite) {
    if (Exists(filePath) && !canWrite(filePath)) return filePath;
    for (const char* suffix : SAVE_SIDE_FILE_SUFFIXES) {
        const std::string side = filePath + suffix;
        if (Exists(side) && !canWrite(side)) return side;
    }
    std::string folder = std::filesystem::path(filePath).parent_path().string();
    if (folder.empty()) folder = ".";
    if (!canWrite(folder)) return "its folder " + folder;
    return {};
}

std::unique_ptr<KeyValueStore> OpenMemoryStore(std::shared_ptr<MemoryStoreDisk> disk) {
    return std::make_unique<KeyValueStore>(std::make_unique<MemoryStoreBackend>(std::move(disk)));
}

#if !defined(__EMSCRIPTEN__)
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& filePath, const SaveCheck& check,
                                               const WriteCheck& canWrite) {
    // Moves the file aside with a log line; false (and the reason in `why`) when it cannot.
    auto moveAside = [&filePath](const std::string& reason, std::string& why) {
        std::string error;
        const std::string movedTo = MoveFileAside(filePath, error);
        if (movedTo.empty()) {
            why = reason + "; could not move it aside: " + error;
            return false;
        }
        Log::Error("Store: the save file " + filePath + " is unusable (" + reason + "); moved it to " + movedTo +
                   " and started a fresh save");
        return true;
    };
    std::string readOnlyWhy;
    // The save as it opens, or a fresh one after it is moved aside, with the game's check passed.
    auto open = [&](std::string& why) -> std::unique_ptr<KeyValueStore> {
        readOnlyWhy.clear();
        SqliteOpenResult opened = OpenSave(filePath, canWrite, readOnlyWhy);
        if (opened.status == SqliteOpenStatus::Damaged) {
            if (!moveAside(opened.reason, why)) return nullptr;
            readOnlyWhy.clear();
            opened = OpenSave(filePath, canWrite, readOnlyWhy);
        }
        if (opened.status != SqliteOpenStatus::Opened) {
            why = opened.reason;
            return nullptr;
        }
        return std::make_unique<KeyValueStore>(std::move(opened.backend));
    };
    std::string why;
    std::unique_ptr<KeyValueStore> store = open(why);
    if (store == nullptr) return UnsavedStore(filePath, why);
    if (check) {
        const std::string refused = check(*store);
        if (!refused.empty()) {
            // Closed first: the file is renamed with nothing of this session written into it.
            store.reset();
            if (!moveAside(refused, why)) return UnsavedStore(filePath, why);
            store = open(why);
            if (store == nullptr) return UnsavedStore(filePath, why);
            const std::string refusedAgain = check(*store);
            if (!refusedAgain.empty()) return UnsavedStore(filePath, "a fresh save is refused too: " + refusedAgain);
        }
    }
    if (store->IsReadOnly()) {
        Log::Warning("Store: the saved game at " + filePath + " is read-only (" + readOnlyWhy +
                     "): playing on it, but progress will not be kept");
    }
    return store;
}

std::unique_ptr<KeyValueStore> OpenDefaultStore(const SaveCheck& check) {
    return OpenSqliteStore(DefaultStorePath(), check);
}
#endif

}  // namespace Platform
