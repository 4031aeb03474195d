// Random sequences of writes, deletes, commits and reopenings, checked against a plain map, on
// every backend: what the game reads must always be the last thing it wrote, before and after a
// restart. On a read-only save a restart finds the save as it was before the session.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "platform/log/log.h"
#include "platform/store/open_store.h"
#include "platform/store/store_test_files.h"

namespace Platform {
namespace {

// One parameter set of the suite. The name does two jobs: it becomes the test's suffix, and Open
// compares it with "Sqlite" to choose the store, so that entry under another name would run on the
// memory store.
struct Backend {
    const char* name;
    int steps;
    bool readOnly = false;  // a save that may not be written, opened on what it held at the start
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the struct's raw bytes.
void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

class StoreModelTest : public StoreTest::FolderFixture<::testing::TestWithParam<Backend>> {
protected:

    // Tests readOnly before the name, so the ReadOnlySqlite entry gets its own way of opening.
    // Each call is counted because the end of the test expects one warning per read-only opening.
    std::unique_ptr<KeyValueStore> Open() {
        ++opens;
        if (GetParam().readOnly) return OpenSqliteStore(path, {}, [](const std::string&) { return false; });
        if (std::string(GetParam().name) == "Sqlite") return OpenSqliteStore(path);
        return OpenMemoryStore(disk);
    }

    const std::string path = folder.File("save.sqlite");
    int opens = 0;

    // Held by the fixture rather than by a store, so what a memory store committed is still there
    // for the next one.
    std::shared_ptr<MemoryStoreDisk> disk = std::make_shared<MemoryStoreDisk>();
};

// The explicit length 3 keeps the zero byte inside the key; built from the bare literal, the
// string would end at "a". With only twelve keys, random steps often overwrite and delete one
// another's values.
const std::string KEYS[] = {
    "money", "level", "name", "focus", "", std::string("a\0b", 3), "k6", "k7", "k8", "k9", "unicode-\xc3\xa9",
    "k11"};

void ExpectMatches(const KeyValueStore& store, const std::map<std::string, StoreValue>& model,
                   const std::string& key) {
    SCOPED_TRACE("key '" + key + "'");
    auto found = model.find(key);
    ASSERT_EQ(store.HasKey(key), found != model.end());
    const StoreValue* value = found == model.end() ? nullptr : &found->second;
    const int32_t* number = value ? std::get_if<int32_t>(value) : nullptr;
    const float* real = value ? std::get_if<float>(value) : nullptr;
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    EXPECT_EQ(store.GetInt(key, -99), number ? *number : -99);
    EXPECT_EQ(store.GetFloat(key, -99.0f), real ? *real : -99.0f);
    EXPECT_EQ(store.GetString(key, "<none>"), text ? *text : "<none>");
}

TEST_P(StoreModelTest, ReadsAlwaysMatchTheLastWriteAcrossCommitsAndRestarts) {
    // A fixed seed repeats the same sequence on each run of a build, so the step number in a
    // failure can be reproduced.
    std::mt19937 random(20240601);
    std::map<std::string, StoreValue> model;
    // The first six keys get the ints 0 to 5. The writable store is closed at the end of this
    // block, before the file's bytes are taken and the read-only store opens.
    if (GetParam().readOnly) {
        auto writable = OpenSqliteStore(path);
        for (int i = 0; i < 6; ++i) {
            writable->SetInt(KEYS[i], i);
            model[KEYS[i]] = int32_t{i};
        }
    }
    const std::map<std::string, StoreValue> saved = model;
    const std::string savedBytes = StoreTest::ReadBytes(path);
    auto store = Open();
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    for (int step = 0; step < GetParam().steps; ++step) {
        const std::string& key = KEYS[pick(std::size(KEYS))];
        // The bounds are cumulative percentages: 25 int, 15 float, 20 string, 15 delete, 1 delete
        // all, 19 commit, 3 save, 2 restart.
        const int op = pick(100);
        if (op < 25) {
            const auto value = static_cast<int32_t>(random());
            store->SetInt(key, value);
            model[key] = value;
        } else if (op < 40) {
            // Multiples of 1/64 from -500 to 1062.484375 are exact in a float, so the comparison
            // can be exact too.
            const float value = static_cast<float>(pick(100000)) / 64.0f - 500.0f;
            store->SetFloat(key, value);
            model[key] = value;
        } else if (op < 60) {
            // Lengths run from 0 to 299, so empty text is written as well.
            const std::string value(static_cast<size_t>(pick(300)), static_cast<char>('a' + pick(26)));
            store->SetString(key, value);
            model[key] = value;
        } else if (op < 75) {
            store->DeleteKey(key);
            model.erase(key);
        } else if (op < 76) {
            store->DeleteAll();
            model.clear();
        } else if (op < 95) {
            store->Commit();
        } else if (op < 98) {
            store->Save();
        } else {
            store.reset();  // a restart: closing commits what the last frame left
            store = Open();
            if (GetParam().readOnly) model = saved;
            for (const std::string& k : KEYS) ExpectMatches(*store, model, k);
        }
        ExpectMatches(*store, model, key);
        if (HasFailure()) FAIL() << "at step " << step;
    }
    // One more restart, so writes of the last steps that were still uncommitted are checked after
    // a reopening too.
    store.reset();
    store = Open();
    if (GetParam().readOnly) model = saved;
    for (const std::string& k : KEYS) ExpectMatches(*store, model, k);
    EXPECT_EQ(store->IsReadOnly(), GetParam().readOnly);
    // A read-only save says so once per opening, and nothing else.
    EXPECT_EQ(Log::Count(LogLevel::Warning), GetParam().readOnly ? static_cast<size_t>(opens) : 0u);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    if (GetParam().readOnly) EXPECT_EQ(StoreTest::ReadBytes(path), savedBytes);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreModelTest,
                         ::testing::Values(Backend{"Memory", 20000}, Backend{"Sqlite", 4000},
                                           Backend{"ReadOnlySqlite", 20000, true}),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Platform
