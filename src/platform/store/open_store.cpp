#include "platform/store/open_store.h"

#include "platform/log/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/move_aside.h"
#include "platform/store/sqlite_store_backend.h"

namespace Platform {
namespace {
std::unique_ptr<KeyValueStore> UnsavedStore(const std::string& filePath, const std::string& why) {
    Log::Error("Store: cannot use the save file " + filePath + " (" + why +
               "); playing on without saving, progress of this session will be lost");
    return OpenMemoryStore();
}
}  // namespace

std::unique_ptr<KeyValueStore> OpenMemoryStore(std::shared_ptr<MemoryStoreDisk> disk) {
    return std::make_unique<KeyValueStore>(std::make_unique<MemoryStoreBackend>(std::move(disk)));
}

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& filePath, const SaveCheck& check) {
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
    SqliteOpenResult opened = SqliteStoreBackend::Open(filePath);
    if (opened.status == SqliteOpenStatus::Damaged) {
        std::string why;
        if (!moveAside(opened.reason, why)) return UnsavedStore(filePath, why);
        opened = SqliteStoreBackend::Open(filePath);
    }
    if (opened.status != SqliteOpenStatus::Opened) return UnsavedStore(filePath, opened.reason);
    auto store = std::make_unique<KeyValueStore>(std::move(opened.backend));
    if (!check) return store;
    std::string refused = check(*store);
    if (refused.empty()) return store;
    // Closed first: the file is renamed with nothing of this session written into it.
    store.reset();
    std::string why;
    if (!moveAside(refused, why)) return UnsavedStore(filePath, why);
    opened = SqliteStoreBackend::Open(filePath);
    if (opened.status != SqliteOpenStatus::Opened) return UnsavedStore(filePath, opened.reason);
    store = std::make_unique<KeyValueStore>(std::move(opened.backend));
    refused = check(*store);
    if (!refused.empty()) return UnsavedStore(filePath, "a fresh save is refused too: " + refused);
    return store;
}

std::unique_ptr<KeyValueStore> OpenDefaultStore(const SaveCheck& check) {
    return OpenSqliteStore(DefaultStorePath(), check);
}

}  // namespace Platform
