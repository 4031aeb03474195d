#pragma once
// Opening the saved game. Each returns a ready store; none fails: when the save cannot be used the
// game still runs, on a store that keeps its values in memory, and the log says why. A save that
// can be read but not written is played on read-only. Either way the store's IsReadOnly() is true,
// so the game can tell the player that progress is not being kept.
#include <functional>
#include <memory>
#include <string>

#include "platform/store/key_value_store.h"
#include "platform/store/memory_store_backend.h"

namespace Platform {

// Whether this process may write one path (a file, or a folder's entries); see CanWritePath.
using WriteCheck = std::function<bool(const std::string& path)>;

// The system's answer for this process's effective user. Root passes everywhere except on a
// read-only file system or an immutable file.
bool CanWritePath(const std::string& path);

// The first part of the save at `filePath` that cannot be written, or an empty string when the save
// is writable: the file and its side files where they exist, then its folder, where SQLite makes the
// log beside the file and a new save is created.
std::string UnwritablePartOfSave(const std::string& filePath, const WriteCheck& canWrite = CanWritePath);

// A store that keeps nothing: it starts empty, every commit fails and it reports itself read-only,
// so the game says progress is not being kept. For when no save can be used at all.
std::unique_ptr<KeyValueStore> OpenUnkeptStore();

// A store that persists into `disk` (a new, private one when null). For tests: open a second store
// on the same disk to see what the first one persisted.
std::unique_ptr<KeyValueStore> OpenMemoryStore(std::shared_ptr<MemoryStoreDisk> disk = nullptr);

// The game's word on a save that opened, asked before anything else reads it: empty to use it, or why
// it cannot (a save written by a newer game, say). The engine knows no saved keys, so the game
// supplies the check; it may write (the format it is about to keep) when it accepts.
using SaveCheck = std::function<std::string(KeyValueStore&)>;

// The SQLite save at `filePath`, created if missing. A damaged or foreign file, or one `check`
// refuses, is moved aside to `<filePath>.damaged-N` (never deleted, see MoveFileAside) and a fresh
// save starts at `filePath` (checked too). A sound save that cannot be written (see
// UnwritablePartOfSave; `canWrite` is for tests) is loaded read-only: every value as saved, every
// write kept in memory only, and one warning saying so. It is never moved aside or deleted.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& filePath, const SaveCheck& check = {},
                                               const WriteCheck& canWrite = CanWritePath);

// The native default: the SQLite save at DefaultStorePath().
std::unique_ptr<KeyValueStore> OpenDefaultStore(const SaveCheck& check = {});

}  // namespace Platform
