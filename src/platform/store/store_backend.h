#pragma once
// Where a KeyValueStore keeps its values between runs. The store holds every value in memory and
// talks to its backend only when it opens, commits and syncs, so a backend can be slow per call
// but must be all-or-nothing per batch.
#include <vector>

#include "platform/store/store_value.h"

namespace Platform {

class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // Everything persisted, read once when the store opens.
    virtual std::vector<StoreRecord> LoadAll() = 0;
    // Persists the batch atomically: after a crash either all of it or none of it is there.
    // False when nothing was persisted; the store keeps the changes and offers them again.
    virtual bool Apply(const StoreBatch& batch) = 0;
    // Pushes what was applied through to the device, so it survives losing power as well.
    virtual bool Sync() = 0;
    // A read-only backend only loads: what it came from cannot be written, so the store keeps every
    // change in memory and never calls Apply or Sync, and the game tells the player that progress
    // is not being kept.
    virtual bool IsReadOnly() const { return false; }
};

}  // namespace Platform
