/*
 * Plays the part of a disk with a shared in-memory map: loading copies it out, and a batch is
 * either refused before anything changes or applied in full and counted.
 */
#include "platform/store/memory_store_backend.h"

#include <utility>

namespace Platform {

// A null disk is replaced here, so the other methods can use disk_ without checking it.
MemoryStoreBackend::MemoryStoreBackend(std::shared_ptr<MemoryStoreDisk> disk)
    : disk_(disk ? std::move(disk) : std::make_shared<MemoryStoreDisk>()) {}

std::vector<StoreRecord> MemoryStoreBackend::LoadAll() {
    std::vector<StoreRecord> records;
    records.reserve(disk_->values.size());
    for (const auto& [key, value] : disk_->values) records.push_back(StoreRecord{key, value});
    return records;
}

bool MemoryStoreBackend::Apply(const StoreBatch& batch) {
    if (disk_->failWrites) return false;
    // The wipe comes before the changes, so keys written after a DeleteAll in the same batch
    // survive it.
    if (batch.deleteAll) disk_->values.clear();
    for (const StoreChange& change : batch.changes) {
        auto found = disk_->values.find(change.key);
        // A null value means deletion; a key that is not there is simply skipped.
        if (change.value == nullptr) {
            if (found != disk_->values.end()) disk_->values.erase(found);
        } else if (found != disk_->values.end()) {
            found->second = *change.value;  // in place: an unchanged type reuses its storage
        } else {
            disk_->values.emplace(std::string(change.key), *change.value);
        }
    }
    ++disk_->applyCount;
    return true;
}

bool MemoryStoreBackend::Sync() {
    if (disk_->failWrites) return false;
    ++disk_->syncCount;
    return true;
}

}  // namespace Platform
