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
//   SQLite database, corrupt pages (an error while reading, or a failed integrity check), another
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
        case 0:
            return "int";
        case 1:
            return "float";
        case 2:
            return "string";
        default:
            return "unknown type";
    }
}

const char* StorageName(int storage) {
    switch (storage) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "null";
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
        default:
            why = "unknown type code " + std::to_string(type);
            return std::nullopt;
    }
    why = std::string(TypeName(type)) + " holding " + StorageName(storage);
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

// The save as a read-only SQLite URI. Immutable (no locks, no side files, the log left unread) when
// its log holds nothing: SQLite cannot otherwise read a WAL file in a folder where it may not make
// the log's index. A log with changes must be read, or the last commits would be missing (and a
// checkpoint cut short would leave the main file half old, half new), so then it is only "ro":
// SQLite reads the log when its index is there or can be made, and refuses otherwise.
std::string ReadOnlyUri(const std::string& filePath) {
    std::error_code failure;
    const auto logSize = std::filesystem::file_size(filePath + "-wal", failure);
    const bool logHasChanges = !failure && logSize > 0;
    std::string uri = "file:";
    if (!filePath.empty() && filePath[0] == '/') uri += "//";  // an empty authority before the path
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (const unsigned char c : filePath) {
        // Only plain ASCII goes through as it is: '?', '#' and '%' would mean something.
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c != 0 && std::strchr("/-._~", c) != nullptr);
        if (plain) {
            uri.push_back(static_cast<char>(c));
        } else {
            uri += {'%', HEX[c >> 4], HEX[c & 15]};
        }
    }
    uri += logHasChanges ? "?mode=ro" : "?mode=ro&immutable=1";
    return uri;
}

// Why a file cannot be used, while opening it.
struct Problem {
    SqliteOpenStatus status;
    std::string reason;
};
using Check = std::optional<Problem>;

Check Damage(std::string reason) {
    return Problem{SqliteOpenStatus::Damaged, std::move(reason)};
}

Check Unavailable(std::string reason) {
    return Problem{SqliteOpenStatus::Unavailable, std::move(reason)};
}

// An SQLite error: damage when it says the bytes are bad, otherwise a problem of the surroundings.
Check FromCode(sqlite3* db, int code, const char* step) {
    const std::string reason = std::string(step) + ": " + sqlite3_errmsg(db);
    return IsDamageCode(code) ? Damage(reason) : Unavailable(reason);
}

// The first column of the first row, or SQLITE_DONE when there is none.
int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        out = sqlite3_column_int64(statement, 0);
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

// Whose file it is. `fresh`: new or empty, the only file without our id that we may write into.
Check ReadHeader(sqlite3* db, bool& fresh) {
    int64_t applicationId = 0;
    int64_t userVersion = 0;
    int64_t objectCount = 0;
    int code = QueryInt(db, "PRAGMA application_id", applicationId);
    if (code == SQLITE_OK) code = QueryInt(db, "PRAGMA user_version", userVersion);
    if (code == SQLITE_OK) code = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objectCount);
    if (code != SQLITE_OK) return FromCode(db, code, "reading the header");

    fresh = applicationId == 0 && userVersion == 0 && objectCount == 0;
    if (fresh) return std::nullopt;
    if (applicationId != SqliteStoreBackend::APPLICATION_ID) {
        return Damage("another application's database (application_id " + std::to_string(applicationId) +
                      ")");
    }
    if (userVersion > SqliteStoreBackend::SCHEMA_VERSION) {
        return Damage("written by a newer version of the game (schema version " +
                      std::to_string(userVersion) + ", this build reads up to " +
                      std::to_string(SqliteStoreBackend::SCHEMA_VERSION) + ")");
    }
    if (userVersion < 1) return Damage("no schema version");
    return std::nullopt;
}

// integrity_check rather than quick_check: only the full check compares the key index with the
// table, and a table row the index does not know is missed by every update and delete of its key,
// so the save would silently keep values the game deleted or replaced.
Check IntegrityCheck(sqlite3* db) {
    std::string verdict;
    const int code = QueryText(db, "PRAGMA integrity_check", verdict);
    if (code != SQLITE_OK) return FromCode(db, code, "checking the file");
    if (verdict == "ok") return std::nullopt;
    constexpr size_t MAX_VERDICT = 160;  // a badly damaged file lists every page
    for (char& c : verdict) c = c == '\n' ? ' ' : c;
    if (verdict.size() > MAX_VERDICT) verdict = verdict.substr(0, MAX_VERDICT) + "...";
    return Damage("failed the integrity check: " + verdict);
}

// Exactly our table, with our columns, and its key index: anything else was not written by this game.
Check CheckSchema(sqlite3* db) {
    sqlite3_stmt* schema = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema", -1, &schema, nullptr);
    bool hasTable = false;
    std::string stranger;
    while (code == SQLITE_OK && (code = sqlite3_step(schema)) == SQLITE_ROW) {
        code = SQLITE_OK;
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(schema, 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema, 1));
        const std::string object = std::string(type ? type : "") + " " + (name ? name : "");
        if (object == "table kv") {
            hasTable = true;
        } else if (object != "index sqlite_autoindex_kv_1" && stranger.empty()) {
            stranger = object;
        }
    }
    sqlite3_finalize(schema);
    if (code != SQLITE_DONE) return FromCode(db, code, "reading the schema");
    if (!hasTable) return Damage("no kv table");
    if (!stranger.empty()) return Damage("unexpected " + stranger);

    sqlite3_stmt* columns = nullptr;
    code = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid", -1, &columns,
                              nullptr);
    std::string shape;
    while (code == SQLITE_OK && (code = sqlite3_step(columns)) == SQLITE_ROW) {
        code = SQLITE_OK;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
        shape += std::string(name ? name : "") + ":" + std::to_string(sqlite3_column_int(columns, 1)) + " ";
    }
    sqlite3_finalize(columns);
    if (code != SQLITE_DONE) return FromCode(db, code, "reading the table");
    if (shape != "key:1 type:0 value:0 ") return Damage("the kv table has other columns: " + shape);
    return std::nullopt;
}

// WAL: a commit appends to the log, so a crash leaves the old state or the new one. With
// synchronous=NORMAL a commit survives the game being killed; only Save waits for the device.
Check UseWriteAheadLog(sqlite3* db) {
    std::string journal;
    int code = QueryText(db, "PRAGMA journal_mode=WAL", journal);
    if (code != SQLITE_OK) return FromCode(db, code, "switching to the write-ahead log");
    if (journal != "wal")
        return Unavailable("no write-ahead log on this file system (journal mode " + journal + ")");
    code = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return FromCode(db, code, "setting the sync mode");
    return std::nullopt;
}

// Table, id and version in one transaction: a crash halfway leaves a file that still reads as fresh.
Check CreateSchema(sqlite3* db) {
    char sql[256];
    std::snprintf(sql, sizeof sql,
                  "BEGIN IMMEDIATE; %s; PRAGMA application_id=%d; PRAGMA user_version=%d; COMMIT",
                  CREATE_TABLE_SQL, SqliteStoreBackend::APPLICATION_ID, SqliteStoreBackend::SCHEMA_VERSION);
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return std::nullopt;
    Check problem = FromCode(db, code, "creating the save");
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return problem;
}

Check LoadRows(sqlite3* db, const std::string& filePath, std::vector<StoreRecord>& into) {
    sqlite3_stmt* rows = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &rows, nullptr);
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
            into.push_back(
                StoreRecord{std::string(reinterpret_cast<const char*>(key), static_cast<size_t>(keySize)),
                            std::move(*value)});
        } else if (++skipped <= MAX_ROW_WARNINGS) {
            Log::Warning("Store: skipped saved key '" + Printable(key, key ? keySize : 0) + "' in " +
                         filePath + ": " + why);
        }
    }
    sqlite3_finalize(rows);
    if (code != SQLITE_DONE) return FromCode(db, code, "reading the saved keys");
    if (skipped > MAX_ROW_WARNINGS) {
        Log::Warning("Store: skipped " + std::to_string(skipped) + " saved keys in " + filePath + " in all");
    }
    return std::nullopt;
}

}  // namespace

bool SqliteStoreBackend::Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);  // the bound text points into the store's cache
    return code == SQLITE_DONE;
}

SqliteOpenResult SqliteStoreBackend::Open(const std::string& filePath, SqliteOpenMode mode) {
    SqliteOpenResult result;
    if (const char* rejected = RejectBeforeOpening(filePath)) {
        result.status = SqliteOpenStatus::Damaged;
        result.reason = rejected;
        return result;
    }
    std::unique_ptr<SqliteStoreBackend> self(new SqliteStoreBackend());
    self->path_ = filePath;
    if (!self->Connect(mode, result)) return result;  // dropping `self` closes without touching the file
    result.status = SqliteOpenStatus::Opened;
    result.backend = std::move(self);
    return result;
}

bool SqliteStoreBackend::Connect(SqliteOpenMode mode, SqliteOpenResult& failure) {
    auto fail = [&failure](Check problem) {
        failure.status = problem->status;
        failure.reason = std::move(problem->reason);
        return false;
    };
    const bool readOnly = mode == SqliteOpenMode::ReadOnly;
    int code = SQLITE_OK;
    if (readOnly) {
        const int openFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        code = sqlite3_open_v2(ReadOnlyUri(path_).c_str(), &db_, openFlags, nullptr);
    } else {
        // No URI flag: a path is a path, whatever it starts with.
        const int openFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        code = sqlite3_open_v2(path_.c_str(), &db_, openFlags, nullptr);
    }
    if (code != SQLITE_OK) return fail(FromCode(db_, code, "opening the file"));
    sqlite3_extended_result_codes(db_, 1);
    // Until the file is known to be ours, closing must not fold its log into it: a file we move
    // aside keeps the bytes it had. A read-only file is never folded.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The file may come from anywhere: no schema tricks, no functions called from its schema.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) return fail(Unavailable("the file is read-only"));

    bool fresh = false;
    Check problem = ReadHeader(db_, fresh);
    if (!problem) problem = IntegrityCheck(db_);
    if (!problem && !fresh) problem = CheckSchema(db_);
    if (readOnly) {
        // Nothing to switch, create or prepare: the file is only read, and an empty one has no rows.
        if (!problem && !fresh) problem = LoadRows(db_, path_, loaded_);
        if (problem) return fail(std::move(problem));
        sqlite3_close_v2(db_);  // everything it holds is in memory now
        db_ = nullptr;
        readOnly_ = true;
        return true;
    }
    if (!problem) problem = UseWriteAheadLog(db_);
    if (!problem && fresh) problem = CreateSchema(db_);
    if (!problem && !PrepareStatements()) {
        // The schema was checked above, so a statement that does not compile means a damaged table.
        const int error = sqlite3_extended_errcode(db_);
        problem = (error & 0xff) == SQLITE_ERROR
                      ? Damage(std::string("unusable kv table: ") + sqlite3_errmsg(db_))
                      : FromCode(db_, error, "preparing the statements");
    }
    if (!problem) problem = LoadRows(db_, path_, loaded_);
    if (problem) return fail(std::move(problem));

    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    trusted_ = true;
    return true;
}

bool SqliteStoreBackend::PrepareStatements() {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {"BEGIN IMMEDIATE", &begin_},
        {"COMMIT", &commit_},
        {"ROLLBACK", &rollback_},
        {UPSERT_SQL, &upsert_},
        {"DELETE FROM kv WHERE key = ?1", &deleteOne_},
        {"DELETE FROM kv", &deleteAll_},
    };
    for (const auto& [sql, statement] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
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

std::vector<StoreRecord> SqliteStoreBackend::LoadAll() {
    return std::exchange(loaded_, {});
}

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
    if (readOnly_) return false;  // the store never asks: it keeps a read-only save's changes itself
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
    if (readOnly_) return false;
    // With synchronous=NORMAL a checkpoint syncs the log before copying it and the main file after,
    // so a full checkpoint is the full sync.
    int logFrames = 0;
    int copiedFrames = 0;
    const int code =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &copiedFrames);
    if (code != SQLITE_OK)
        Log::Warning(std::string("Store: syncing ") + path_ + " failed: " + sqlite3_errmsg(db_));
    return code == SQLITE_OK && logFrames == copiedFrames;
}

}  // namespace Platform
