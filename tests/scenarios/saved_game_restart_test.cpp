// The saved game on the real SQLite store: what the game writes is exactly the saved form (key
// names, member order, no whitespace, enumerations as integers), and a real restart reads it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/scenes.h"
#include "progression/ab_manager.h"
#include "data/economy_data.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "needs/needs_manager.h"
#include "platform/app/application.h"
#include "platform/app/headless_app.h"
#include "support/character_created.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/open_store.h"
#include "platform/store/store_test_files.h"
#include "platform/text/culture.h"

using namespace Platform;
using namespace Velmora;

namespace {
// The tests play a headless game on a save in a temporary folder, let the app go, and open the
// same file again. The first compares the file with text built from the live stats, then launches
// once more to see the same values in the game. The second takes the money and the folder's bytes
// between its two sessions and expects both unchanged at the end. Player state is reached through
// PlayerStats::Instance, looked up after the scene has loaded.
constexpr const char* IDLE_GROUP = "TESTE_CONTROL";

// Takes over the store and hands it to the app. Loading the scene is left to the caller, which
// lets a test write its group first.
std::unique_ptr<HeadlessApp> Launch(std::unique_ptr<KeyValueStore> store) {
    HeadlessSettings settings;
    settings.store = std::move(store);
    auto app = std::make_unique<HeadlessApp>(std::move(settings));
    Testing::MarkCharacterCreated(app->GetEngine().Store());
    Content::RegisterScenes();
    return app;
}

std::unique_ptr<HeadlessApp> Launch(const std::string& path) {
    return Launch(OpenSqliteStore(path));
}

// The saved form of every work task of every job, in catalogue order, as the player has them.
std::string ExpectedWorkTasks(const PlayerStats& stats) {
    std::string json = "{\"workTasks\":[";
    bool first = true;
    // Follows the catalogue, so a task still locked is expected in the text too, with unlocked
    // false. One task gives {"workTasks":[{"uuid":"u","unlocked":true,"level":3,"name":"n"}]}, and
    // no tasks give an empty array.
    for (const WorkTask& task : GameData().economy.GetAllJobTasks()) {
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_EQ(task.name.find_first_of("\"\\"), std::string::npos) << "the fixture writes names unescaped";
        json += first ? "" : ",";
        first = false;
        json += "{\"uuid\":\"" + task.uuid + "\",\"unlocked\":" + (stats.IsWorkTaskUnlocked(task.uuid) ? "true" : "false") +
                ",\"level\":" + std::to_string(stats.GetWorkTaskLevel(task.uuid)) + ",\"name\":\"" + task.name + "\"}";
    }
    return json + "]}";
}
}  // namespace

TEST(SavedGameRestart, TheStoredTextsAreExactAndARestartReadsThemBack) {
    Log::SetEcho(false);
    StoreTest::TempFolder folder;
    ASSERT_TRUE(folder.Valid());
    const std::string path = folder.File("save.sqlite");
    const WorkTask& second = GameData().economy.CurrentJobTasks(1).at(1);

    // Declared outside the block because the block ends the first session: its app is destroyed
    // there, before the file is opened again.
    std::string workTasks;
    {
        auto app = Launch(path);
        // Stored ahead of the scene load, so the game starts with the group already in its store.
        app->GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, IDLE_GROUP);
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        app->Step(2);
        PlayerStats& stats = PlayerStats::Instance();
        stats.AddMoneyNoAnalytics(500, true);
        stats.UnlockWorkTask(second.uuid);
        // Unlocking leaves the task at level 1, and the two upgrades take it to the 3 expected
        // after the restart.
        stats.UpgradeWorkTask(second.uuid);
        stats.UpgradeWorkTask(second.uuid);
        ASSERT_TRUE(stats.SpendMoney(120, "upgrade", second.uuid));
        // Taken before the remaining frames, so those frames must not change a task.
        workTasks = ExpectedWorkTasks(stats);
        app->Step(30);
        app->Quit();
    }

    // Read the file back with a bare store: no game code in between.
    {
        auto store = OpenSqliteStore(path);
        EXPECT_EQ(store->GetString(SaveLoadManager::UNLOCKEDTASKS), workTasks);
        EXPECT_EQ(store->GetString(ABManager::GROUP_ID_KEY), IDLE_GROUP);
        const std::string suspended = store->GetString(SaveLoadManager::TIME_SUSPENDED);
        EXPECT_TRUE(ParseDateG(suspended, 0).has_value()) << suspended;
        // Formatting the parsed date must give the same text back, so a spelling that merely
        // parses is not enough.
        EXPECT_EQ(FormatDateG(*ParseDateG(suspended, 0)), suspended) << "the general pattern, exactly";
        EXPECT_TRUE(store->HasKey(std::string(SaveLoadManager::NEED_PREFIX) + GameData().needs.needs.at(0).name));
        // A lower bound, since the test does not fix the amount of idle pay; the default of -1
        // makes a missing key fail.
        EXPECT_GE(store->GetInt(SaveLoadManager::STAT_MONEY, -1), 380) << "500 earned, 120 spent, idle pay on top";
    }

    auto app = Launch(path);
    SceneManager::LoadSceneNow(Content::FIRST_SCENE);
    app->Step(2);
    PlayerStats& stats = PlayerStats::Instance();
    EXPECT_TRUE(stats.IsWorkTaskUnlocked(second.uuid));
    EXPECT_EQ(stats.GetWorkTaskLevel(second.uuid), 3);
    EXPECT_GE(stats.Money(), 380);
    EXPECT_EQ(ABManager::ABGroupString(), IDLE_GROUP);
}

// A save the game may read but not write (a read-only file in a read-only folder) is still the
// player's: same group, same money, and the file is left exactly as it was.
TEST(SavedGameRestart, AReadOnlySaveIsPlayedOnAsTheSamePlayerAndLeftAsItWas) {
    Log::SetEcho(false);
    StoreTest::TempFolder folder;
    ASSERT_TRUE(folder.Valid());
    const std::string path = folder.File("save.sqlite");
    {
        auto app = Launch(path);
        app->GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, IDLE_GROUP);
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        app->Step(2);
        PlayerStats::Instance().AddMoneyNoAnalytics(500, true);
        app->Step(2);
        app->Quit();
    }
    const int32_t savedMoney = OpenSqliteStore(path)->GetInt(SaveLoadManager::STAT_MONEY, -1);
    ASSERT_GE(savedMoney, 500);
    // Taken once the store that read the money has gone, so these are the bytes of a file at rest.
    const auto before = StoreTest::FolderBytes(folder.Path());
    {
        using Perms = std::filesystem::perms;
        const Perms readable = Perms::owner_read | Perms::group_read | Perms::others_read;
        // The modes are 0444 for the file and 0555 for the folder: the execute bits let the folder
        // be entered, and the missing write bit stops new files being created beside the save.
        const Perms openFolder = readable | Perms::owner_exec | Perms::group_exec | Perms::others_exec;
        StoreTest::ScopedMode file(path, readable);
        StoreTest::ScopedMode within(folder.Path(), openFolder);
        std::unique_ptr<KeyValueStore> store;
        // Root passes permission checks whatever the mode bits say, so the store is opened as
        // another user; where that switch is impossible the test is skipped.
        if (!StoreTest::RunAsUnprivilegedUser([&] { store = OpenSqliteStore(path); }))
            GTEST_SKIP() << "running as root without the right to switch to another user";
        // Cleared so that the message and the error count below come from this launch alone.
        Log::Clear();
        auto app = Launch(std::move(store));
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        app->Step(2);
        EXPECT_FALSE(Application::IsProgressKept());
        EXPECT_TRUE(Log::Contains(LogLevel::Info, "New Player: False"));
        EXPECT_EQ(ABManager::ABGroupString(), IDLE_GROUP);
        PlayerStats& stats = PlayerStats::Instance();
        EXPECT_GE(stats.Money(), savedMoney);
        // This money counts in the running game only; the last check expects the old amount in the
        // file.
        stats.AddMoneyNoAnalytics(1000, true);
        app->Step(30);
        EXPECT_GE(stats.Money(), savedMoney + 1000);
        app->Quit();
        EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    }
    // Compares the folder and not just the save, so a journal file left beside it would fail too.
    EXPECT_EQ(StoreTest::FolderBytes(folder.Path()), before);
    EXPECT_EQ(OpenSqliteStore(path)->GetInt(SaveLoadManager::STAT_MONEY, -1), savedMoney);
}
