#pragma once
// The native save: one SQLite file with one table, kv(key, type, value), written in WAL mode.
// A save this process may not write is opened read-only instead: checked and read like any other,
// never written. This is the only file of the engine that talks to SQLite.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/store_backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

enum class SqliteOpenStatus {
    Opened,
    // Not a save this build can use: not SQLite, corrupt, another application's database, or a
    // newer schema. The caller moves it aside and starts a fresh one.
    Damaged,
    // The file could not be opened or written (missing folder, permissions, full disk): the file
    // itself may be perfectly good, so it must be left where it is.
    Unavailable,
};

enum class SqliteOpenMode {
    // Opens or creates the save for playing on it.
    ReadWrite,
    // For a save this process may not write (a read-only file or folder): the same checks, the
    // same rows, and not one byte written, not even SQLite's side files where they can be avoided.
    // The connection closes as soon as the rows are read; the backend reports IsReadOnly.
    ReadOnly,
};

class SqliteStoreBackend;

struct SqliteOpenResult {
    SqliteOpenStatus status = SqliteOpenStatus::Unavailable;
    std::unique_ptr<SqliteStoreBackend> backend;  // set when Opened
    std::string reason;                           // why not, for the log
};

class SqliteStoreBackend final : public StoreBackend {
public:
    // Written into every save we create; a file without it belongs to someone else.
    static constexpr int32_t APPLICATION_ID = 0x564C4D52;  // "VLMR"
    // The newest layout this build reads and writes; bump it (and read the old one) when it changes.
    static constexpr int32_t SCHEMA_VERSION = 1;

    // Opens or creates the save, checks it and reads every row; rows that don't fit are skipped
    // with a warning. Never moves or deletes the file: that is the caller's decision. ReadOnly
    // never creates the file either: a missing file is Unavailable.
    static SqliteOpenResult Open(const std::string& filePath,
                                 SqliteOpenMode mode = SqliteOpenMode::ReadWrite);

    // Closing checkpoints the log into the main file, so a closed save is one file again.
    ~SqliteStoreBackend() override;
    SqliteStoreBackend(const SqliteStoreBackend&) = delete;
    SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

    std::vector<StoreRecord> LoadAll() override;
    bool Apply(const StoreBatch& batch) override;
    bool Sync() override;
    bool IsReadOnly() const override { return readOnly_; }

private:
    SqliteStoreBackend() = default;
    // Opens, checks and reads the file at path_; false (with `failure` filled in) when it can't be used.
    bool Connect(SqliteOpenMode mode, SqliteOpenResult& failure);
    bool PrepareStatements();
    bool Run(sqlite3_stmt* statement);
    bool WriteChange(const StoreChange& change);
    void FinalizeAll();

    sqlite3* db_ = nullptr;
    std::string path_;
    bool trusted_ = false;  // the file is ours: checkpoint it on close
    bool failing_ = false;  // a failed write was reported; quiet until one works again
    bool readOnly_ = false;  // opened ReadOnly: read and closed, never written
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* deleteOne_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::vector<StoreRecord> loaded_;
};

}  // namespace Platform
