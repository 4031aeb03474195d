// The quest kinds: which game events each counts, and that listening is switched on once however often
// it is asked for.
#include "quests/quest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "data/economy_data.h"
#include "data/furniture.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_host.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/store/open_store.h"
#include "progression/player_stats.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

// Gives each test its own headless app and persistent instances, so the quests find PlayerStats,
// GameData and the static events ready. The counting subscription is declared after the app and is
// therefore destroyed before it.
class QuestKindTest : public ::testing::Test {
protected:
    // The log is cleared because a test below searches it for an error; a message left by an
    // earlier test would make that search pass wrongly.
    QuestKindTest() {
        Log::SetEcho(false);
        Log::Clear();
        HeadlessSettings settings;
        // A new memory disk per test keeps progress stored in one test out of the next.
        settings.store = OpenMemoryStore(std::make_shared<MemoryStoreDisk>());
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Testing::CreatePersistentInstances();
    }

    // How often the quest has counted since this was called.
    int& Count(Quest& quest) {
        // There is one counter and one subscription for the whole fixture: a second call zeroes
        // the number and replaces the earlier subscription. A test that watches two quests at once
        // therefore keeps its own counter for one of them.
        counted = 0;
        counting = quest.OnTriggered.Subscribe([this] { ++counted; });
        // Returned by reference, so the caller's variable follows later triggers without being
        // read again.
        return counted;
    }

    // The tests tell pieces apart by index alone; at() throws if the data holds fewer pieces than
    // a test asks for. Being static, it can be called from lambdas that capture nothing.
    static const Furniture& Piece(size_t i) { return PlayerStats::Instance().AllFurniture().at(i).GetFurniture(); }

    // Raises the completion event by hand for a bare component that carries only the uuid, so no
    // minigame has to be played. The false marks the play as not skipped.
    static void FinishMinigame(const std::string& uuid) {
        Minigame& played = GameObject::Create("Played").AddComponent<Minigame>();
        played.uuid = uuid;
        MinigameHost::OnMinigameComplete(Ref<Minigame>(&played), false);
    }

    static const NeedResourceData& Need(size_t i) { return GameData().needs.needs.at(i); }

    std::unique_ptr<HeadlessApp> app;
    int counted = 0;
    Subscription counting;
};

TEST_F(QuestKindTest, BuyFurnitureCountsItsTargetOrAnyPiece) {
    BuyFurnitureQuest target;
    // Only this quest gets a target; the other leaves targetFurniture unset, which makes it count
    // whichever piece is equipped.
    target.targetFurniture = &Piece(1);
    BuyFurnitureQuest any;
    target.SubscribeToTriggerEvent();
    any.SubscribeToTriggerEvent();
    int targetCount = 0;
    int anyCount = 0;
    Subscription a = target.OnTriggered.Subscribe([&] { ++targetCount; });
    Subscription b = any.OnTriggered.Subscribe([&] { ++anyCount; });

    // Piece 0 is not the target, so only the open quest moves; piece 1 below then moves both,
    // giving 1 and 2.
    PlayerStats::Instance().EquipFurniture(Piece(0));
    EXPECT_EQ(targetCount, 0);
    EXPECT_EQ(anyCount, 1);
    PlayerStats::Instance().EquipFurniture(Piece(1));
    EXPECT_EQ(targetCount, 1);
    EXPECT_EQ(anyCount, 2);

    // The test's own subscription to OnTriggered stays alive here, so a count that holds at 1
    // shows that the quest itself stopped hearing purchases. The open quest goes on to 3, which
    // proves the event was still raised.
    target.UnsubscribeToTriggerEvent();
    EXPECT_FALSE(target.Listening());
    PlayerStats::Instance().EquipFurniture(Piece(2));
    EXPECT_EQ(targetCount, 1);
    EXPECT_EQ(anyCount, 3);
}

TEST_F(QuestKindTest, PlayMinigameCountsEveryFinishedMinigameOrOnlyItsTarget) {
    PlayMinigameQuest any;
    PlayMinigameQuest coffee;
    coffee.targetMinigame = "coffee-uuid";
    any.SubscribeToTriggerEvent();
    coffee.SubscribeToTriggerEvent();
    int coffeeCount = 0;
    // Needs a counter of its own, because Count below can follow only one quest.
    Subscription c = coffee.OnTriggered.Subscribe([&] { ++coffeeCount; });
    int& anyCount = Count(any);

    FinishMinigame("alarm-uuid");  // the wake-up minigame counts for "any" too
    FinishMinigame("coffee-uuid");
    // A skipped play is reported like any other end.
    MinigameHost::OnMinigameComplete(Ref<Minigame>(), true);
    // The three ends are the alarm, the coffee and the skipped play with an empty Ref. The empty
    // one has no uuid to match, so the targeted quest must cope with it and stay at 1.
    EXPECT_EQ(anyCount, 3);
    EXPECT_EQ(coffeeCount, 1);
}

TEST_F(QuestKindTest, ReplenishNeedCountsOnlyRises) {
    ReplenishNeedQuest any;
    ReplenishNeedQuest health;
    health.targetNeed = &Need(1);
    any.SubscribeToTriggerEvent();
    health.SubscribeToTriggerEvent();
    int healthCount = 0;
    Subscription h = health.OnTriggered.Subscribe([&] { ++healthCount; });
    int& anyCount = Count(any);

    // Both quests live through all the rows, so the expected numbers are running totals and the
    // order of the rows matters. The last row, a rise of the target by 0.01, takes the totals from
    // 2 and 1 to 3 and 2.
    const struct {
        size_t need;
        float amount;
        int any;
        int health;
    } cases[] = {
        {0, 0.5f, 1, 0},   // a rise of another need
        {1, 1.0f, 2, 1},   // a rise of the target, counted even when it was full already
        {1, -0.3f, 2, 1},  // a fall never counts
        {0, 0.0f, 2, 1},   // nor does no change
        {1, 0.01f, 3, 2},
    };
    for (const auto& c : cases) {
        // Only the reported amount is given, never a current level, so the sign of the amount
        // alone decides whether a quest counts.
        NeedsManager::OnNeedModified(Need(c.need), c.amount);
        EXPECT_EQ(anyCount, c.any) << "need " << c.need << " by " << c.amount;
        EXPECT_EQ(healthCount, c.health) << "need " << c.need << " by " << c.amount;
    }

    // A copy of the need's record is the same need: the name is its key.
    NeedResourceData copy = Need(1);
    // The copy lies at another address, so comparing pointers would miss it and leave the total at
    // 2 instead of 3.
    NeedsManager::OnNeedModified(copy, 0.2f);
    EXPECT_EQ(healthCount, 3);
}

TEST_F(QuestKindTest, UpgradeTaskCountsTheEventsItsFlagsChoose) {
    // The last three columns are running totals after three events in a fixed order: t-2 unlocked,
    // t-1 unlocked, t-1 upgraded. With both flags set and t-1 as target they read 0, 1, 2, since
    // the unlock of t-2 is ignored and the other two events count.
    const struct {
        bool unlock;
        bool upgrade;
        std::string target;
        int afterUnlockOther;
        int afterUnlockTarget;
        int afterUpgradeTarget;
    } cases[] = {
        {true, false, "", 1, 2, 2},
        {false, true, "", 0, 0, 1},
        {true, true, "", 1, 2, 3},
        {true, true, "t-1", 0, 1, 2},
        {false, true, "t-1", 0, 0, 1},
    };
    for (const auto& c : cases) {
        // A new quest per row keeps the flags and subscriptions of one row from reaching the next.
        UpgradeTaskQuest quest;
        quest.unlockTasks = c.unlock;
        quest.upgradeTasks = c.upgrade;
        quest.targetTask = c.target;
        quest.SubscribeToTriggerEvent();
        EXPECT_TRUE(quest.Listening());
        int& count = Count(quest);
        PlayerStats::OnWorkTaskUnlocked(std::string("t-2"));
        EXPECT_EQ(count, c.afterUnlockOther) << c.unlock << c.upgrade << c.target;
        PlayerStats::OnWorkTaskUnlocked(std::string("t-1"));
        EXPECT_EQ(count, c.afterUnlockTarget) << c.unlock << c.upgrade << c.target;
        PlayerStats::OnWorkTaskUpgraded(std::string("t-1"));
        EXPECT_EQ(count, c.afterUpgradeTarget) << c.unlock << c.upgrade << c.target;
        // Both events are raised once more after this, and the total has to stay at the row's last
        // number, so stopping must drop the unlock and the upgrade subscription alike.
        quest.UnsubscribeToTriggerEvent();
        PlayerStats::OnWorkTaskUnlocked(std::string("t-1"));
        PlayerStats::OnWorkTaskUpgraded(std::string("t-1"));
        EXPECT_EQ(count, c.afterUpgradeTarget) << "counted after it stopped listening";
    }
}

TEST_F(QuestKindTest, AnUpgradeQuestWithNeitherFlagSaysSoAndNeverCounts) {
    // Neither flag is touched, so the test relies on both being off by default.
    UpgradeTaskQuest quest;
    quest.SubscribeToTriggerEvent();
    // The error is raised by the attempt to listen, and the quest then stays unsubscribed instead
    // of waiting for events it could never count.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Quest set up incorrectly! Neither upgrade nor unlock checked!"));
    EXPECT_FALSE(quest.Listening());
    int& count = Count(quest);
    PlayerStats::OnWorkTaskUnlocked(std::string("t-1"));
    PlayerStats::OnWorkTaskUpgraded(std::string("t-1"));
    EXPECT_EQ(count, 0);
}

// Switching listening on again (the panel does it after every build) must not count a trigger twice.
TEST_F(QuestKindTest, ListeningTwiceCountsEachTriggerOnce) {
    BuyFurnitureQuest furniture;
    PlayMinigameQuest minigame;
    ReplenishNeedQuest need;
    UpgradeTaskQuest task;
    task.unlockTasks = true;
    task.upgradeTasks = true;
    // Pairs each kind with an action that raises its events, so one loop can check them all
    // through the Quest base.
    const std::vector<std::pair<Quest*, std::function<void()>>> kinds = {
        {&furniture, [] { PlayerStats::Instance().EquipFurniture(Piece(3)); }},
        {&minigame, [] { FinishMinigame("any"); }},
        {&need, [] { NeedsManager::OnNeedModified(Need(0), 0.5f); }},
        {&task,
         [] {
             PlayerStats::OnWorkTaskUnlocked(std::string("t-1"));
             PlayerStats::OnWorkTaskUpgraded(std::string("t-1"));
         }},
    };
    for (const auto& [quest, trigger] : kinds) {
        quest->SubscribeToTriggerEvent();
        quest->SubscribeToTriggerEvent();
        quest->SubscribeToTriggerEvent();
        // Called after the three subscriptions, so the count starts at zero for this quest. Quests
        // from earlier rounds are listening still, but their triggers no longer reach the counter.
        int& count = Count(*quest);
        trigger();
        // The task quest has both flags on and its action raises an unlock and an upgrade, hence
        // 2. Were each of the three calls to add a subscription, the results would be 3 and 6.
        EXPECT_EQ(count, quest == &task ? 2 : 1) << typeid(*quest).name();
        // And once stopped it can be started again.
        quest->UnsubscribeToTriggerEvent();
        quest->SubscribeToTriggerEvent();
        EXPECT_TRUE(quest->Listening());
    }
}

}  // namespace
