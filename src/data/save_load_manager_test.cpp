/*
 * Checks the saved key texts and the save-format check against real SQLite files in a temporary
 * folder. The first two tests hold the constants against literal texts, look for duplicates and
 * compare the two prefixes with a sample of plain keys. The last test runs a table of old saves:
 * it writes each with no check, reopens it with CheckSaveFormat, then opens the files once more to
 * see what reached the disk. Each store is closed before its file is opened again, so the values
 * come from the file and not from memory.
 */
#include "data/save_load_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/open_store.h"
#include "platform/store/store_test_files.h"

namespace {

// The saved game's format: each constant against the text stored on players' devices.
TEST(SaveLoadManagerTest, KeysAreTheSavedTexts) {
    // The texts are written out by hand on purpose: comparing a constant with itself would let a
    // changed key pass. A new key is covered by the checks below only once it has a row here.
    const std::vector<std::pair<std::string_view, std::string_view>> keys{
        {SaveLoadManager::STAT_MONEY, "Stat_Money"},
        {SaveLoadManager::STAT_XP, "Stat_XP"},
        {SaveLoadManager::STAT_LEVEL, "Stat_Level"},
        {SaveLoadManager::NEED_PREFIX, "Need_"},
        {SaveLoadManager::TIME_SUSPENDED, "Time_Suspend"},
        {SaveLoadManager::OFFLINE_EARNINGS_WAITING, "Offline_Earnings_Waiting"},
        {SaveLoadManager::UNLOCKEDTASKS, "Unlocked_Tasks"},
        {SaveLoadManager::FURNITURE, "Furniture"},
        {SaveLoadManager::PREV_MINIGAME_PREFIX, "PrevMinigame_"},
        {SaveLoadManager::PREV_MORNING_MINIGAME, "PrevMorningMinigame"},
        {SaveLoadManager::CURRENT_DAY, "Current_Day"},
        {SaveLoadManager::LAST_OFFERED_PROMOTION, "Last_Offered_Promotion"},
        {SaveLoadManager::WORKTASKS_COMPLETED, "WorkTasks_Completed"},
        {SaveLoadManager::CURRENT_DAY_PHASE, "Current_Day_Phase"},
        {SaveLoadManager::GENERATED_TASKS, "Generated_Tasks"},
        {SaveLoadManager::PREV_PHONEREPAIR, "PrevPhoneRepairMode"},
        {SaveLoadManager::WORKTASK_PLAYINFO, "WorkTaskPlayInfo"},
        {SaveLoadManager::TODAYS_NEED, "Todays_Need"},
        {SaveLoadManager::LAST_PHONE_RING, "LastPhoneRing"},
        {SaveLoadManager::MALE_CHARACTER, "MaleCharacter"},
        {SaveLoadManager::CHAR_SKINCOLOR, "CharacterSkinColor"},
        {SaveLoadManager::CHARSELECTDONE, "CharacterSelectComplete"},
        {SaveLoadManager::HAIRCOLOR, "Hair Color"},
        {SaveLoadManager::HAIRSTYLE, "Hairstyle"},
        {SaveLoadManager::HAPTICSENABLED, "HapticsEnabled"},
        {SaveLoadManager::QUEST_PROGRESS, "QuestProgress"},
        {SaveLoadManager::GROUP_ID, "GroupID"},
        {SaveLoadManager::FIRST_INSTALLED_VERSION, "first_installed_version"},
        {SaveLoadManager::AD_DELAY, "int_ad_delay"},
        {SaveLoadManager::SDK_REPORTED_VERSION, "GASDKDetailsEntry"},
        {SaveLoadManager::DEBUG_FORCE_AD_FAILURE, "DEBUG_ForceAdFailure"},
        {SaveLoadManager::SAVE_FORMAT_VERSION, "SaveFormatVersion"},
    };
    // A set drops repeats, so two constants with the same text leave it one entry shorter than the
    // list.
    std::set<std::string_view> distinct;
    for (const auto& [constant, text] : keys) {
        EXPECT_EQ(constant, text);
        distinct.insert(constant);
    }
    // Two parts sharing one key by mistake would overwrite each other's state.
    EXPECT_EQ(distinct.size(), keys.size());
}

// A prefixed key must never equal a plain one, whatever need name follows the prefix.
TEST(SaveLoadManagerTest, PrefixesStartNoOtherKey) {
    // A sample of plain keys, among them the ones that come closest to a prefix:
    // PrevMorningMinigame shares its first five characters with PrevMinigame_ and differs at the
    // sixth, o against i.
    const std::vector<std::string_view> plain{
        SaveLoadManager::STAT_MONEY,
        SaveLoadManager::TIME_SUSPENDED,
        SaveLoadManager::OFFLINE_EARNINGS_WAITING,
        SaveLoadManager::PREV_MORNING_MINIGAME,
        SaveLoadManager::PREV_PHONEREPAIR,
        SaveLoadManager::HAIRCOLOR,
        SaveLoadManager::CURRENT_DAY_PHASE,
    };
    for (std::string_view prefix : {SaveLoadManager::NEED_PREFIX, SaveLoadManager::PREV_MINIGAME_PREFIX}) {
        // For a key shorter than the prefix, substr gives the whole key, which then differs by
        // length: "Hair Color" has 10 characters and PrevMinigame_ has 13.
        for (std::string_view key : plain) EXPECT_NE(key.substr(0, prefix.size()), prefix) << key;
    }
    // The name is appended as it is, with no separator beyond the underscore that ends the prefix.
    EXPECT_EQ(SaveLoadManager::NeedKey("focus"), "Need_focus");
    EXPECT_EQ(SaveLoadManager::PrevMinigameKey("focus"), "PrevMinigame_focus");
}

using SaveFormatTest = Platform::StoreTest::FolderFixture<>;

// A save on disk as an earlier (or later) game left it, opened the way the game opens its save.
TEST_F(SaveFormatTest, ASaveOfANewerFormatIsSetAsideAndTheGameStartsFresh) {
    using Version = std::function<void(Platform::KeyValueStore&)>;
    // One row per save: version writes the format entry into the old save, and refusal is the part
    // of the error line that comes before the new path of the moved file. The text row stores the
    // digit 1 as a string, so the number is right and only its type makes the check refuse it.
    const struct {
        const char* name;
        Version version;
        const char* refusal;  // nullptr: the save is kept
    } cases[] = {
        {"from before versions", [](Platform::KeyValueStore&) {}, nullptr},
        {"version 1", [](Platform::KeyValueStore& s) { s.SetInt(SaveLoadManager::SAVE_FORMAT_VERSION, 1); },
         nullptr},
        {"version 2", [](Platform::KeyValueStore& s) { s.SetInt(SaveLoadManager::SAVE_FORMAT_VERSION, 2); },
         "(saved by a newer game: format version 2, this game knows up to 1); moved it to "},
        {"version as text",
         [](Platform::KeyValueStore& s) { s.SetString(SaveLoadManager::SAVE_FORMAT_VERSION, "1"); },
         "(SaveFormatVersion is no format version this game knows); moved it to "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared between the rows, so an error left by an earlier row would spoil the
        // count of zero below.
        Platform::Log::Clear();
        const bool kept = c.refusal == nullptr;
        const std::string path = folder.File(std::string(c.name) + ".sqlite");
        {
            // Opened without the check, so that a version the check would refuse can be written at
            // all.
            auto before = Platform::OpenSqliteStore(path);
            // The money marks the old save: reading 500 later means this save is open, and reading
            // the default -1 means a fresh one is.
            before->SetInt(SaveLoadManager::STAT_MONEY, 500);
            c.version(*before);
            before->Save();
        }
        {
            auto store = Platform::OpenSqliteStore(path, SaveLoadManager::CheckSaveFormat);
            EXPECT_EQ(store->GetInt(SaveLoadManager::STAT_MONEY, -1), kept ? 500 : -1);
            // Holds for every row by different ways: the check adds the version to a save without
            // one, leaves a stored 1 alone, and a refused save is replaced by a new store that
            // gets its own version.
            EXPECT_EQ(store->GetInt(SaveLoadManager::SAVE_FORMAT_VERSION, -1),
                      SaveLoadManager::CURRENT_SAVE_FORMAT_VERSION)
                << "the version is written on the first save";
            // The moved file must exist for a refused save and must not for a kept one, so an
            // accepted save that was also moved would fail here.
            EXPECT_EQ(Platform::StoreTest::FileExists(path + ".damaged-1"), !kept);
            if (kept) {
                EXPECT_EQ(Platform::Log::Count(Platform::LogLevel::Error), 0u);
            } else {
                EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error,
                                                    std::string(c.refusal) + path + ".damaged-1"));
            }
        }
        // What the game wrote is on disk; the save set aside is untouched.
        EXPECT_EQ(Platform::OpenSqliteStore(path)->GetInt(SaveLoadManager::SAVE_FORMAT_VERSION, -1),
                  SaveLoadManager::CURRENT_SAVE_FORMAT_VERSION);
        if (!kept) {
            // Opened without the check again, since with it this file would be refused a second
            // time.
            auto aside = Platform::OpenSqliteStore(path + ".damaged-1");
            EXPECT_EQ(aside->GetInt(SaveLoadManager::STAT_MONEY, -1), 500);
        }
    }
}

}  // namespace
