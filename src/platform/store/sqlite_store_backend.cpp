#include "platform/store/sqlite_store_backend.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <utility>

#include "platform/log/log.h"

namespace Platform {
namespace {

// What moves a whole file aside and what only skips a row:
// - The file as a whole is set aside when we cannot trust it or it is not ours to write: not an
//   SQLite database, corrupt pages (an error while reading, or a failed quick_check), another
//   application's database, our database with the wrong tables, or a schema version from a newer
//   build. Writing into any of those would destroy someone's data (another program's, or a newer
//   build's save the player may go back to), and moving the file keeps it recoverable.
// - A single row whose type or value does not fit is skipped with a warning. The file around it
//   is sound, and losing a whole save over one odd key would be far worse than that key reading as
//   its default. The row stays in the file untouched (the game overwrites it if it writes that key).
constexpr int MAX_ROW_WARNINGS = 10;

constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* UPSERT_SQL =
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

bool IsDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Keys are arbitrary bytes; the log gets a readable, bounded form.
std::string Printable(const unsigned char* text, int size) {
    constexpr int MAX_SHOWN = 60;
    std::string out;
    for (int i = 0; i < size && i < MAX_SHOWN; ++i) {
        const unsigned char c = text[i];
        if (c >= 0x20 && c < 0x7f) {
            out.push_back(static_cast<char>(c));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (size > MAX_SHOWN) out += "...";
    return out;
}

const char* TypeName(int64_t type) {
    switch (type) {
        case 0: return "int";
        case 1: return "float";
        case 2: return "string";
        default: return "unknown type";
    }
}

const char* StorageName(int storage) {
    switch (storage) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real number";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "a blob";
        default: return "null";
    }
}

// The value of one row as the game sees it, or nothing (and why) when the row does not fit.
std::optional<StoreValue> ReadValue(sqlite3_stmt* row, std::string& why) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        why = "its type is not a number";
        return std::nullopt;
    }
    const int64_t type = sqlite3_column_int64(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    const std::string mismatch = std::string(TypeName(type)) + " holding " + StorageName(storage);
    switch (type) {
        case static_cast<int64_t>(StoreType::Int): {
            if (storage != SQLITE_INTEGER) break;
            const int64_t number = sqlite3_column_int64(row, 2);
            if (number < INT32_MIN || number > INT32_MAX) {
                why = "int out of 32-bit range";
                return std::nullopt;
            }
            return StoreValue(static_cast<int32_t>(number));
        }
        case static_cast<int64_t>(StoreType::Float): {
            // SQLite turns a bound NaN into NULL, so NULL is how a NaN float comes back.
            if (storage == SQLITE_NULL) return StoreValue(std::numeric_limits<float>::quiet_NaN());
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) break;
            const double number = sqlite3_column_double(row, 2);
            if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
                why = "float out of range";
                return std::nullopt;
            }
            return StoreValue(static_cast<float>(number));
        }
        case static_cast<int64_t>(StoreType::String): {
            if (storage != SQLITE_TEXT) break;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            const int size = sqlite3_column_bytes(row, 2);
            return StoreValue(std::string(text ? text : "", static_cast<size_t>(size)));
        }
        default: why = "unknown type code " + std::to_string(type); return std::nullopt;
    }
    why = mismatch;
    return std::nullopt;
}

// Some files must be judged before SQLite opens them, because opening has side effects: SQLite
// deletes a log that sits beside an empty main file, and rebuilds the log index of any file.
const char* RejectBeforeOpening(const std::string& filePath) {
    std::error_code failure;
    const auto mainSize = std::filesystem::file_size(filePath, failure);
    const bool mainEmpty = failure || mainSize == 0;
    const auto logSize = std::filesystem::file_size(filePath + "-wal", failure);
    if (mainEmpty) return !failure && logSize > 0 ? "a write-ahead log without its database" : nullptr;

    static constexpr char MAGIC[] = "SQLite format 3";  // with its terminating zero: the first 16 bytes
    char header[sizeof MAGIC] = {};
    std::ifstream file(filePath, std::ios::binary);
    file.read(header, sizeof header);
    if (file && std::memcmp(header, MAGIC, sizeof MAGIC) == 0) return nullptr;
    // An unreadable file is left to SQLite, which tells a permission problem from damage.
    return file.gcount() > 0 || file.eof() ? "not an SQLite database" : nullptr;
}

}  // namespace

SqliteOpenResult SqliteStoreBackend::Fail(int code, const char* step) {
    SqliteOpenResult result;
    result.status = IsDamageCode(code) ? SqliteOpenStatus::Damaged : SqliteOpenStatus::Unavailable;
    result.reason = std::string(step) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    return result;
}

SqliteOpenResult SqliteStoreBackend::Damaged(std::string reason) {
    SqliteOpenResult result;
    result.status = SqliteOpenStatus::Damaged;
    result.reason = std::move(reason);
    return result;
}

bool SqliteStoreBackend::Prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

bool SqliteStoreBackend::Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);  // the bound text points into the store's cache
    return code == SQLITE_DONE;
}

SqliteOpenResult SqliteStoreBackend::Open(const std::string& filePath) {
    std::unique_ptr<SqliteStoreBackend> self(new SqliteStoreBackend());
    if (const char* rejected = RejectBeforeOpening(filePath)) return self->Damaged(rejected);
    self->path_ = filePath;
    // No URI flag: a path is a path, whatever it starts with.
    const int openFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(filePath.c_str(), &self->db_, openFlags, nullptr);
    if (code != SQLITE_OK) return self->Fail(code, "opening the file");
    sqlite3* db = self->db_;
    sqlite3_extended_result_codes(db, 1);
    // Until the file is known to be ours, closing must not fold its log into it: a file we move
    // aside keeps the exact bytes it had.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The file may come from anywhere: no schema tricks, no functions called from its schema.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) {
        SqliteOpenResult result;
        result.reason = "the file is read-only";
        return result;
    }

    auto queryInt = [db](const char* sql, int64_t& out) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) {
                out = sqlite3_column_int64(statement, 0);
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(statement);
        return rc;
    };

    int64_t applicationId = 0;
    int64_t userVersion = 0;
    int64_t objectCount = 0;
    if ((code = queryInt("PRAGMA application_id", applicationId)) != SQLITE_OK) {
        return self->Fail(code, "reading the header");
    }
    if ((code = queryInt("PRAGMA user_version", userVersion)) != SQLITE_OK) {
        return self->Fail(code, "reading the header");
    }
    if ((code = queryInt("SELECT count(*) FROM sqlite_schema", objectCount)) != SQLITE_OK) {
        return self->Fail(code, "reading the schema");
    }
    // A new or empty file is the only thing without our id that we may write into.
    const bool fresh = applicationId == 0 && userVersion == 0 && objectCount == 0;
    if (!fresh && applicationId != APPLICATION_ID) {
        return self->Damaged("another application's database (application_id " + std::to_string(applicationId) +
                             ")");
    }
    if (!fresh && userVersion > SCHEMA_VERSION) {
        return self->Damaged("written by a newer version of the game (schema version " +
                             std::to_string(userVersion) + ", this build reads up to " +
                             std::to_string(SCHEMA_VERSION) + ")");
    }
    if (!fresh && userVersion < 1) return self->Damaged("no schema version");

    {
        sqlite3_stmt* check = nullptr;
        code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        std::string verdict;
        if (code == SQLITE_OK && (code = sqlite3_step(check)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
            code = SQLITE_OK;
            constexpr size_t MAX_VERDICT = 160;  // a badly damaged file lists every page
            for (char& c : verdict) c = c == '\n' ? ' ' : c;
            if (verdict.size() > MAX_VERDICT) verdict = verdict.substr(0, MAX_VERDICT) + "...";
        }
        sqlite3_finalize(check);
        if (code != SQLITE_OK) return self->Fail(code, "checking the file");
        if (verdict != "ok") return self->Damaged("failed the quick check: " + verdict);
    }

    if (!fresh) {
        // Exactly our table and its key index: anything else was not written by this game.
        sqlite3_stmt* schema = nullptr;
        code = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema", -1, &schema, nullptr);
        bool hasTable = false;
        std::string stranger;
        while (code == SQLITE_OK && (code = sqlite3_step(schema)) == SQLITE_ROW) {
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(schema, 0));
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema, 1));
            const std::string objectType = type ? type : "";
            const std::string objectName = name ? name : "";
            if (objectType == "table" && objectName == "kv") {
                hasTable = true;
            } else if (!(objectType == "index" && objectName == "sqlite_autoindex_kv_1") && stranger.empty()) {
                stranger = objectType + " " + objectName;
            }
            code = SQLITE_OK;
        }
        sqlite3_finalize(schema);
        if (code != SQLITE_DONE) return self->Fail(code, "reading the schema");
        if (!hasTable) return self->Damaged("no kv table");
        if (!stranger.empty()) return self->Damaged("unexpected " + stranger);

        sqlite3_stmt* columns = nullptr;
        code = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid", -1, &columns,
                                  nullptr);
        std::string shape;
        while (code == SQLITE_OK && (code = sqlite3_step(columns)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
            shape += std::string(name ? name : "") + ":" + std::to_string(sqlite3_column_int(columns, 1)) + " ";
            code = SQLITE_OK;
        }
        sqlite3_finalize(columns);
        if (code != SQLITE_DONE) return self->Fail(code, "reading the table");
        if (shape != "key:1 type:0 value:0 ") return self->Damaged("the kv table has other columns: " + shape);
    }

    {
        // WAL: a commit appends to the log, so a crash leaves the old state or the new one. With
        // synchronous=NORMAL a commit survives the game being killed; only Save waits for the device.
        sqlite3_stmt* mode = nullptr;
        code = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
        std::string journal;
        if (code == SQLITE_OK && (code = sqlite3_step(mode)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(mode, 0);
            journal = text ? reinterpret_cast<const char*>(text) : "";
            code = SQLITE_OK;
        }
        sqlite3_finalize(mode);
        if (code != SQLITE_OK) return self->Fail(code, "switching to the write-ahead log");
        if (journal != "wal") {
            SqliteOpenResult result;
            result.reason = "the file system does not support the write-ahead log (journal mode " + journal + ")";
            return result;
        }
    }
    if ((code = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return self->Fail(code, "setting the sync mode");
    }

    if (fresh) {
        char sql[256];
        std::snprintf(sql, sizeof sql, "BEGIN IMMEDIATE; %s; PRAGMA application_id=%d; PRAGMA user_version=%d; COMMIT",
                      CREATE_TABLE_SQL, APPLICATION_ID, SCHEMA_VERSION);
        if ((code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) {
            SqliteOpenResult result = self->Fail(code, "creating the save");
            if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
    }

    if (!self->Prepare("BEGIN IMMEDIATE", &self->begin_) || !self->Prepare("COMMIT", &self->commit_) ||
        !self->Prepare("ROLLBACK", &self->rollback_) || !self->Prepare(UPSERT_SQL, &self->upsert_) ||
        !self->Prepare("DELETE FROM kv WHERE key = ?1", &self->deleteOne_) ||
        !self->Prepare("DELETE FROM kv", &self->deleteAll_)) {
        // The schema was checked above, so a statement that does not compile means a damaged table.
        code = sqlite3_extended_errcode(db);
        if ((code & 0xff) == SQLITE_ERROR) return self->Damaged(std::string("unusable kv table: ") + sqlite3_errmsg(db));
        return self->Fail(code, "preparing the statements");
    }

    sqlite3_stmt* rows = nullptr;
    code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &rows, nullptr);
    int skipped = 0;
    while (code == SQLITE_OK && (code = sqlite3_step(rows)) == SQLITE_ROW) {
        code = SQLITE_OK;
        const int keyStorage = sqlite3_column_type(rows, 0);  // before reading it as text converts it
        const auto* key = sqlite3_column_text(rows, 0);
        const int keySize = sqlite3_column_bytes(rows, 0);
        std::string why;
        std::optional<StoreValue> value;
        if (keyStorage != SQLITE_TEXT) {
            why = std::string("the key is ") + StorageName(keyStorage);
        } else {
            value = ReadValue(rows, why);
        }
        if (value) {
            self->loaded_.push_back(
                StoreRecord{std::string(reinterpret_cast<const char*>(key), static_cast<size_t>(keySize)),
                            std::move(*value)});
            continue;
        }
        if (++skipped <= MAX_ROW_WARNINGS) {
            Log::Warning("Store: skipped saved key '" + Printable(key, key ? keySize : 0) + "' in " + filePath +
                         ": " + why);
        }
    }
    sqlite3_finalize(rows);
    if (code != SQLITE_DONE) return self->Fail(code, "reading the saved keys");
    if (skipped > MAX_ROW_WARNINGS) {
        Log::Warning("Store: skipped " + std::to_string(skipped) + " saved keys in " + filePath + " in all");
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    self->trusted_ = true;
    SqliteOpenResult result;
    result.status = SqliteOpenStatus::Opened;
    result.backend = std::move(self);
    return result;
}

void SqliteStoreBackend::FinalizeAll() {
    for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_, &deleteOne_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

SqliteStoreBackend::~SqliteStoreBackend() {
    FinalizeAll();
    if (db_ == nullptr) return;
    if (trusted_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

std::vector<StoreRecord> SqliteStoreBackend::LoadAll() { return std::exchange(loaded_, {}); }

bool SqliteStoreBackend::WriteChange(const StoreChange& change) {
    if (change.key.size() > static_cast<size_t>(INT_MAX)) return false;
    const int keySize = static_cast<int>(change.key.size());
    if (change.value == nullptr) {
        sqlite3_bind_text(deleteOne_, 1, change.key.data(), keySize, SQLITE_STATIC);
        return Run(deleteOne_);
    }
    sqlite3_bind_text(upsert_, 1, change.key.data(), keySize, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(TypeOf(*change.value)));
    if (const auto* number = std::get_if<int32_t>(change.value)) {
        sqlite3_bind_int(upsert_, 3, *number);
    } else if (const auto* real = std::get_if<float>(change.value)) {
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*real));  // exact: every float is a double
    } else {
        const std::string& text = std::get<std::string>(*change.value);
        if (text.size() > static_cast<size_t>(INT_MAX)) return false;
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Run(upsert_);
}

bool SqliteStoreBackend::Apply(const StoreBatch& batch) {
    bool ok = Run(begin_);
    if (ok && batch.deleteAll) ok = Run(deleteAll_);
    for (size_t i = 0; ok && i < batch.changes.size(); ++i) ok = WriteChange(batch.changes[i]);
    if (ok) ok = Run(commit_);
    if (ok) {
        failing_ = false;
        return true;
    }
    if (!failing_) Log::Warning(std::string("Store: writing ") + path_ + " failed: " + sqlite3_errmsg(db_));
    failing_ = true;
    // Some errors end the transaction themselves; otherwise nothing of this batch may stay.
    if (sqlite3_get_autocommit(db_) == 0) Run(rollback_);
    return false;
}

bool SqliteStoreBackend::Sync() {
    // With synchronous=NORMAL a checkpoint syncs the log before copying it and the main file after,
    // so a full checkpoint is the full sync.
    int logFrames = 0;
    int copiedFrames = 0;
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &copiedFrames);
    if (code != SQLITE_OK) Log::Warning(std::string("Store: syncing ") + path_ + " failed: " + sqlite3_errmsg(db_));
    return code == SQLITE_OK && logFrames == copiedFrames;
}

}  // namespace Platform
