/*
 * Runs the opening of SQLite saves against real files in a temporary folder, with permission bits
 * set to make the file, its folder or both refuse writing. Root ignores those bits, so the opening
 * runs as an unprivileged user, and a test is skipped when that switch is not possible. The main
 * pattern is to snapshot the folder's bytes, restrict the modes, open and play, then compare the
 * bytes again: a save that cannot be written must stay exactly as it was. The log tells which path
 * the opening took, since the caller gets a usable store either way.
 */
#include "platform/store/open_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/store_test_files.h"

namespace Platform {
namespace {

using StoreTest::FileExists;
using StoreTest::FolderBytes;
using StoreTest::RunAsUnprivilegedUser;
using StoreTest::ScopedMode;
using StoreTest::WriteBytes;
using Perms = std::filesystem::perms;

// These modes grant the same rights to owner, group and others, so the result does not depend on
// which of them the unprivileged user counts as.
constexpr Perms READ_ONLY_FILE = Perms::owner_read | Perms::group_read | Perms::others_read;
constexpr Perms WRITABLE_FILE =
    READ_ONLY_FILE | Perms::owner_write | Perms::group_write | Perms::others_write;
// A folder needs the execute bits for its entries to be reached at all; without them even reading
// the save would fail, and the tests would check something else.
constexpr Perms READ_ONLY_FOLDER =
    READ_ONLY_FILE | Perms::owner_exec | Perms::group_exec | Perms::others_exec;
constexpr Perms WRITABLE_FOLDER = Perms::all;

// A save the way the game leaves it: written by the store and closed, one file.
void WriteSave(const std::string& path) {
    auto store = OpenSqliteStore(path);
    // The fill letter follows the index, so "key-2" holds 200 times 'c', which the read-only test
    // looks for later.
    for (int i = 0; i < 3; ++i) store->SetString("key-" + std::to_string(i), std::string(200, 'a' + i));
    store->SetInt("money", 1234);
}

// A later commit that is still only in the log, as after the game was killed: the main file alone
// still says 1234.
void CommitIntoTheLogOnly(const std::string& path, int money) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Normally the last connection to close folds the log into the main file and deletes it.
    // Turning that off leaves the new amount in the log beside a main file with the old one.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const std::string sql = "UPDATE kv SET value = " + std::to_string(money) + " WHERE key = 'money'";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Also guards the assumption that the save is in write-ahead mode; without a log here, the
    // cases built on this helper would prove nothing.
    ASSERT_TRUE(FileExists(path + "-wal"));
}

class OpenStoreTest : public StoreTest::FolderFixture<> {
protected:
    const std::string path = folder.File("save.sqlite");
};

// --- Which part of a save refuses writing --------------------------------------------------------

struct WritableCase {
    const char* name;
    // Refusal is decided by name and not by real permission bits, so these cases give the same
    // result for any user, root included.
    std::set<std::string> refused;  // names in the temp folder; "." is the folder itself
    std::string file = "save.sqlite";
    const char* expected = "";  // a name in the temp folder, or "." for "its folder"
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// in its messages.
void PrintTo(const WritableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnwritablePartTest : public StoreTest::FolderFixture<::testing::TestWithParam<WritableCase>> {};

// The main file and its log exist, but no index or rollback journal, so both the parts found and
// the parts skipped are exercised. The answer must follow the order file, side files, folder.
TEST_P(UnwritablePartTest, NamesTheFirstPartThatRefuses) {
    const WritableCase& c = GetParam();
    WriteBytes(folder.File("save.sqlite"), "main");
    WriteBytes(folder.File("save.sqlite-wal"), "log");
    std::vector<std::string> asked;
    auto canWrite = [&](const std::string& p) {
        asked.push_back(p);
        // Turns the full path back into the short names used in the case table, with "." standing
        // for the folder.
        const std::string name = p == folder.Path() ? "." : std::filesystem::path(p).filename().string();
        return c.refused.count(name) == 0;
    };
    const std::string expected = std::string(c.expected).empty()  ? ""
                                 : std::string(c.expected) == "." ? "its folder " + folder.Path()
                                                                  : folder.File(c.expected);
    EXPECT_EQ(UnwritablePartOfSave(folder.File(c.file), canWrite), expected);
    // Only what exists is asked about, so a missing log or index never counts against the save.
    for (const std::string& p : asked) EXPECT_TRUE(p == folder.Path() || FileExists(p)) << p;
}

// "FileBeforeFolder" refuses two parts and expects the file, which pins the order.
// "NoFileYetInAWritableFolder" refuses new.sqlite, but that file does not exist, so it is never
// asked about and the result is empty.
INSTANTIATE_TEST_SUITE_P(
    Parts, UnwritablePartTest,
    ::testing::Values(WritableCase{"AllWritable", {}},
                      WritableCase{"TheFile", {"save.sqlite"}, "save.sqlite", "save.sqlite"},
                      WritableCase{"ItsLog", {"save.sqlite-wal"}, "save.sqlite", "save.sqlite-wal"},
                      WritableCase{"TheFolder", {"."}, "save.sqlite", "."},
                      WritableCase{"FileBeforeFolder", {".", "save.sqlite"}, "save.sqlite", "save.sqlite"},
                      WritableCase{"NoFileYetInAWritableFolder", {"new.sqlite"}, "new.sqlite"},
                      WritableCase{"NoFileYetInAReadOnlyFolder", {"."}, "new.sqlite", "."}),
    [](const ::testing::TestParamInfo<WritableCase>& info) { return std::string(info.param.name); });

// A name without a folder has an empty parent path, which must be asked about as ".". No such file
// or side file exists there, so the folder is the only question.
TEST_F(OpenStoreTest, ABareFileNameIsInTheWorkingFolder) {
    std::vector<std::string> asked;
    UnwritablePartOfSave("no-such-save.sqlite", [&](const std::string& p) {
        asked.push_back(p);
        return true;
    });
    EXPECT_EQ(asked, std::vector<std::string>{"."});
}

TEST_F(OpenStoreTest, CanWritePathFollowsThePermissionBits) {
    WriteBytes(path, "x");
    const std::string folderPath = folder.File("sub");
    // Has to happen before the parent is made read-only, since creating an entry needs write
    // permission on the folder.
    std::filesystem::create_directory(folderPath);
    ScopedMode openFolder(folder.Path(), READ_ONLY_FOLDER);
    ScopedMode readOnlyFile(path, READ_ONLY_FILE);
    ScopedMode writableFolder(folderPath, WRITABLE_FOLDER);
    std::map<std::string, bool> answers;
    // Asked as an unprivileged user because root would be told yes for the read-only file and
    // folder as well.
    const bool ran = RunAsUnprivilegedUser([&] {
        for (const std::string& p : {path, folder.Path(), folderPath, folder.File("missing")})
            answers[p] = CanWritePath(p);
    });
    if (!ran) GTEST_SKIP() << "running as root without the right to switch to another user";
    EXPECT_FALSE(answers[path]);
    EXPECT_FALSE(answers[folder.Path()]);
    EXPECT_TRUE(answers[folderPath]);
    // A missing file counts as not writable here, which is why UnwritablePartOfSave checks that a
    // path exists before asking about it.
    EXPECT_FALSE(answers[folder.File("missing")]);
}

// --- A sound save that cannot be written ---------------------------------------------------------

struct ReadOnlyCase {
    const char* name;
    // Applied to each file in the folder, so the log and its index get the same mode as the main
    // file.
    Perms fileMode;
    Perms folderMode;
    bool logNotYetFolded;  // the last commit is in the log beside the file, with its index
    const char* why;       // what the warning names as unwritable, "<file>" or "<folder>"
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadOnlySaveTest : public StoreTest::FolderFixture<::testing::TestWithParam<ReadOnlyCase>> {
protected:
    const std::string path = folder.File("save.sqlite");
};

// Opens a sound save that may not be written, changes it in memory in every way the store offers,
// and then shows that the folder has not changed by a byte and that a normal opening finds the old
// values.
TEST_P(ReadOnlySaveTest, IsPlayedOnWithEveryValueAndNotOneByteWritten) {
    const ReadOnlyCase& c = GetParam();
    WriteSave(path);
    // The two amounts tell where the value came from: 1234 is in the main file, 4321 only in the
    // log. Reading 1234 in the log case would mean that the last commit was silently lost.
    const int money = c.logNotYetFolded ? 4321 : 1234;
    if (c.logNotYetFolded) CommitIntoTheLogOnly(path, money);
    const auto before = FolderBytes(folder.Path());
    // Three files are the save, its log and the log's index; a cleanly closed save is a single
    // file.
    ASSERT_EQ(before.size(), c.logNotYetFolded ? 3u : 1u);
    Log::Clear();
    {
        std::vector<std::unique_ptr<ScopedMode>> modes;
        for (const auto& [name, bytes] : before)
            modes.push_back(std::make_unique<ScopedMode>(folder.File(name), c.fileMode));
        modes.push_back(std::make_unique<ScopedMode>(folder.Path(), c.folderMode));

        // Declared after the modes, so on an early exit the store is closed while the restrictions
        // are still in place.
        std::unique_ptr<KeyValueStore> store;
        if (!RunAsUnprivilegedUser([&] { store = OpenSqliteStore(path); }))
            GTEST_SKIP() << "running as root without the right to switch to another user";
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->IsReadOnly());
        EXPECT_EQ(store->GetInt("money"), money);
        EXPECT_EQ(store->GetString("key-2"), std::string(200, 'c'));
        const std::string why = std::string(c.why) == "<file>" ? "cannot write " + path
                                                               : "cannot write its folder " + folder.Path();
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "the saved game at " + path + " is read-only (" + why +
                                                         "): playing on it, but progress will not be kept"));
        // Exactly one warning and no error: the save was neither treated as damaged nor given up
        // for an empty store.
        EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
        EXPECT_EQ(Log::Count(LogLevel::Error), 0u);

        // From here on this test may be root again: a store that tried to write would succeed, and
        // the bytes below would show it.
        store->SetInt("money", 1);
        store->DeleteKey("key-0");
        store->SetString("new", "kept in memory");
        store->Commit();
        EXPECT_EQ(store->GetInt("money"), 1);
        EXPECT_FALSE(store->HasKey("key-0"));
        store->Save();
        EXPECT_EQ(store->GetString("new"), "kept in memory");
        // The wipe gets its own round, because it travels in a batch as a flag and not as a
        // changed key.
        store->DeleteAll();
        store->SetInt("after", 2);
        store->Save();
        EXPECT_FALSE(store->HasKey("money"));
        EXPECT_EQ(store->GetInt("after"), 2);
        store.reset();
        // Still only the warning from opening: the commits, the saves and the closing must not
        // complain about writes that were never meant to happen.
        EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(FolderBytes(folder.Path()), before);  // no new file, nothing moved aside, nothing changed

    // Writable again, the save is what it was: the session's play was not kept.
    Log::Clear();
    // Opened as the test's own user with the restrictions gone, so this store may write and must
    // log nothing.
    auto store = OpenSqliteStore(path);
    EXPECT_FALSE(store->IsReadOnly());
    EXPECT_EQ(store->GetInt("money"), money);
    EXPECT_TRUE(store->HasKey("key-0"));
    EXPECT_FALSE(store->HasKey("new"));
    EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0u);
}

// With both file and folder read-only, the file is named, because it is checked first. In the log
// case the log is unwritable too, yet the main file still comes before it.
INSTANTIATE_TEST_SUITE_P(
    Saves, ReadOnlySaveTest,
    ::testing::Values(
        ReadOnlyCase{"ReadOnlyFile", READ_ONLY_FILE, WRITABLE_FOLDER, false, "<file>"},
        ReadOnlyCase{"ReadOnlyFolder", WRITABLE_FILE, READ_ONLY_FOLDER, false, "<folder>"},
        ReadOnlyCase{"ReadOnlyFileAndFolder", READ_ONLY_FILE, READ_ONLY_FOLDER, false, "<file>"},
        ReadOnlyCase{"LastCommitStillInTheLog", READ_ONLY_FILE, READ_ONLY_FOLDER, true, "<file>"}),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

// The permissions are only the first guess: where SQLite itself finds it cannot write, the save is
// still played on read-only.
TEST_F(OpenStoreTest, ASaveSqliteCannotWriteIsReadOnlyWhateverThePermissionsSeemed) {
    WriteSave(path);
    const auto before = FolderBytes(folder.Path());
    std::unique_ptr<KeyValueStore> store;
    {
        ScopedMode file(path, READ_ONLY_FILE);
        ScopedMode within(folder.Path(), READ_ONLY_FOLDER);
        Log::Clear();
        // Makes the permission check find nothing, so the opening tries read-write first, SQLite
        // refuses, and the fallback opens the file read-only. The warning then carries SQLite's
        // reason instead of "cannot write" and a path.
        auto seemsWritable = [](const std::string&) { return true; };
        if (!RunAsUnprivilegedUser([&] { store = OpenSqliteStore(path, {}, seemsWritable); }))
            GTEST_SKIP() << "running as root without the right to switch to another user";
    }
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_EQ(store->GetInt("money"), 1234);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "is read-only (the file is read-only): playing on it"));
    // The modes went out of scope before this write, so the permission bits no longer protect the
    // file; only the store's own read-only state keeps the bytes the same.
    store->SetInt("money", 1);
    store.reset();
    EXPECT_EQ(FolderBytes(folder.Path()), before);
}

// --- What a read-only folder cannot give: the game plays on unkept and leaves every byte alone ----

struct UnreadableCase {
    const char* name;
    // Called only when it holds a function, so the nullptr in the table leaves the folder empty.
    std::function<void(const std::string& path)> make;  // nothing for no save yet
    const char* reason;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnusableInAReadOnlyFolderTest
    : public StoreTest::FolderFixture<::testing::TestWithParam<UnreadableCase>> {
protected:
    const std::string path = folder.File("save.sqlite");
};

// Here not even reading works, or there is nothing to read, so the store starts empty and the log
// has an error instead of a warning. The folder must still be left alone, including no attempt at
// a fresh save beside the old one.
TEST_P(UnusableInAReadOnlyFolderTest, PlaysOnUnkeptWithoutMovingOrCreatingAnything) {
    if (GetParam().make) GetParam().make(path);
    const auto before = FolderBytes(folder.Path());
    Log::Clear();
    {
        std::vector<std::unique_ptr<ScopedMode>> modes;
        // With no save yet this loop has nothing to do, and only the folder's mode is restricted.
        for (const auto& [name, bytes] : before)
            modes.push_back(std::make_unique<ScopedMode>(folder.File(name), READ_ONLY_FILE));
        modes.push_back(std::make_unique<ScopedMode>(folder.Path(), READ_ONLY_FOLDER));
        std::unique_ptr<KeyValueStore> store;
        if (!RunAsUnprivilegedUser([&] { store = OpenSqliteStore(path); }))
            GTEST_SKIP() << "running as root without the right to switch to another user";
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->IsReadOnly());
        EXPECT_FALSE(store->HasKey("money"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot use the save file " + path));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, GetParam().reason));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "progress of this session will be lost"));
        store->SetInt("money", 5);
        store->Save();
        // Saving cannot keep the value, but it must not drop it from memory either.
        EXPECT_EQ(store->GetInt("money"), 5);
    }
    EXPECT_EQ(FolderBytes(folder.Path()), before);
}

// Each case fails at a different point. Without a save, the read-only opening finds no file and
// the folder is added to the reason. Without its index the log cannot be read. The file that is no
// save counts as damaged, but renaming it needs write permission on the folder.
INSTANTIATE_TEST_SUITE_P(
    Saves, UnusableInAReadOnlyFolderTest,
    ::testing::Values(UnreadableCase{"NoSaveYet", nullptr, "cannot write its folder"},
                      // SQLite reads a log only with its index, which it may not make here.
                      UnreadableCase{"LogWithoutItsIndex",
                                     [](const std::string& p) {
                                         WriteSave(p);
                                         CommitIntoTheLogOnly(p, 4321);
                                         // The main file alone would still open with 1234, so the
                                         // save must be refused here and not shown with an
                                         // outdated amount.
                                         std::filesystem::remove(p + "-shm");
                                     },
                                     "unable to open"},
                      UnreadableCase{"NotASave", [](const std::string& p) { WriteBytes(p, "not a save"); },
                                     "could not move it aside"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// A damaged save is moved aside whatever its own permission bits, where the folder allows it.
TEST_F(OpenStoreTest, ADamagedReadOnlyFileInAWritableFolderIsMovedAsideNotKeptOn) {
    // The read-only bit first leads to a read-only opening, which finds the file damaged. Renaming
    // needs write permission on the folder and not on the file, so the move succeeds; after it no
    // file is left to refuse writing, and the second opening is read-write.
    WriteBytes(path, "not a save either");
    std::unique_ptr<KeyValueStore> store;
    {
        ScopedMode file(path, READ_ONLY_FILE);
        ScopedMode openFolder(folder.Path(), WRITABLE_FOLDER);
        if (!RunAsUnprivilegedUser([&] { store = OpenSqliteStore(path); }))
            GTEST_SKIP() << "running as root without the right to switch to another user";
    }
    EXPECT_FALSE(store->IsReadOnly());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "moved it to " + path + ".damaged-1"));
    // The old content is still there under the new name, byte for byte.
    EXPECT_EQ(StoreTest::ReadBytes(path + ".damaged-1"), "not a save either");
    store->SetInt("money", 9);
    store.reset();
    // A second opening proves that the fresh save really persists, and that it is accepted as
    // sound the next time.
    EXPECT_EQ(OpenSqliteStore(path)->GetInt("money"), 9);
}

}  // namespace
}  // namespace Platform
