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

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& filePath) {
    SqliteOpenResult opened = SqliteStoreBackend::Open(filePath);
    if (opened.status == SqliteOpenStatus::Damaged) {
        std::string error;
        const std::string movedTo = MoveFileAside(filePath, error);
        if (movedTo.empty())
            return UnsavedStore(filePath, opened.reason + "; could not move it aside: " + error);
        Log::Error("Store: the save file " + filePath + " is unusable (" + opened.reason + "); moved it to " +
                   movedTo + " and started a fresh save");
        opened = SqliteStoreBackend::Open(filePath);
    }
    if (opened.status != SqliteOpenStatus::Opened) return UnsavedStore(filePath, opened.reason);
    return std::make_unique<KeyValueStore>(std::move(opened.backend));
}

std::unique_ptr<KeyValueStore> OpenDefaultStore() {
    return OpenSqliteStore(DefaultStorePath());
}

}  // namespace Platform
