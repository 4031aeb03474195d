/*
 * Checks the key-value store through its public calls against a memory disk that outlives it. Test
 * and store share that disk, so a test can write through the store and then look straight at the
 * persisted map and its apply and sync counters, or close the store and load a second one from the
 * same disk. One test uses a hand-written read-only backend instead, which counts the write
 * requests it gets. The log is reached through static calls, so the entry counts mean something
 * only because it is cleared before each test.
 */
#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/open_store.h"

namespace Platform {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }

    // Declared before the store because members are initialized in this order and the store is
    // opened on this disk.
    std::shared_ptr<MemoryStoreDisk> disk = std::make_shared<MemoryStoreDisk>();
    std::unique_ptr<KeyValueStore> store = OpenMemoryStore(disk);

    void Reopen() {
        // Closing first matters: plain assignment would build the new store before destroying the
        // old one, so it would load the disk without the changes that the old store commits on
        // closing.
        store.reset();
        store = OpenMemoryStore(disk);
    }
};

// What each getter reads back for a key, with two different defaults so a default can't pass
// for a stored value by chance.
struct Readout {
    bool isInt, isFloat, isString;
    int32_t intValue;
    float floatValue;
    std::string stringValue;
};

// A getter that ignores its default has found a value of its own type. For a key holding the int
// 42, GetInt gives 42 both times, so isInt is true, while GetFloat gives 1.0 and then 2.0, so
// isFloat is false.
Readout Read(const KeyValueStore& store, std::string_view key) {
    Readout r;
    r.isInt = store.GetInt(key, 1) == store.GetInt(key, 2);
    r.isFloat = store.GetFloat(key, 1.0f) == store.GetFloat(key, 2.0f);
    r.isString = store.GetString(key, "a") == store.GetString(key, "b");
    // Read without a default, so a key of another type shows up here as 0, 0.0f or an empty
    // string, which is what ExpectOnly compares with.
    r.intValue = store.GetInt(key);
    r.floatValue = store.GetFloat(key);
    r.stringValue = store.GetString(key);
    return r;
}

TEST_F(KeyValueStoreTest, MissingKeysReadAsTheGivenDefault) {
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", -7), -7);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "none"), "none");
}

struct Write {
    const char* name;
    StoreType type;
    std::function<void(KeyValueStore&, std::string_view)> apply;
};

// ExpectOnly repeats the values 42, 0.75 and "coffee", so both places must change together. None
// of them equals a getter's own default, and 0.75 is exact in binary, so comparing with == is
// sound.
const Write WRITES[] = {
    {"int", StoreType::Int, [](KeyValueStore& s, std::string_view k) { s.SetInt(k, 42); }},
    {"float", StoreType::Float, [](KeyValueStore& s, std::string_view k) { s.SetFloat(k, 0.75f); }},
    {"string", StoreType::String, [](KeyValueStore& s, std::string_view k) { s.SetString(k, "coffee"); }},
};

void ExpectOnly(const KeyValueStore& store, std::string_view key, StoreType type) {
    SCOPED_TRACE(std::string(key));
    const Readout r = Read(store, key);
    EXPECT_TRUE(store.HasKey(key));  // a key read as the wrong type still exists
    EXPECT_EQ(r.isInt, type == StoreType::Int);
    EXPECT_EQ(r.isFloat, type == StoreType::Float);
    EXPECT_EQ(r.isString, type == StoreType::String);
    EXPECT_EQ(r.intValue, type == StoreType::Int ? 42 : 0);
    EXPECT_EQ(r.floatValue, type == StoreType::Float ? 0.75f : 0.0f);
    EXPECT_EQ(r.stringValue, type == StoreType::String ? "coffee" : "");
}

// All three keys are written before the first check, so a write that disturbed a neighbour would
// show. The second round reads values that went through the disk, which proves that the type is
// persisted along with the value.
TEST_F(KeyValueStoreTest, EachTypeReadsOnlyAsItselfBeforeAndAfterReopening) {
    for (const Write& write : WRITES) write.apply(*store, write.name);
    for (const Write& write : WRITES) ExpectOnly(*store, write.name, write.type);
    Reopen();
    for (const Write& write : WRITES) ExpectOnly(*store, write.name, write.type);
}

TEST_F(KeyValueStoreTest, WritingAnotherTypeReplacesTheValue) {
    for (const Write& from : WRITES) {
        // Nine pairs, including each type onto itself, under keys such as "int->float", so no pair
        // can hide the result of another.
        for (const Write& to : WRITES) {
            const std::string key = std::string(from.name) + "->" + to.name;
            from.apply(*store, key);
            store->Commit();  // the first type is persisted, so the replacement must reach the disk too
            to.apply(*store, key);
            ExpectOnly(*store, key, to.type);
        }
    }
    // Each replacement was committed by the next pair's Commit, except the last one, which reaches
    // the disk only through the commit on closing.
    Reopen();
    for (const Write& from : WRITES) {
        for (const Write& to : WRITES) ExpectOnly(*store, std::string(from.name) + "->" + to.name, to.type);
    }
}

TEST_F(KeyValueStoreTest, DeleteKeyRemovesOneKeyAndDeleteAllEverything) {
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->SetFloat("c", 3.0f);
    store->Commit();

    store->DeleteKey("b");
    store->DeleteKey("never-written");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetString("b", "gone"), "gone");
    EXPECT_TRUE(store->HasKey("a"));
    // There is no Commit after the deletion, so closing must carry it to the disk; otherwise "b"
    // would come back from the earlier commit.
    Reopen();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetFloat("c"), 3.0f);

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    store->SetInt("after", 5);  // written after the wipe in the same frame: must survive it
    Reopen();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 5);
    // Looks at the disk itself: the wipe has to remove the old rows there, and only "after" may
    // remain.
    EXPECT_EQ(disk->values.size(), 1u);
}

// Three orders within one frame: "a" ends as 2, "b" must turn into a deletion on the disk although
// it was rewritten first, and "c" must leave no trace. Only the final state of a key may reach the
// backend.
TEST_F(KeyValueStoreTest, DeletingAndRewritingInOneFrameKeepsTheLastWord) {
    store->SetInt("a", 1);
    store->SetInt("b", 1);
    store->Commit();

    store->DeleteKey("a");
    store->SetInt("a", 2);  // deleted, then written again
    store->SetString("b", "x");
    store->DeleteKey("b");  // written, then deleted
    store->SetInt("c", 3);
    store->DeleteKey("c");  // never persisted at all
    store->Commit();

    ASSERT_EQ(disk->values.size(), 1u);
    EXPECT_EQ(std::get<int32_t>(disk->values.at("a")), 2);
    Reopen();
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
}

TEST_F(KeyValueStoreTest, WritesReachTheBackendOnlyAtCommitAndAllInOneBatch) {
    store->SetInt("money", 100);
    store->SetFloat("focus", 0.5f);
    store->SetString("name", "Ada");
    EXPECT_EQ(store->GetInt("money"), 100);  // visible at once
    EXPECT_TRUE(disk->values.empty());
    // The memory backend raises this count for each successful Apply, even one with an empty
    // batch, so an unchanged count proves that the store did not call it.
    EXPECT_EQ(disk->applyCount, 0);

    store->Commit();
    EXPECT_EQ(disk->applyCount, 1);
    EXPECT_EQ(disk->values.size(), 3u);

    store->Commit();  // a frame with nothing changed
    store->Commit();
    EXPECT_EQ(disk->applyCount, 1);

    // Two writes to one key within a frame: one more batch, and the disk sees just the last value,
    // 80.
    store->SetInt("money", 90);
    store->SetInt("money", 80);
    store->Commit();
    EXPECT_EQ(disk->applyCount, 2);
    EXPECT_EQ(std::get<int32_t>(disk->values.at("money")), 80);
    EXPECT_EQ(disk->syncCount, 0);  // a commit is not a sync
}

TEST_F(KeyValueStoreTest, SaveCommitsThenSyncsAndClosingCommits) {
    store->SetInt("money", 100);
    store->Save();
    EXPECT_EQ(disk->applyCount, 1);
    EXPECT_EQ(disk->syncCount, 1);
    EXPECT_EQ(std::get<int32_t>(disk->values.at("money")), 100);

    // Neither Commit nor Save follows this write, so the 50 can only get to the disk through the
    // destructor.
    store->SetInt("money", 50);
    store.reset();
    EXPECT_EQ(std::get<int32_t>(disk->values.at("money")), 50);
}

// While writes fail, the store must hold on to the pending wipe as well as the changed keys. The
// disk starts with two keys; once writes work again, the retried batch clears both and adds
// "fresh", leaving one. Had the wipe been forgotten after the first failure, the old keys would
// still be there.
TEST_F(KeyValueStoreTest, AFailedCommitKeepsTheChangesAndRetriesQuietly) {
    store->SetInt("kept", 1);
    store->SetInt("doomed", 1);
    store->Commit();

    disk->failWrites = true;
    store->SetInt("kept", 2);
    store->DeleteKey("doomed");
    store->DeleteAll();
    store->SetString("fresh", "yes");
    store->Commit();
    store->Commit();
    store->Commit();
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);  // once, not every frame
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Store"));
    EXPECT_EQ(store->GetString("fresh"), "yes");
    EXPECT_FALSE(store->HasKey("kept"));
    EXPECT_EQ(disk->values.size(), 2u);  // the disk still holds the old state

    disk->failWrites = false;
    store->Commit();
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "saving works again"));
    ASSERT_EQ(disk->values.size(), 1u);
    EXPECT_EQ(std::get<std::string>(disk->values.at("fresh")), "yes");
}

// A save that can be read but not written, counting whatever the store asks of it.
class ReadOnlyBackend final : public StoreBackend {
public:
    // The counter belongs to the test, because the store owns this backend and destroys it, and
    // the count is read after that.
    explicit ReadOnlyBackend(int& asked) : asked_(asked) {}
    std::vector<StoreRecord> LoadAll() override {
        return {StoreRecord{"money", int32_t{7}}, StoreRecord{"name", std::string("Ada")}};
    }
    // Reports success on purpose: a store that called it would log no failure, so the counter is
    // what gives it away. LoadAll does not count, since reading is allowed.
    bool Apply(const StoreBatch&) override {
        ++asked_;
        return true;
    }
    bool Sync() override {
        ++asked_;
        return true;
    }
    bool IsReadOnly() const override { return true; }

private:
    int& asked_;
};

TEST_F(KeyValueStoreTest, AReadOnlyStoreKeepsEveryChangeInMemoryAndNeverWrites) {
    int asked = 0;
    auto readOnly = std::make_unique<KeyValueStore>(std::make_unique<ReadOnlyBackend>(asked));
    EXPECT_TRUE(readOnly->IsReadOnly());
    EXPECT_FALSE(store->IsReadOnly());
    EXPECT_EQ(readOnly->GetInt("money"), 7);
    EXPECT_EQ(readOnly->GetString("name"), "Ada");

    readOnly->SetInt("money", 8);
    readOnly->DeleteKey("name");
    readOnly->SetFloat("focus", 0.5f);
    readOnly->Commit();
    readOnly->Save();
    EXPECT_EQ(readOnly->GetInt("money"), 8);
    EXPECT_FALSE(readOnly->HasKey("name"));
    EXPECT_EQ(readOnly->GetFloat("focus"), 0.5f);

    readOnly->DeleteAll();
    readOnly->SetString("name", "Grace");
    readOnly->Commit();
    // Leaves a change pending, so that the destructor too has a reason to write.
    readOnly->SetString("name", "Grace Again");  // left for closing
    EXPECT_FALSE(readOnly->HasKey("money"));
    EXPECT_EQ(readOnly->GetString("name"), "Grace Again");
    // The count is checked only after closing, so it covers the final commit along with Commit and
    // Save.
    readOnly.reset();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0u);  // the opener says it, once
}

TEST_F(KeyValueStoreTest, KeysAreExactBytes) {
    // The length is given because the constructor without one stops at the first zero byte and
    // would make this key plain "a".
    const std::string withNul("a\0b", 3);
    store->SetInt("", 1);
    store->SetInt(withNul, 2);
    store->SetInt("a", 3);
    store->SetInt("A", 4);
    Reopen();
    EXPECT_EQ(store->GetInt(""), 1);
    EXPECT_EQ(store->GetInt(withNul), 2);
    EXPECT_EQ(store->GetInt("a"), 3);
    EXPECT_EQ(store->GetInt("A"), 4);
    // Two bytes, "a" and a zero: a prefix of one stored key and longer than another, so it matches
    // neither unless lengths are ignored somewhere.
    EXPECT_FALSE(store->HasKey(std::string_view("a\0", 2)));
}

}  // namespace
}  // namespace Platform
