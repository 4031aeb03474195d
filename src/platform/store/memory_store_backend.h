#pragma once
// A backend that keeps its "persisted" values in memory: for tests, and the fallback that keeps
// the game running when no save file can be opened.
#include <map>
#include <memory>
#include <string>

#include "platform/store/store_backend.h"

namespace Platform {

// What a memory backend has persisted. Shared, so a test can close a store and open another on
// the same disk, look at what was written, or make writes fail.
struct MemoryStoreDisk {
    std::map<std::string, StoreValue, std::less<>> values;
    int applyCount = 0;  // successful batches
    int syncCount = 0;
    bool failWrites = false;  // Apply and Sync report failure and change nothing
};

class MemoryStoreBackend final : public StoreBackend {
public:
    // Without a disk the backend makes its own, which then lives as long as the backend.
    explicit MemoryStoreBackend(std::shared_ptr<MemoryStoreDisk> disk = nullptr);

    std::vector<StoreRecord> LoadAll() override;
    bool Apply(const StoreBatch& batch) override;
    bool Sync() override;

    const std::shared_ptr<MemoryStoreDisk>& Disk() const { return disk_; }

private:
    std::shared_ptr<MemoryStoreDisk> disk_;
};

}  // namespace Platform
