// Random sequences of writes, deletes, commits and reopenings, checked against a plain map, on
// every backend: what the game reads must always be the last thing it wrote, before and after a
// restart.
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

struct Backend {
    const char* name;
    int steps;
};

void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

class StoreModelTest : public StoreTest::FolderFixture<::testing::TestWithParam<Backend>> {
protected:

    std::unique_ptr<KeyValueStore> Open() {
        if (std::string(GetParam().name) == "Sqlite") return OpenSqliteStore(folder.File("save.sqlite"));
        return OpenMemoryStore(disk);
    }

    std::shared_ptr<MemoryStoreDisk> disk = std::make_shared<MemoryStoreDisk>();
};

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
    std::mt19937 random(20240601);
    std::map<std::string, StoreValue> model;
    auto store = Open();
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    for (int step = 0; step < GetParam().steps; ++step) {
        const std::string& key = KEYS[pick(std::size(KEYS))];
        const int op = pick(100);
        if (op < 25) {
            const auto value = static_cast<int32_t>(random());
            store->SetInt(key, value);
            model[key] = value;
        } else if (op < 40) {
            const float value = static_cast<float>(pick(100000)) / 64.0f - 500.0f;
            store->SetFloat(key, value);
            model[key] = value;
        } else if (op < 60) {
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
            for (const std::string& k : KEYS) ExpectMatches(*store, model, k);
        }
        ExpectMatches(*store, model, key);
        if (HasFailure()) FAIL() << "at step " << step;
    }
    store.reset();
    store = Open();
    for (const std::string& k : KEYS) ExpectMatches(*store, model, k);
    EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreModelTest,
                         ::testing::Values(Backend{"Memory", 20000}, Backend{"Sqlite", 4000}),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Platform
