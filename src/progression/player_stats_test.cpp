/*
 * Tests the player's money, experience, level, haptics preference and work tasks against a
 * headless engine with an in-memory store. Most tests put values into the store or call the
 * statistics directly, then compare three things: the getters, the events raised and the saved
 * keys. The disk outlives the engine, so a test can restart the game and see what was kept. Tests
 * that need exact texts build their own statistics from three small tasks, while the others use
 * the game's authored data through Stats.
 */
#include "progression/player_stats.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "progression/ab_manager.h"
#include "progression/current_economy_flags.h"
#include "data/economy_data.h"
#include "data/save_load_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/store/open_store.h"
#include "services/sdk_manager.h"
#include "support/game_instances.h"

using namespace Platform;
using Velmora::PlayerStats;
using Velmora::WorkTask;

namespace {

constexpr int32_t INT_MAX32 = std::numeric_limits<int32_t>::max();
constexpr int32_t INT_MIN32 = std::numeric_limits<int32_t>::min();

// The tests tell tasks apart by uuid and name; the constructor's arguments play no part in what
// they check.
WorkTask Task(std::string uuid, std::string name) {
    WorkTask task(1, 10, {});
    task.uuid = std::move(uuid);
    task.name = std::move(name);
    return task;
}

const std::vector<Velmora::Furniture> NO_FURNITURE;
// The first task matters by its position, since the first in the list starts unlocked. The quotes
// in the second name make the saved text show JSON escaping.
const std::vector<WorkTask> SMALL_TASKS{Task("a-1", "Sort Mail"), Task("b-2", "Say \"Hi\""),
                                        Task("c-3", "File")};

// Collects the (value, total) pairs an event raises while this object lives. The handler captures
// this, so an instance has to stay where it was made. The vector is declared before the
// subscription, so it is ready before the first event and is destroyed after the subscription has
// ended.
struct Recorded {
    std::vector<std::pair<int32_t, int32_t>> values;
    Subscription subscription;
    explicit Recorded(Velmora::ValueEvent& event)
        : subscription(event.Subscribe([this](int32_t v, int32_t t) { values.emplace_back(v, t); })) {}
};

class PlayerStatsTest : public ::testing::Test {
protected:
    PlayerStatsTest() {
        Log::SetEcho(false);
        Log::Clear();
        Start();
    }


    // A new run of the game on the same saved game.
    void Start() {
        // The old app, and the instances that belong to its engine, go before the new one is built
        // on the same disk.
        app.reset();
        HeadlessSettings settings;
        settings.store = OpenMemoryStore(disk);
        app = std::make_unique<HeadlessApp>(std::move(settings));
        // What the statistics report through and read their tuning from; the statistics themselves
        // are made by each test.
        SDKManager::Create();
        ABManager::Create(LoadExperimentGroupData());
    }
    KeyValueStore& Store() { return app->GetEngine().Store(); }
    // The run's statistics, made as the main scene makes them the first time a test asks.
    static PlayerStats& Stats() {
        // Made on demand, so a test that builds its own PlayerStats does not get a second one
        // beside it, and a test can first check that none exists.
        if (PlayerStats::Find() == nullptr) Velmora::Testing::CreatePersistentInstances();
        return PlayerStats::Instance();
    }

    // The experience needed to leave the given level, read from the economy data under the current
    // flags. Expectations built on it follow the tuning instead of repeating its numbers.
    static int32_t Need(int level) {
        return Velmora::GameData().economy.XPToNextLevel(level, Velmora::CurrentEconomyFlags());
    }

    // Kept outside the app so that saved keys survive Start.
    std::shared_ptr<MemoryStoreDisk> disk = std::make_shared<MemoryStoreDisk>();
    std::unique_ptr<HeadlessApp> app;
};

// Uses the authored jobs, so it also checks that the records follow the order of GetAllJobTasks
// and copy each uuid and name.
TEST_F(PlayerStatsTest, FreshPlayerReadsEveryDefault) {
    EXPECT_EQ(PlayerStats::Find(), nullptr) << "a lookup makes nothing";
    PlayerStats& stats = Stats();
    EXPECT_EQ(PlayerStats::Find(), &stats);
    EXPECT_EQ(stats.Money(), 0);
    EXPECT_EQ(stats.XP(), 0);
    EXPECT_EQ(stats.CurrentLevel(), 1);
    EXPECT_TRUE(stats.HapticsEnabled());
    EXPECT_EQ(stats.GetMoneyString(), "0");
    const std::vector<WorkTask> all = Velmora::GameData().economy.GetAllJobTasks();
    ASSERT_EQ(stats.AllWorkTasks().size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const Velmora::WorkTaskInfo& info = stats.AllWorkTasks()[i];
        EXPECT_EQ(info.uuid, all[i].uuid);
        EXPECT_EQ(info.name, all[i].name);
        // The first task of the first job is open from the start, so a new player has something to
        // work on; the rest are locked, yet already at level 1.
        EXPECT_EQ(info.unlocked, i == 0) << i;
        EXPECT_EQ(stats.GetWorkTaskLevel(all[i].uuid), 1);
    }
    // Loading writes nothing.
    EXPECT_FALSE(Store().HasKey(SaveLoadManager::STAT_MONEY));
    EXPECT_FALSE(Store().HasKey(SaveLoadManager::UNLOCKEDTASKS));
}

// Manual income goes to its own event and not to OnMoneyEarned as well. The total is the balance
// after the change: 60 gives (60, 60), the manual 40 gives (40, 100), and spending 30 gives (30,
// 70).
TEST_F(PlayerStatsTest, MoneyEventsCarryValueAndTotal) {
    PlayerStats stats(SMALL_TASKS, NO_FURNITURE);
    Recorded earned(PlayerStats::OnMoneyEarned);
    Recorded manual(PlayerStats::OnManualMoneyEarned);
    Recorded spent(PlayerStats::OnMoneySpent);
    stats.AddMoneyNoAnalytics(60, false);
    stats.AddMoney(40, "TapToEarn", "", true);
    EXPECT_EQ(earned.values, (std::vector<std::pair<int32_t, int32_t>>{{60, 60}}));
    EXPECT_EQ(manual.values, (std::vector<std::pair<int32_t, int32_t>>{{40, 100}}));
    EXPECT_FALSE(stats.CanAffordMoney(101));
    EXPECT_TRUE(stats.CanAffordMoney(100));
    EXPECT_TRUE(stats.SpendMoney(30, "task", "a-1"));
    EXPECT_EQ(spent.values, (std::vector<std::pair<int32_t, int32_t>>{{30, 70}}));
    EXPECT_EQ(Store().GetInt(SaveLoadManager::STAT_MONEY, -1), 70);
    // The spend was flushed: a second store on the same disk already sees it.
    EXPECT_EQ(OpenMemoryStore(disk)->GetInt(SaveLoadManager::STAT_MONEY, -1), 70);
    // 70 + 2930 = 3000, which the short form shows with one decimal.
    stats.AddMoneyNoAnalytics(2930, false);
    EXPECT_EQ(stats.GetMoneyString(), "3.0k");
}

TEST_F(PlayerStatsTest, SpendingMoreThanHeldOrANegativeAmountIsRefused) {
    PlayerStats stats(SMALL_TASKS, NO_FURNITURE);
    stats.AddMoneyNoAnalytics(99, false);
    Recorded spent(PlayerStats::OnMoneySpent);
    EXPECT_FALSE(stats.SpendMoney(100, "x", "y"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Attempted purchase of something you can't afford!"));
    // A negative price would pass the test for enough money and then raise the balance, so it is
    // refused on its own account.
    EXPECT_FALSE(stats.SpendMoney(-5, "x", "y"));
    EXPECT_EQ(stats.Money(), 99);
    EXPECT_TRUE(spent.values.empty());
    // One more brings 99 to exactly 100: spending everything is allowed and leaves 0. The single
    // recorded event also shows that the two refusals raised none.
    stats.AddMoneyNoAnalytics(1, false);
    EXPECT_TRUE(stats.SpendMoney(100, "x", "y"));
    EXPECT_EQ(spent.values, (std::vector<std::pair<int32_t, int32_t>>{{100, 0}}));
}

TEST_F(PlayerStatsTest, MoneySaturatesAtTheInt32Limits) {
    struct Case {
        int32_t start, add, total, reported;
    };
    // The reported value is the change that fitted, not the one asked for. Ten below the maximum,
    // adding 100 reports 10. At the maximum the event still comes, with 0. Five above the minimum,
    // -100 reports -5. The last row stays within the range: 5 - 3 = 2.
    const Case cases[] = {
        {INT_MAX32 - 10, 100, INT_MAX32, 10},
        {INT_MAX32, INT_MAX32, INT_MAX32, 0},
        {INT_MIN32 + 5, -100, INT_MIN32, -5},
        {5, -3, 2, -3},
    };
    for (const Case& c : cases) {
        // The balance has to be in the store before the statistics are built, since they read it
        // in their constructor. It is also the way to reach a negative start, which is loaded as
        // it stands.
        Store().SetInt(SaveLoadManager::STAT_MONEY, c.start);
        PlayerStats stats(SMALL_TASKS, NO_FURNITURE);
        Recorded earned(PlayerStats::OnMoneyEarned);
        stats.AddMoneyNoAnalytics(c.add, false);
        EXPECT_EQ(stats.Money(), c.total) << c.start << " + " << c.add;
        EXPECT_EQ(earned.values, (std::vector<std::pair<int32_t, int32_t>>{{c.reported, c.total}}));
        EXPECT_EQ(Store().GetInt(SaveLoadManager::STAT_MONEY), c.total);
    }
}

// Starts one point short of level 2, then adds far more than is needed, to separate the single
// promotion per call from the surplus that is carried over.
TEST_F(PlayerStatsTest, ExperienceGainsAtMostOneLevelPerCallAndKeepsTheSurplus) {
    PlayerStats stats(SMALL_TASKS, NO_FURNITURE);
    Recorded xpEvents(PlayerStats::OnXPEarned);
    Recorded levels(PlayerStats::OnLevelUp);
    const int32_t need1 = Need(1);
    const int32_t need2 = Need(2);
    EXPECT_FALSE(stats.AddXP(need1 - 1));
    EXPECT_EQ(stats.CurrentLevel(), 1);
    EXPECT_FLOAT_EQ(stats.CurrentXPPercent(), static_cast<float>(need1 - 1) / static_cast<float>(need1));
    // Enough for two levels at once still gives one; the surplus waits for the next call.
    const int32_t big = need1 + need2 + 3;
    EXPECT_TRUE(stats.AddXP(big));
    EXPECT_EQ(stats.CurrentLevel(), 2);
    // One promotion takes off need1 and nothing else, which leaves need1 + need2 + 2, still enough
    // for the next level.
    const int32_t held = need1 - 1 + big - need1;
    EXPECT_EQ(stats.XP(), held);
    // The experience event reports the total before the promotion takes its share, so the second
    // total is larger than what XP returns afterwards.
    EXPECT_EQ(xpEvents.values,
              (std::vector<std::pair<int32_t, int32_t>>{{need1 - 1, need1 - 1}, {big, need1 - 1 + big}}));
    EXPECT_EQ(levels.values, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
    // Adding nothing still runs the level check, so the surplus pays for level 3. What remains is
    // need1 + 2, and the store holds the same figure.
    EXPECT_TRUE(stats.AddXP(0));
    EXPECT_EQ(stats.CurrentLevel(), 3);
    EXPECT_EQ(stats.XP(), held - need2);
    EXPECT_EQ(Store().GetInt(SaveLoadManager::STAT_LEVEL), 3);
    EXPECT_EQ(Store().GetInt(SaveLoadManager::STAT_XP), held - need2);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "ADDED " + std::to_string(big) + " XP"));
}

// Starts one level below the top. The granted promotion reaches it and resets the 7 points to 0
// instead of carrying them over. After that LevelUp is refused with a warning, and AddXP returns
// false however much it is given.
TEST_F(PlayerStatsTest, TheTopLevelIsNeverPassed) {
    Store().SetInt(SaveLoadManager::STAT_LEVEL, PlayerStats::MAX_LEVEL - 1);
    PlayerStats stats(SMALL_TASKS, NO_FURNITURE);
    Recorded levels(PlayerStats::OnLevelUp);
    stats.AddXP(7);
    stats.LevelUp();
    EXPECT_EQ(stats.CurrentLevel(), PlayerStats::MAX_LEVEL);
    EXPECT_EQ(stats.XP(), 0);
    stats.LevelUp();
    EXPECT_FALSE(stats.AddXP(1000000));
    EXPECT_FALSE(stats.AddXP(INT_MAX32));
    EXPECT_EQ(stats.CurrentLevel(), PlayerStats::MAX_LEVEL);
    // Experience still accumulates at the top level and saturates: 1000000 plus the int32 maximum
    // would overflow.
    EXPECT_EQ(stats.XP(), INT_MAX32);
    // One event in all, with a step of 1 and the new level as total; the refused promotion raised
    // none.
    EXPECT_EQ(levels.values, (std::vector<std::pair<int32_t, int32_t>>{{1, PlayerStats::MAX_LEVEL}}));
    EXPECT_EQ(Store().GetInt(SaveLoadManager::STAT_LEVEL), PlayerStats::MAX_LEVEL);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Promotion refused"));
}

// Values below 1 load as 1 and values above MAX_LEVEL as 8. The warning names the saved value and
// appears just when it was changed, so 5 loads silently.
TEST_F(PlayerStatsTest, SavedLevelOutsideTheRangeIsClamped) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {-4, 1}, {9, 8}, {INT_MAX32, 8}, {5, 5}};
    for (const auto& [saved, loaded] : cases) {
        Log::Clear();
        Store().SetInt(SaveLoadManager::STAT_LEVEL, saved);
        PlayerStats stats(SMALL_TASKS, NO_FURNITURE);
        EXPECT_EQ(stats.CurrentLevel(), loaded) << saved;
        EXPECT_EQ(Log::Contains(LogLevel::Warning, "Saved level " + std::to_string(saved)), saved != loaded);
    }
}

// Every task is written, locked ones included, in catalogue order and not in the order of the
// changes. The task c-3 is unlocked at level 1 and upgraded to 2, a-1 was open already and goes to
// 2, and b-2 keeps its defaults.
TEST_F(PlayerStatsTest, WorkTaskChangesAreSavedByteExact) {
    PlayerStats stats(SMALL_TASKS, NO_FURNITURE);
    std::vector<std::string> unlocked;
    std::vector<std::string> upgraded;
    Subscription a =
        PlayerStats::OnWorkTaskUnlocked.Subscribe([&](const std::string& id) { unlocked.push_back(id); });
    Subscription b =
        PlayerStats::OnWorkTaskUpgraded.Subscribe([&](const std::string& id) { upgraded.push_back(id); });
    stats.UnlockWorkTask("c-3");
    stats.UpgradeWorkTask("c-3");
    stats.UpgradeWorkTask("a-1");
    EXPECT_EQ(unlocked, (std::vector<std::string>{"c-3"}));
    EXPECT_EQ(upgraded, (std::vector<std::string>{"c-3", "a-1"}));
    EXPECT_EQ(Store().GetString(SaveLoadManager::UNLOCKEDTASKS),
              R"({"workTasks":[{"uuid":"a-1","unlocked":true,"level":2,"name":"Sort Mail"},)"
              R"({"uuid":"b-2","unlocked":false,"level":1,"name":"Say \"Hi\""},)"
              R"({"uuid":"c-3","unlocked":true,"level":2,"name":"File"}]})");
    EXPECT_TRUE(stats.IsWorkTaskUnlocked("c-3"));
    EXPECT_FALSE(stats.IsWorkTaskUnlocked("b-2"));
    EXPECT_EQ(stats.GetWorkTaskLevel("c-3"), 2);
}

// An unknown id raises no event and writes no key. The level query answers -1, which cannot be
// mistaken for a real level because those start at 1.
TEST_F(PlayerStatsTest, UnknownWorkTaskIsLoggedAndChangesNothing) {
    PlayerStats stats(SMALL_TASKS, NO_FURNITURE);
    int events = 0;
    Subscription a = PlayerStats::OnWorkTaskUnlocked.Subscribe([&](const std::string&) { ++events; });
    Subscription b = PlayerStats::OnWorkTaskUpgraded.Subscribe([&](const std::string&) { ++events; });
    stats.UnlockWorkTask("zz");
    stats.UpgradeWorkTask("zz");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Could not find work task with id: zz"));
    EXPECT_EQ(stats.GetWorkTaskLevel("zz"), -1);
    EXPECT_FALSE(stats.IsWorkTaskUnlocked("zz"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Could not find work task: zz"));
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(Store().HasKey(SaveLoadManager::UNLOCKEDTASKS));
}

// Records are matched by uuid, not by position. The unknown one is dropped. The task b-2 takes its
// saved state and level 4 but keeps the authored name. The saved lock on a-1 overrides the default
// that opens the first task, and its level of -3 is raised to 1. The task c-3 is absent from the
// text and keeps its defaults.
TEST_F(PlayerStatsTest, SavedTasksRestoreByUuidAndSkipStrangers) {
    Store().SetString(SaveLoadManager::UNLOCKEDTASKS,
                      R"({"workTasks":[{"uuid":"gone","unlocked":true,"level":9,"name":"Old"},)"
                      R"({"uuid":"b-2","unlocked":true,"level":4,"name":"Renamed"},)"
                      R"({"uuid":"a-1","unlocked":false,"level":-3,"name":"x"}]})");
    PlayerStats stats(SMALL_TASKS, NO_FURNITURE);
    EXPECT_FALSE(stats.IsWorkTaskUnlocked("a-1"));
    EXPECT_EQ(stats.GetWorkTaskLevel("a-1"), 1);
    EXPECT_TRUE(stats.IsWorkTaskUnlocked("b-2"));
    EXPECT_EQ(stats.GetWorkTaskLevel("b-2"), 4);
    EXPECT_EQ(stats.AllWorkTasks()[1].name, "Say \"Hi\"");
    EXPECT_FALSE(stats.IsWorkTaskUnlocked("c-3"));
    EXPECT_EQ(stats.AllWorkTasks().size(), 3u);
}

TEST_F(PlayerStatsTest, CorruptTaskTextKeepsTheDefaultsAndTheOtherKeys) {
    // A text cut off midway, one that is no JSON, and valid JSON whose top level is an array
    // instead of an object.
    for (const char* text : {"{\"workTasks\":[{\"uuid\":", "not json", "[1,2]"}) {
        Log::Clear();
        Store().SetString(SaveLoadManager::UNLOCKEDTASKS, text);
        Store().SetInt(SaveLoadManager::STAT_MONEY, 321);
        Store().SetInt(SaveLoadManager::STAT_LEVEL, 3);
        Store().SetInt(SaveLoadManager::HAPTICSENABLED, 0);
        PlayerStats stats(SMALL_TASKS, NO_FURNITURE);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "Saved work tasks could not be read")) << text;
        // The defaults stand: the first task is open and the second locked. Money, level and
        // haptics have keys of their own and load as saved.
        EXPECT_TRUE(stats.IsWorkTaskUnlocked("a-1"));
        EXPECT_FALSE(stats.IsWorkTaskUnlocked("b-2"));
        EXPECT_EQ(stats.Money(), 321);
        EXPECT_EQ(stats.CurrentLevel(), 3);
        EXPECT_FALSE(stats.HapticsEnabled());
    }
}

// Changes each kind of value once, restarts on the same disk and compares.
TEST_F(PlayerStatsTest, ARestartRestoresEverything) {
    const std::vector<WorkTask> all = Velmora::GameData().economy.GetAllJobTasks();
    ASSERT_GE(all.size(), 3u);
    {
        // The reference ends with this block, before Start destroys the engine and the instance it
        // names.
        PlayerStats& stats = Stats();
        stats.AddMoneyNoAnalytics(500, false);
        ASSERT_TRUE(stats.SpendMoney(120, "task", all[2].uuid));
        stats.UnlockWorkTask(all[2].uuid);
        stats.UpgradeWorkTask(all[2].uuid);
        stats.UpgradeWorkTask(all[0].uuid);
        // The promotion comes first because it sets the experience to 0; the other way round the
        // single point would be lost.
        stats.LevelUp();
        stats.AddXP(1);
        EXPECT_FALSE(stats.ToggleHapticsEnabled());
    }
    app->Quit();
    Start();
    EXPECT_EQ(PlayerStats::Find(), nullptr) << "the statistics went with the engine";
    PlayerStats& stats = Stats();
    // 500 earned less 120 spent.
    EXPECT_EQ(stats.Money(), 380);
    EXPECT_EQ(stats.CurrentLevel(), 2);
    EXPECT_EQ(stats.XP(), 1);
    EXPECT_FALSE(stats.HapticsEnabled());
    EXPECT_EQ(Store().GetInt(SaveLoadManager::HAPTICSENABLED, -1), 0);
    for (size_t i = 0; i < all.size(); ++i) {
        // Index 0 is open by default and index 2 was unlocked above. Both were upgraded once, so
        // they are at level 2 and the others at 1.
        EXPECT_EQ(stats.IsWorkTaskUnlocked(all[i].uuid), i == 0 || i == 2) << i;
        EXPECT_EQ(stats.GetWorkTaskLevel(all[i].uuid), (i == 0 || i == 2) ? 2 : 1) << i;
    }
}

// Each value is moved off its default first, so the checks show a real reset. The task a-1 stays
// open because it is first in the list, but its upgrade is gone, and b-2 is locked again.
TEST_F(PlayerStatsTest, ClearDataReturnsToAFirstStart) {
    PlayerStats stats(SMALL_TASKS, NO_FURNITURE);
    stats.AddMoneyNoAnalytics(50, false);
    stats.LevelUp();
    stats.UnlockWorkTask("b-2");
    stats.UpgradeWorkTask("a-1");
    stats.ClearData();
    EXPECT_EQ(stats.Money(), 0);
    EXPECT_EQ(stats.XP(), 0);
    EXPECT_EQ(stats.CurrentLevel(), 1);
    EXPECT_TRUE(stats.IsWorkTaskUnlocked("a-1"));
    EXPECT_EQ(stats.GetWorkTaskLevel("a-1"), 1);
    EXPECT_FALSE(stats.IsWorkTaskUnlocked("b-2"));
}

}  // namespace
