/*
 * Tests the SQLite save from outside: a test prepares a file through the store itself, through a
 * separate SQLite connection or as raw bytes, opens it, and then checks the values, the log and
 * the files left on disk. Most tests open with OpenSqliteStore, which replaces an unusable file or
 * falls back to memory, while the read-only tests call SqliteStoreBackend::Open and look at its
 * status. A store has to be destroyed before its file is compared or edited, because closing is
 * what folds the log into the main file; that is why so many stores live in their own braces.
 * Tests that count or search messages after preparing a file clear the log just before the open
 * they are about.
 */
#include "platform/store/sqlite_store_backend.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/open_store.h"
#include "platform/store/store_test_files.h"

namespace Platform {
namespace {

using StoreTest::FileExists;
using StoreTest::ReadBytes;
using StoreTest::TempFolder;
using StoreTest::WriteBytes;

// Writes straight into a database file, the way another program (or a damaged disk) would.
void Exec(const std::string& path, const std::string& sql) {
    // An ASSERT failure returns from this helper only, which is why it has to return void; the
    // calling test carries on with the file as it is.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error ? error : "") << " in: " << sql;
    // The message is allocated by SQLite and is null after success, which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Reads the first column of the first row over a separate read-only connection, so it sees
// committed data only, even while a store has the file open. A failed open, bad SQL and an empty
// result all give -1, so a test should not expect -1 as a real answer.
int64_t QueryInt(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    int64_t result = -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        result = sqlite3_column_int64(statement, 0);
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    // Both calls accept null, so the failed paths above can end here too.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// A save written by the store itself, closed, with `count` keys of about 200 bytes each.
void WriteRealSave(const std::string& path, int count) {
    // Nothing is committed explicitly; the values reach the file when the store is destroyed at
    // the end of the function, which also leaves no log beside it.
    auto store = OpenSqliteStore(path);
    // The letter follows the number, so key-0 is all 'a', key-1 all 'b' and key-2 all 'c'; later
    // tests check these values. With "money" the save has count + 1 rows.
    for (int i = 0; i < count; ++i)
        store->SetString("key-" + std::to_string(i), std::string(200, 'a' + i % 26));
    store->SetInt("money", 1234);
}

class SqliteStoreTest : public StoreTest::FolderFixture<> {
protected:

    // Initialised from the base class's folder, which is already built when the members of this
    // class are.
    const std::string path = folder.File("save.sqlite");
};

// The alternative held by value decides which setter writes the case and which getter reads it
// back, so an int case must hold an int32_t and not something convertible to it.
struct RoundTrip {
    std::string key;
    StoreValue value;
};

// Compares whole files without printing megabytes of binary when they differ.
::testing::AssertionResult HasBytes(const std::string& path, const std::string& expected) {
    // Checked apart from the contents so that a file that was never moved is reported as missing
    // and not as different.
    if (!FileExists(path)) return ::testing::AssertionFailure() << path << " is missing";
    const std::string actual = ReadBytes(path);
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " holds " << actual.size()
                                         << " bytes that differ from the " << expected.size() << " expected";
}

// Equality as a save needs it, stricter than == for zeros and looser for NaN. Values of different
// types never match, even when they look alike, such as the int 7 and the string "7".
bool SameValue(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        // NaN is unequal to itself, so == would fail a correct round trip. Any NaN is accepted for
        // any other; their bits are not compared.
        if (std::isnan(*x)) return std::isnan(y);
        return std::memcmp(x, &y, sizeof y) == 0;  // bit for bit: -0.0 must stay negative
    }
    return a == b;
}

// Reads a key with the getter of its type. The fallbacks (-1, -1.0f and "<default>") are values
// that no round-trip case uses, so a key that is missing or has another type shows up as a wrong
// value.
StoreValue ReadAs(const KeyValueStore& store, const std::string& key, StoreType type) {
    switch (type) {
        case StoreType::Int:
            return store.GetInt(key, -1);
        case StoreType::Float:
            return store.GetFloat(key, -1.0f);
        case StoreType::String:
            return store.GetString(key, "<default>");
    }
    return {};
}

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopenExactly) {
    // Strings with a nul inside need their length spelled out, or they would end at the first nul:
    // "a\0b\0" is 4 bytes and "key\0with nul" is 12. The odd keys check that a key is handled as
    // data, whether it is empty, looks like SQL or is not valid UTF-8.
    const std::vector<RoundTrip> cases = {
        {"int-zero", int32_t{0}},
        {"int-min", std::numeric_limits<int32_t>::min()},
        {"int-max", std::numeric_limits<int32_t>::max()},
        {"float-half", 0.5f},
        {"float-negative-zero", -0.0f},
        {"float-smallest-denormal", std::numeric_limits<float>::denorm_min()},
        {"float-max", std::numeric_limits<float>::max()},
        {"float-lowest", std::numeric_limits<float>::lowest()},
        {"float-infinity", std::numeric_limits<float>::infinity()},
        {"float-minus-infinity", -std::numeric_limits<float>::infinity()},
        {"float-nan", std::numeric_limits<float>::quiet_NaN()},
        {"float-third", 1.0f / 3.0f},
        {"string-empty", std::string()},
        {"string-nul", std::string("a\0b\0", 4)},
        {"string-utf8", std::string("caf\xc3\xa9 \xe2\x98\x95")},
        {"string-long", std::string(200000, 'z')},
        {"string-number", std::string("123")},  // text that looks like a number stays text
        {"", std::string("empty key")},
        {std::string("key\0with nul", 12), int32_t{7}},
        {"'); DROP TABLE kv; --", int32_t{8}},
        {"\xff\xfe not utf-8", int32_t{9}},
    };
    {
        auto store = OpenSqliteStore(path);
        for (const RoundTrip& c : cases) {
            // The setters have different names, so the visitor picks one at compile time from the
            // type held; the other two branches are dropped.
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int32_t>) store->SetInt(c.key, v);
                    if constexpr (std::is_same_v<T, float>) store->SetFloat(c.key, v);
                    if constexpr (std::is_same_v<T, std::string>) store->SetString(c.key, v);
                },
                c.value);
        }
    }
    // A second store on the closed file, so what it returns was read from disk and not left in the
    // first one's memory.
    auto store = OpenSqliteStore(path);
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store->HasKey(c.key));
        EXPECT_TRUE(SameValue(ReadAs(*store, c.key, TypeOf(c.value)), c.value));
    }
    // An odd value that loads but causes a complaint on the way counts as a failure too.
    EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0u);
}

TEST_F(SqliteStoreTest, ANewSaveIsMarkedAsOursAndClosesIntoOneFile) {
    {
        auto store = OpenSqliteStore(path);
        store->SetInt("money", 5);
    }
    EXPECT_FALSE(FileExists(path + "-wal"));  // closing folded the log into the file
    EXPECT_EQ(QueryInt(path, "PRAGMA application_id"), SqliteStoreBackend::APPLICATION_ID);
    EXPECT_EQ(QueryInt(path, "PRAGMA user_version"), SqliteStoreBackend::SCHEMA_VERSION);
    // Also pins the stored code of an int, 0: changing it would make existing saves unreadable.
    EXPECT_EQ(QueryInt(path, "SELECT value FROM kv WHERE key = 'money' AND type = 0"), 5);
    const std::string header = ReadBytes(path).substr(18, 2);
    EXPECT_EQ(header, std::string("\x02\x02", 2));  // the file format bytes that mean WAL
}

TEST_F(SqliteStoreTest, CommitWritesToTheFileAndSaveMakesTheMainFileComplete) {
    auto store = OpenSqliteStore(path);
    store->SetInt("money", 10);
    store->SetInt("gems", 3);
    // Zero and not -1: the table is already there when the store has opened, but the two values
    // are still only in memory.
    EXPECT_EQ(QueryInt(path, "SELECT count(*) FROM kv"), 0);  // not committed yet
    store->Commit();
    EXPECT_EQ(QueryInt(path, "SELECT value FROM kv WHERE key = 'money'"), 10);

    // After a save the main file alone holds everything, as if the log had been lost with power.
    store->SetInt("money", 20);
    store->Save();
    TempFolder copy;
    // Only the main file is copied, while the store is still open, so anything that existed only
    // in the log would be absent from the copy.
    std::filesystem::copy_file(path, copy.File("save.sqlite"));
    EXPECT_EQ(QueryInt(copy.File("save.sqlite"), "SELECT value FROM kv WHERE key = 'money'"), 20);
    // This value came with the earlier Commit and the one above with the Save itself, so Save has
    // to bring over both.
    EXPECT_EQ(QueryInt(copy.File("save.sqlite"), "SELECT value FROM kv WHERE key = 'gems'"), 3);
}

// One way to spoil a save. After make has run, the path must hold a non-empty file with no log
// beside it; the test that moves the file asserts both before it opens the store.
struct DamagedCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// The same size and seed give the same bytes each time, so a test can call this again for the
// expected contents instead of keeping a copy.
std::string GarbageBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

const std::string OUR_ID = std::to_string(SqliteStoreBackend::APPLICATION_ID);
// Has the three columns and the unique key, so a case that combines it with another application id
// is about the id and not about the table.
const std::string KV_TABLE = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";

// GoogleTest finds this through the parameter's namespace and prints the case name in place of the
// object's raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class SqliteDamagedFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SqliteDamagedFileTest, IsMovedAsideWithItsBytesAndAFreshSaveStarts) {
    GetParam().make(path);
    // Taken before the store opens, since the moved file must match what was there before any
    // check touched it.
    const std::string original = ReadBytes(path);
    ASSERT_FALSE(original.empty());
    ASSERT_FALSE(FileExists(path + "-wal"));
    Log::Clear();

    const std::string moved = path + ".damaged-1";
    {
        auto store = OpenSqliteStore(path);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "save file " + path + " is unusable"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "moved it to " + moved));
        EXPECT_FALSE(store->HasKey("money"));  // nothing of the old file leaks into the fresh save
        store->SetInt("after", 7);
    }
    // Compared after the fresh store has written and closed, so this also shows that the new save
    // never wrote into the moved file.
    EXPECT_TRUE(HasBytes(moved, original));
    EXPECT_FALSE(FileExists(path + ".damaged-2"));

    // The second open must find a healthy save: the replacement happens once and does not repeat
    // on each start.
    Log::Clear();
    auto store = OpenSqliteStore(path);
    EXPECT_EQ(store->GetInt("after"), 7);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(QueryInt(path, "PRAGMA application_id"), SqliteStoreBackend::APPLICATION_ID);
}

// The read-only open runs every check the writing one does, and leaves the file where it was.
TEST_P(SqliteDamagedFileTest, IsDamagedWhenOpenedReadOnlyAndKeepsItsBytes) {
    GetParam().make(path);
    // A snapshot of the whole folder, so a side file left behind or a file moved aside fails the
    // comparison just as a changed save does.
    const auto before = StoreTest::FolderBytes(folder.Path());
    const SqliteOpenResult opened = SqliteStoreBackend::Open(path, SqliteOpenMode::ReadOnly);
    EXPECT_EQ(opened.status, SqliteOpenStatus::Damaged) << opened.reason;
    EXPECT_EQ(opened.backend, nullptr);
    EXPECT_EQ(StoreTest::FolderBytes(folder.Path()), before);
}

// The last argument turns each case name into part of the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SqliteDamagedFileTest,
    ::testing::Values(
        DamagedCase{"GarbageBytes", [](const std::string& p) { WriteBytes(p, GarbageBytes(4096, 1)); }},
        DamagedCase{"ShortText", [](const std::string& p) { WriteBytes(p, "not a save\n"); }},
        DamagedCase{"HeaderOnly",
                    [](const std::string& p) {
                        WriteRealSave(p, 1);
                        // 100 bytes is the length of SQLite's file header, so the file still
                        // announces itself as a database but has no complete page.
                        WriteBytes(p, ReadBytes(p).substr(0, 100));
                    }},
        DamagedCase{"TruncatedToHalf",
                    [](const std::string& p) {
                        // 300 values of 200 bytes are about 60,000 bytes, enough for many pages,
                        // so cutting the file in half loses real rows and not just unused space.
                        WriteRealSave(p, 300);
                        const std::string bytes = ReadBytes(p);
                        WriteBytes(p, bytes.substr(0, bytes.size() / 2));
                    }},
        DamagedCase{"ZeroedPages",
                    [](const std::string& p) {
                        WriteRealSave(p, 300);
                        std::string bytes = ReadBytes(p);
                        const size_t page = 4096;
                        ASSERT_GT(bytes.size(), 8 * page);
                        // Blanks bytes 12288 to 24575, the fourth to sixth pages. The first page
                        // stays whole, so the file still looks like a database and the damage
                        // shows only when the other pages are checked. The assertion above keeps
                        // the range inside the file.
                        std::fill(bytes.begin() + 3 * page, bytes.begin() + 6 * page, '\0');
                        WriteBytes(p, bytes);
                    }},
        DamagedCase{"KeyIndexOutOfStepWithTheTable",
                    [](const std::string& p) {
                        {
                            auto store = OpenSqliteStore(p);
                            store->SetInt("key-a", 1);
                            store->SetInt("key-b", 2);
                        }
                        // Rename the table's row but not its index entry (page 2 holds the table,
                        // page 3 the index): SQLite's quick check does not notice this.
                        std::string bytes = ReadBytes(p);
                        const size_t page = 4096;
                        // The search starts at the second page to pass over the header and schema.
                        // The assertion below rejects a match in a later page as well as no match
                        // at all, since npos is larger than any offset.
                        const size_t row = bytes.find("key-b", page);
                        ASSERT_LT(row, 2 * page);
                        // The new name has the same length, so no offset in the page changes. The
                        // table now holds "key-a" twice while the index still lists "key-a" and
                        // "key-b".
                        bytes.replace(row, 5, "key-a");
                        WriteBytes(p, bytes);
                        sqlite3* db = nullptr;
                        sqlite3_stmt* check = nullptr;
                        ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
                        // Proves that the case is what it claims: if quick_check reported this
                        // damage, the case would no longer show that the open looks further than
                        // that.
                        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr),
                                  SQLITE_OK);
                        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
                        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
                        sqlite3_finalize(check);
                        sqlite3_close(db);
                    }},
        DamagedCase{
            "ForeignDatabase",
            [](const std::string& p) {
                // A sound database with no application id set and a table that is not ours.
                Exec(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);");
            }},
        DamagedCase{"OtherApplicationId",
                    [](const std::string& p) {
                        Exec(p, "PRAGMA application_id=1234; PRAGMA user_version=1;" + KV_TABLE);
                    }},
        DamagedCase{"ForeignEmptyDatabaseWithOtherId",
                    [](const std::string& p) { Exec(p, "PRAGMA application_id=1234;"); }},
        DamagedCase{"NewerSchemaVersion",
                    [](const std::string& p) {
                        // Starts from a real save so that only the version is off, and counts up
                        // from the constant so that the case stays newer when the constant is
                        // raised.
                        WriteRealSave(p, 1);
                        Exec(p,
                             "PRAGMA user_version=" + std::to_string(SqliteStoreBackend::SCHEMA_VERSION + 1));
                    }},
        DamagedCase{"KvTableMissing",
                    [](const std::string& p) {
                        // The id and version are right here and in the next two cases, so the
                        // refusal has to come from looking at the tables themselves.
                        Exec(p, "PRAGMA application_id=" + OUR_ID +
                                    "; PRAGMA user_version=1; CREATE TABLE t(x);");
                    }},
        DamagedCase{"KvTableOfAnotherShape",
                    [](const std::string& p) {
                        // The type column is missing, so there would be no telling how to read a
                        // value.
                        Exec(p, "PRAGMA application_id=" + OUR_ID +
                                    "; PRAGMA user_version=1; CREATE TABLE kv(key TEXT PRIMARY KEY, value);");
                    }},
        DamagedCase{"KvTableWithoutUniqueKeys",
                    [](const std::string& p) {
                        // All three columns are there, but without the primary key two rows could
                        // share one key and a write would have no single row to replace.
                        Exec(p,
                             "PRAGMA application_id=" + OUR_ID +
                                 "; PRAGMA user_version=1; CREATE TABLE kv(key TEXT, type INTEGER, value);");
                    }},
        DamagedCase{"ExtraTrigger",
                    [](const std::string& p) {
                        // The rows are fine and would load, but the trigger would empty the table
                        // after every insert, so new progress would vanish as it was written.
                        WriteRealSave(p, 1);
                        Exec(p, "CREATE TRIGGER t AFTER INSERT ON kv BEGIN DELETE FROM kv; END;");
                    }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, SideFilesTravelWithTheMovedFileAndNumbersCountUp) {
    // Occupies the first number, so the move has to go on to 2 and leave this older file alone.
    WriteBytes(path + ".damaged-1", "an older damaged save");
    WriteBytes(path, GarbageBytes(8192, 2));
    WriteBytes(path + "-wal", GarbageBytes(1000, 3));
    WriteBytes(path + "-shm", GarbageBytes(500, 4));
    { auto store = OpenSqliteStore(path); }

    EXPECT_TRUE(HasBytes(path + ".damaged-1", "an older damaged save"));
    EXPECT_TRUE(HasBytes(path + ".damaged-2", GarbageBytes(8192, 2)));
    // The side files take the moved file's new name plus their own suffix, so the database and its
    // log still belong together.
    EXPECT_TRUE(HasBytes(path + ".damaged-2-wal", GarbageBytes(1000, 3)));
    EXPECT_TRUE(HasBytes(path + ".damaged-2-shm", GarbageBytes(500, 4)));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "moved it to " + path + ".damaged-2"));

    WriteBytes(path, "damaged again");
    { auto store = OpenSqliteStore(path); }
    EXPECT_TRUE(HasBytes(path + ".damaged-3", "damaged again"));
    EXPECT_EQ(QueryInt(path, "PRAGMA application_id"), SqliteStoreBackend::APPLICATION_ID);
}

// SQLite itself would delete a log that sits beside an empty database file.
TEST_F(SqliteStoreTest, ALogWithoutItsDatabaseIsMovedAsideNotDeleted) {
    const std::string log = GarbageBytes(3000, 5);
    // The order matters for the names expected below: the first pass uses up number 1, so the
    // second has to get 2.
    for (const bool mainExists : {true, false}) {
        SCOPED_TRACE(mainExists ? "empty main file" : "no main file");
        // Clears away the fresh save that the first pass left; removing a file that is not there
        // is no error.
        std::filesystem::remove(path);
        if (mainExists) WriteBytes(path, "");
        WriteBytes(path + "-wal", log);
        const std::string moved = path + (mainExists ? ".damaged-1" : ".damaged-2");
        { auto store = OpenSqliteStore(path); }
        EXPECT_TRUE(HasBytes(moved + "-wal", log));
        // With no main file only the log is moved, yet it still takes a number of its own, and no
        // empty main file is made up to go with it.
        EXPECT_EQ(FileExists(moved), mainExists);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "moved it to " + moved));
        EXPECT_EQ(QueryInt(path, "PRAGMA application_id"), SqliteStoreBackend::APPLICATION_ID);
    }
}

// A row that SQLite accepts but the store cannot use. The value column has no declared type, so
// SQLite keeps whatever kind of value it is given, and the mismatch shows only when the row is
// read.
struct BadRow {
    const char* name;
    const char* insert;  // the key and the warning's reason are checked
    const char* reason;
    bool textKey = true;  // a blob key is another row than the text key the game writes
};

void PrintTo(const BadRow& row, std::ostream* out) {
    *out << row.name;
}

class SqliteBadRowTest : public SqliteStoreTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(SqliteBadRowTest, IsSkippedWithAWarningAndTheRestOfTheSaveLoads) {
    // Three keys, so key-2 exists and its 200 'c' characters can be checked below.
    WriteRealSave(path, 3);
    Exec(path, std::string("INSERT INTO kv(key, type, value) VALUES ") + GetParam().insert);
    Log::Clear();

    auto store = OpenSqliteStore(path);
    EXPECT_FALSE(store->HasKey("bad"));
    EXPECT_EQ(store->GetInt("money"), 1234);
    EXPECT_EQ(store->GetString("key-2"), std::string(200, 'c'));
    EXPECT_TRUE(
        Log::Contains(LogLevel::Warning, "skipped saved key 'bad' in " + path + ": " + GetParam().reason));
    // One bad row must not condemn the file: there is a warning but no error, and nothing is moved
    // aside.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_FALSE(FileExists(path + ".damaged-1"));

    store->SetString("bad", "repaired");  // writing a text key replaces the odd row
    // Destroying the store writes the repaired value and closes the file before it is opened
    // again.
    store.reset();
    Log::Clear();
    store = OpenSqliteStore(path);
    EXPECT_EQ(store->GetString("bad"), "repaired");
    // A text key was overwritten, so nothing is left to warn about. The blob key is still in the
    // table beside the new text row, so it is skipped again with one warning.
    EXPECT_EQ(Log::Count(LogLevel::Warning), GetParam().textKey ? 0u : 1u);
}

// The number cases are ones that a plain conversion would change silently: 1.5 would become 1,
// 4294967296 is 2^32 and would wrap to 0 in 32 bits, and 1e300 fits a double but is far above the
// largest float.
INSTANTIATE_TEST_SUITE_P(
    Rows, SqliteBadRowTest,
    ::testing::Values(BadRow{"IntHoldingText", "('bad', 0, 'abc')", "int holding text"},
                      BadRow{"IntHoldingReal", "('bad', 0, 1.5)", "int holding a real number"},
                      BadRow{"IntOutOfRange", "('bad', 0, 4294967296)", "int out of 32-bit range"},
                      BadRow{"FloatHoldingText", "('bad', 1, 'x')", "float holding text"},
                      BadRow{"FloatOutOfRange", "('bad', 1, 1e300)", "float out of range"},
                      BadRow{"StringHoldingInteger", "('bad', 2, 5)", "string holding an integer"},
                      BadRow{"StringHoldingBlob", "('bad', 2, x'00ff')", "string holding a blob"},
                      BadRow{"UnknownType", "('bad', 9, 1)", "unknown type code 9"},
                      BadRow{"TypeIsText", "('bad', 'int', 1)", "its type is not a number"},
                      BadRow{"KeyIsBlob", "(x'626164', 0, 1)", "the key is a blob", false}),
    [](const ::testing::TestParamInfo<BadRow>& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, ManyBadRowsAreSummarisedInsteadOfFloodingTheLog) {
    WriteRealSave(path, 1);
    std::string rows;
    // Builds one list of rows, "('bad-0', 0, 'x'),('bad-1', 0, 'x')" and so on, with a comma
    // before each row but the first.
    for (int i = 0; i < 25; ++i)
        rows += std::string(i ? "," : "") + "('bad-" + std::to_string(i) + "', 0, 'x')";
    Exec(path, "INSERT INTO kv(key, type, value) VALUES " + rows);
    Log::Clear();
    auto store = OpenSqliteStore(path);
    EXPECT_EQ(store->GetInt("money"), 1234);
    // The limit includes the summary line, so 25 bad rows may give at most ten other warnings; the
    // summary still has to count all 25.
    EXPECT_LE(Log::Count(LogLevel::Warning), 11u);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "skipped 25 saved keys"));
}

TEST_F(SqliteStoreTest, AnUnopenablePathFallsBackToMemoryAndTouchesNothing) {
    const std::string missingFolder = folder.File("no/such/folder/save.sqlite");
    std::filesystem::create_directory(path);  // a folder where the save should be
    // Two ways for an open to fail without a damaged save: the parent folder does not exist, or
    // the path is itself a folder.
    for (const std::string& target : {missingFolder, path}) {
        SCOPED_TRACE(target);
        Log::Clear();
        auto store = OpenSqliteStore(target);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot use the save file " + target));
        EXPECT_TRUE(store->IsReadOnly());  // the game tells the player nothing is kept
        store->SetInt("money", 3);
        store->Save();
        // The store stays usable after a Save that had nowhere to write: the value is still held
        // in memory.
        EXPECT_EQ(store->GetInt("money"), 3);
    }
    EXPECT_FALSE(FileExists(folder.File("no")));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // Being unable to open something is no proof of damage, so the folder must not be moved aside
    // as a damaged save would be.
    EXPECT_FALSE(FileExists(path + ".damaged-1"));
}

// The read-only open goes through an SQLite URI, where '?', '#' and '%' mean something.
TEST_F(SqliteStoreTest, ReadOnlyOpensReadEverythingFromAnyPathAndWriteNothing) {
    const std::string odd = folder.File("odd ?#%25 & caf\xc3\xa9 folder");
    std::filesystem::create_directory(odd);
    // Pasted into a URI unescaped, the second path would end at its first '?', and the "mode=rw"
    // in the file name could pass for a request to open for writing.
    for (const std::string& target : {path, odd + "/save?mode=rw.sqlite"}) {
        SCOPED_TRACE(target);
        WriteRealSave(target, 2);
        const std::string within = std::filesystem::path(target).parent_path().string();
        // Taken after WriteRealSave has closed its store, so the snapshot shows the folder at
        // rest.
        const auto before = StoreTest::FolderBytes(within);
        SqliteOpenResult opened = SqliteStoreBackend::Open(target, SqliteOpenMode::ReadOnly);
        ASSERT_EQ(opened.status, SqliteOpenStatus::Opened) << opened.reason;
        EXPECT_TRUE(opened.backend->IsReadOnly());
        std::map<std::string, StoreValue> loaded;
        for (StoreRecord& record : opened.backend->LoadAll()) loaded[record.key] = record.value;
        // Two keys plus "money". The size is checked before the lookups because operator[] on a
        // map adds a key that is missing.
        EXPECT_EQ(loaded.size(), 3u);
        EXPECT_EQ(loaded["money"], StoreValue(int32_t{1234}));
        EXPECT_EQ(loaded["key-1"], StoreValue(std::string(200, 'b')));
        const StoreValue value = int32_t{1};
        // The change points at value and the batch points at the change, so both locals have to
        // outlive the call to Apply.
        const StoreChange change{"money", &value};
        EXPECT_FALSE(opened.backend->Apply(StoreBatch{true, {&change, 1}}));
        EXPECT_FALSE(opened.backend->Sync());
        // Closed before the comparison, so that anything written or left behind by closing is
        // caught as well.
        opened.backend.reset();
        EXPECT_EQ(StoreTest::FolderBytes(within), before);
    }
    // Refusing Apply and Sync on a read-only save is expected behaviour, so it must not be logged
    // as a problem.
    EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0u);
}

// Nothing to read is not something to make: a missing file stays missing.
TEST_F(SqliteStoreTest, ReadOnlyNeverCreatesTheFile) {
    const SqliteOpenResult opened = SqliteStoreBackend::Open(path, SqliteOpenMode::ReadOnly);
    EXPECT_EQ(opened.status, SqliteOpenStatus::Unavailable);
    // The whole folder is checked, so an empty database or a stray side file would fail the test
    // too.
    EXPECT_TRUE(StoreTest::FolderBytes(folder.Path()).empty());
}

}  // namespace
}  // namespace Platform
