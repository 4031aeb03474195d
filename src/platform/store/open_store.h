#pragma once
// Opening the saved game. Each returns a ready store; none fails: when the save cannot be used the
// game still runs, on a store that keeps its values in memory, and the log says why.
#include <functional>
#include <memory>
#include <string>

#include "platform/store/key_value_store.h"
#include "platform/store/memory_store_backend.h"

namespace Platform {

// A store that persists into `disk` (a new, private one when null). For tests: open a second store
// on the same disk to see what the first one persisted.
std::unique_ptr<KeyValueStore> OpenMemoryStore(std::shared_ptr<MemoryStoreDisk> disk = nullptr);

// The game's word on a save that opened, asked before anything else reads it: empty to use it, or why
// it cannot (a save written by a newer game, say). The engine knows no saved keys, so the game
// supplies the check; it may write (the format it is about to keep) when it accepts.
using SaveCheck = std::function<std::string(KeyValueStore&)>;

// The SQLite save at `filePath`, created if missing. A damaged or foreign file, or one `check`
// refuses, is moved aside to `<filePath>.damaged-N` (never deleted, see MoveFileAside) and a fresh
// save starts at `filePath` (checked too).
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& filePath, const SaveCheck& check = {});

// The native default: the SQLite save at DefaultStorePath().
std::unique_ptr<KeyValueStore> OpenDefaultStore(const SaveCheck& check = {});

}  // namespace Platform
