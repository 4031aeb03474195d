#pragma once
// Opening the saved game. Each returns a ready store; none fails: when the save cannot be used the
// game still runs, on a store that keeps its values in memory, and the log says why.
#include <memory>
#include <string>

#include "platform/store/key_value_store.h"
#include "platform/store/memory_store_backend.h"

namespace Platform {

// A store that persists into `disk` (a new, private one when null). For tests: open a second store
// on the same disk to see what the first one persisted.
std::unique_ptr<KeyValueStore> OpenMemoryStore(std::shared_ptr<MemoryStoreDisk> disk = nullptr);

// The SQLite save at `filePath`, created if missing. A damaged or foreign file is moved aside to
// `<filePath>.damaged-N` (never deleted, see MoveFileAside) and a fresh save starts at `filePath`.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& filePath);

// The native default: the SQLite save at DefaultStorePath().
std::unique_ptr<KeyValueStore> OpenDefaultStore();

}  // namespace Platform
