// The quest system: which quests a level gets, how a set counts and finishes, and how it is saved and
// read back across restarts and promotions.
#include "quests/quest_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "data/save_load_manager.h"
#include "minigames/framework/minigame_host.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/store/open_store.h"
#include "progression/player_stats.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

// No target is set, so any finished minigame counts for the quest.
QuestDefinition Play(std::string uuid, int32_t triggerValue = 1) {
    QuestDefinition d;
    d.uuid = std::move(uuid);
    d.questName = "Play " + d.uuid;
    d.triggerValue = triggerValue;
    d.kind = QuestKind::PlayMinigame;
    return d;
}

// Level 1: two fixed quests and two drawn from a pool of five (one of them also fixed at level 1);
// level 2: one fixed quest, nothing drawn; level 3: more fixed quests than it counts.
QuestData Sample() {
    QuestData data;
    // The tests change quests by position: allQuests[0] is "fixed-a" and allQuests[1] is
    // "fixed-b", so those two must stay in front.
    for (const char* uuid : {"fixed-a", "fixed-b", "pool-1", "pool-2", "pool-3", "pool-4", "second", "third-1",
                             "third-2", "third-3"}) {
        data.allQuests.push_back(Play(uuid));
    }
    // "fixed-a" is in the pool on purpose. It is already current at level 1, so a draw has to pass
    // over it and is left with four candidates.
    data.randomQuests = {"pool-1", "fixed-a", "pool-2", "pool-3", "pool-4"};
    data.questsPerLevel = {{4, {"fixed-a", "fixed-b"}},
                           {1, {"second"}},
                           {1, {"third-1", "third-2", "third-3"}}};
    // Fills the levels up to MAX_LEVEL, so that a player promoted all the way still gets a set.
    for (int level = 4; level <= PlayerStats::MAX_LEVEL; ++level) data.questsPerLevel.push_back({1, {"second"}});
    return data;
}

std::vector<std::string> Uuids(const std::vector<std::unique_ptr<QuestProgress>>& list) {
    std::vector<std::string> out;
    for (const auto& p : list) out.push_back(p->quest->uuid);
    return out;
}

class QuestSystemTest : public ::testing::Test {
protected:
    QuestSystemTest() {
        Log::SetEcho(false);
        Start();
    }

    // A new run of the game on the same saved game, with its own quest system.
    void Start(const QuestData& data = Sample()) {
        // The old run is torn down before the new one is built, and the log is cleared after that,
        // so Log::Contains() sees only lines of the new run.
        app.reset();
        Log::Clear();
        HeadlessSettings settings;
        // Each run opens a store on the same disk object, which is how saved progress outlives a
        // restart. A test that assigns a new disk before Start() gets a new player.
        settings.store = OpenMemoryStore(disk);
        settings.randomSeed = seed;
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Testing::CreatePersistentInstances();
        system = &GameObject::Create("Quests").AddComponent<QuestSystem>();
        // Set before anything asks for quests, so EnsureQuests() finds them built and doesn't read
        // the shipped file.
        system->SetQuests(data);
    }

    KeyValueStore& Store() { return app->GetEngine().Store(); }
    std::string Saved() { return Store().GetString(SaveLoadManager::QUEST_PROGRESS, ""); }

    // Counts the current quest at this position once.
    void Trigger(size_t index) { system->GetCurrentQuests().at(index)->quest->OnTriggered(); }
    // Finishes every current quest.
    void FinishAll() {
        // The quests are gathered first because the last completion empties the current list in
        // mid-loop. The pointers stay good, since the system's allQuests owns the quests and not
        // the list.
        std::vector<Quest*> quests;
        for (const auto& p : system->GetCurrentQuests()) quests.push_back(p->quest);
        for (Quest* q : quests) {
            // Fires as often as the quest needs from zero. Triggers beyond completion would not
            // count.
            for (int32_t i = 0; i < q->triggerValue; ++i) q->OnTriggered();
        }
    }

    // Declared before app, so it outlives the app that has a store open on it.
    std::shared_ptr<MemoryStoreDisk> disk = std::make_shared<MemoryStoreDisk>();
    uint64_t seed = 1;
    std::unique_ptr<HeadlessApp> app;
    QuestSystem* system = nullptr;
};

TEST_F(QuestSystemTest, ALevelGetsItsFixedQuestsThenDistinctRandomOnesFromThePool) {
    const std::set<std::string> pool = {"pool-1", "pool-2", "pool-3", "pool-4"};
    std::set<std::string> drawn;
    // Counts with the fixture's own seed member, which Start() passes on to the random generator.
    for (seed = 1; seed <= 40; ++seed) {
        Start();
        const std::vector<std::string> set = Uuids(system->GetCurrentQuests());
        ASSERT_EQ(set.size(), 4u);
        EXPECT_EQ(set[0], "fixed-a");
        EXPECT_EQ(set[1], "fixed-b");
        // Two equal picks would mean that the candidates were not rebuilt between them.
        EXPECT_NE(set[2], set[3]) << "seed " << seed;
        for (size_t i = 2; i < 4; ++i) {
            EXPECT_TRUE(pool.count(set[i]) == 1) << set[i] << " is no random candidate (seed " << seed << ")";
            drawn.insert(set[i]);
        }
        EXPECT_TRUE(Log::Contains("Getting current quests!"));
        EXPECT_TRUE(Log::Contains("picking random quests"));
        // Without this the next Start() would find the saved set and read it back, and the new
        // seed would draw nothing.
        disk = std::make_shared<MemoryStoreDisk>();  // every seed a new player
    }
    // Uniform picks reach every candidate over forty draws.
    EXPECT_EQ(drawn, pool);
}

TEST_F(QuestSystemTest, TheSameSeedDrawsTheSameSet) {
    seed = 7;
    Start();
    const std::vector<std::string> first = Uuids(system->GetCurrentQuests());
    // An empty disk forces a second draw. On the old one the sets would match merely because the
    // first was read back.
    disk = std::make_shared<MemoryStoreDisk>();
    Start();
    EXPECT_EQ(Uuids(system->GetCurrentQuests()), first);
}

TEST_F(QuestSystemTest, ALevelWithFewerQuestsThanFixedOnesGetsAllFixedAndNoRandom) {
    // Two promotions take the player from level 1 to level 3, whose entry counts 1 quest but fixes
    // three.
    PlayerStats::Instance().LevelUp();
    PlayerStats::Instance().LevelUp();
    EXPECT_EQ(Uuids(system->GetCurrentQuests()), (std::vector<std::string>{"third-1", "third-2", "third-3"}));
    EXPECT_FALSE(Log::Contains("picking random quests"));
    EXPECT_EQ(system->CurrentSetLevel(), 3);
}

TEST_F(QuestSystemTest, AQuestOfThreeCompletesOnTheThirdTriggerAndThenStopsCounting) {
    QuestData data = Sample();
    data.allQuests[1].triggerValue = 3;  // fixed-b
    Start(data);
    auto& current = system->GetCurrentQuests();
    // The entry lives on the heap and the set is never finished in this test, so the reference
    // holds throughout.
    QuestProgress& entry = *current.at(1);
    int updates = 0;
    int completions = 0;
    // The subscription is kept in a local because the handler is dropped along with it.
    Subscription u = entry.OnTriggerUpdated.Subscribe([&] { ++updates; });
    Subscription c = entry.OnQuestComplete.Subscribe([&] { ++completions; });

    Trigger(1);
    Trigger(1);
    EXPECT_FALSE(entry.IsComplete());
    EXPECT_EQ(completions, 0);
    // The save is checked in mid-count, which shows that each counted trigger is written and not
    // just the completing one.
    EXPECT_NE(Saved().find(R"({"uuid":"fixed-b","triggerCount":2})"), std::string::npos) << Saved();
    Trigger(1);
    EXPECT_TRUE(entry.IsComplete());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 3);
    const std::string afterThird = Saved();
    EXPECT_NE(afterThird.find(R"({"uuid":"fixed-b","triggerCount":3})"), std::string::npos) << afterThird;

    // Puts a marker in place of the save. Any write by the fourth trigger would replace it, even
    // one with the same counts.
    Store().SetString(SaveLoadManager::QUEST_PROGRESS, "written elsewhere");
    Trigger(1);
    EXPECT_EQ(entry.triggerCount, 3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Saved(), "written elsewhere") << "a complete quest's trigger was saved";
    // One of four quests is done: 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(system->GetCurrentPercentQuestsComplete(), 0.25f);
}

TEST_F(QuestSystemTest, TwoQuestsReportHalfThenAllAndTheListEmpties) {
    QuestData data = Sample();
    // Two quests and both fixed, so nothing is drawn and the shares are known beforehand: 1 / 2,
    // then 2 / 2.
    data.questsPerLevel[0] = {2, {"fixed-a", "fixed-b"}};
    Start(data);
    ASSERT_EQ(system->GetCurrentQuests().size(), 2u);
    std::vector<float> reported;
    Subscription s = system->OnQuestComplete.Subscribe([&](float share) { reported.push_back(share); });
    // Taken now because the list is empty once both are done, while the quests themselves live on
    // in the system.
    Quest* first = system->GetCurrentQuests()[0]->quest;
    Quest* second = system->GetCurrentQuests()[1]->quest;

    first->OnTriggered();
    EXPECT_EQ(reported, (std::vector<float>{0.5f}));
    EXPECT_FALSE(system->PromotionAvailable());
    second->OnTriggered();
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 1.0f}));
    // NumCurrentQuests() looks at the list as it is. Calling GetCurrentQuests() here would read
    // the finished set back in.
    EXPECT_EQ(system->NumCurrentQuests(), 0);
    EXPECT_EQ(system->GetCurrentPercentQuestsComplete(), 0.0f);
    // The list is empty by now, so the answer comes from completedLevel, which matches the
    // player's level 1.
    EXPECT_TRUE(system->PromotionAvailable());
    // Let go: the finished quests no longer feed the system.
    EXPECT_EQ(first->OnTriggered.HandlerCount(), 0u);
    second->OnTriggered();
    EXPECT_EQ(reported.size(), 2u);
    // The emptied list is not saved: the save still holds the finished set.
    EXPECT_NE(Saved().find(R"({"uuid":"fixed-b","triggerCount":1})"), std::string::npos) << Saved();
}

TEST_F(QuestSystemTest, NoQuestsMeansNoneDoneNeverNaN) {
    // Nothing has asked for quests yet, so no set has been loaded or drawn.
    EXPECT_EQ(system->NumCurrentQuests(), 0);
    EXPECT_EQ(system->GetCurrentPercentQuestsComplete(), 0.0f);
    EXPECT_FALSE(system->PromotionAvailable());
    // Holds no levels at all, so DrawSet() logs an error and leaves the list empty. The share must
    // still be 0 and not 0 / 0.
    QuestData empty;
    Start(empty);
    EXPECT_TRUE(system->GetCurrentQuests().empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "No quests are authored for level 1"));
    const float share = system->GetCurrentPercentQuestsComplete();
    EXPECT_FALSE(std::isnan(share));
    EXPECT_EQ(share, 0.0f);
}

TEST_F(QuestSystemTest, ARestartReadsTheSavedSetBackWithItsCounts) {
    QuestData data = Sample();
    // "fixed-a" needs 5, so the two triggers below leave it half way, and a restart has a partial
    // count to bring back.
    data.allQuests[0].triggerValue = 5;
    Start(data);
    const std::vector<std::string> drawn = Uuids(system->GetCurrentQuests());
    Trigger(0);
    Trigger(0);
    // The fourth quest is a drawn one that needs a single trigger, so the saved counts are 2, 0, 0
    // and 1.
    Trigger(3);
    EXPECT_NE(Saved().find(R"("level":1)"), std::string::npos) << Saved();

    Start(data);
    const auto& back = system->GetCurrentQuests();
    EXPECT_TRUE(Log::Contains("Loading quests"));
    // No new draw took place: the same four quests alone would not prove it, because the same seed
    // draws them again.
    EXPECT_FALSE(Log::Contains("picking random quests"));
    EXPECT_EQ(Uuids(back), drawn);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0]->triggerCount, 2);
    EXPECT_EQ(back[1]->triggerCount, 0);
    EXPECT_TRUE(back[3]->IsComplete());
    EXPECT_FLOAT_EQ(system->GetCurrentPercentQuestsComplete(), 0.25f);
    // The read-back set counts on.
    Trigger(0);
    EXPECT_NE(Saved().find(R"({"uuid":"fixed-a","triggerCount":3})"), std::string::npos) << Saved();
}

TEST_F(QuestSystemTest, ASavedQuestNoLongerAuthoredIsDropped) {
    // Written before the first GetCurrentQuests(), since that call is when the save is read.
    Store().SetString(SaveLoadManager::QUEST_PROGRESS,
                      R"({"questData":[{"uuid":"retired","triggerCount":2},{"uuid":"pool-3","triggerCount":1}],"level":1})");
    // The set stays at one quest, although level 1 asks for four. A saved set is not topped up
    // from the pool.
    EXPECT_EQ(Uuids(system->GetCurrentQuests()), std::vector<std::string>{"pool-3"});
    EXPECT_TRUE(Log::Contains("No quest with UUID: retired"));
    EXPECT_EQ(system->GetCurrentQuests()[0]->triggerCount, 1);
}

TEST_F(QuestSystemTest, ASavedSetWithNothingLeftDrawsANewOne) {
    Store().SetString(SaveLoadManager::QUEST_PROGRESS,
                      R"({"questData":[{"uuid":"gone-1","triggerCount":2},{"uuid":"gone-2","triggerCount":1}],"level":1})");
    const std::vector<std::string> set = Uuids(system->GetCurrentQuests());
    EXPECT_TRUE(Log::Contains("No quest with UUID: gone-1"));
    EXPECT_TRUE(Log::Contains("No quest with UUID: gone-2"));
    ASSERT_EQ(set.size(), 4u);
    EXPECT_EQ(set[0], "fixed-a");
    // The draw has to replace the old record, or each restart would meet the same unknown ids
    // again.
    EXPECT_EQ(Saved().find("gone-"), std::string::npos) << "the new set was not saved: " << Saved();
}

TEST_F(QuestSystemTest, ACorruptSaveIsLoggedAndANewSetDrawn) {
    const struct {
        const char* text;
        // Unreadable text leads to a new draw of level 1's four quests. The last case is readable:
        // -4 becomes 0 and the repeat is dropped, which leaves one.
        size_t expectedSize;
    } cases[] = {
        {"{not json", 4},
        {"[1,2,3]", 4},
        {R"({"questData":"none"})", 4},
        // A negative count reads as none yet, and a repeated quest counts once.
        {R"({"questData":[{"uuid":"pool-2","triggerCount":-4},{"uuid":"pool-2","triggerCount":1}],"level":1})", 1},
    };
    for (const auto& c : cases) {
        // A fresh disk for each case, so no set drawn for the case before is there to be read.
        disk = std::make_shared<MemoryStoreDisk>();
        Start();
        Store().SetString(SaveLoadManager::QUEST_PROGRESS, c.text);
        const auto& set = system->GetCurrentQuests();
        ASSERT_EQ(set.size(), c.expectedSize) << c.text;
        for (const auto& p : set) EXPECT_GE(p->triggerCount, 0) << c.text;
        EXPECT_GT(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0u) << c.text;
    }
}

// A set belongs to its level: finished, it offers the promotion until the player takes it, and only then.
TEST_F(QuestSystemTest, AFinishedSetOffersThePromotionUntilTakenAcrossRestarts) {
    FinishAll();
    EXPECT_TRUE(system->PromotionAvailable());
    // Asked again in the same run (the panel built anew) the finished set comes back as it is.
    EXPECT_EQ(system->GetCurrentQuests().size(), 4u);
    EXPECT_EQ(system->GetCurrentPercentQuestsComplete(), 1.0f);
    EXPECT_TRUE(system->PromotionAvailable());

    Start();
    EXPECT_EQ(system->GetCurrentQuests().size(), 4u);
    EXPECT_EQ(system->GetCurrentPercentQuestsComplete(), 1.0f);
    EXPECT_TRUE(system->PromotionAvailable());

    // The finished set is still in the list, drawn for level 1. At level 2 its level no longer
    // matches, so the offer ends before a new set exists.
    PlayerStats::Instance().LevelUp();
    EXPECT_FALSE(system->PromotionAvailable());
    EXPECT_EQ(Uuids(system->GetCurrentQuests()), std::vector<std::string>{"second"});
    EXPECT_EQ(system->GetCurrentPercentQuestsComplete(), 0.0f);
    // The draw has saved the new set under its own level, which the restart below relies on.
    EXPECT_NE(Saved().find(R"("level":2)"), std::string::npos) << Saved();

    // And after a restart the new level's set is there, not the old one.
    Start();
    EXPECT_EQ(Uuids(system->GetCurrentQuests()), std::vector<std::string>{"second"});
    EXPECT_FALSE(system->PromotionAvailable());
}

TEST_F(QuestSystemTest, AFinishedSetSavedBeforeAPromotionIsNotOfferedAfterIt) {
    FinishAll();
    PlayerStats::Instance().LevelUp();
    // The game ends before anything asks for the new level's quests.
    Start();
    // The promotion itself was saved, so the new run starts at level 2 with a quest save from
    // level 1.
    EXPECT_EQ(PlayerStats::Instance().CurrentLevel(), 2);
    EXPECT_EQ(Uuids(system->GetCurrentQuests()), std::vector<std::string>{"second"});
    EXPECT_TRUE(Log::Contains("Saved quests belong to level 1"));
    EXPECT_FALSE(system->PromotionAvailable());
}

TEST_F(QuestSystemTest, ASaveWithoutItsLevelIsTakenForTheCurrentLevel) {
    PlayerStats::Instance().LevelUp();
    Store().SetString(SaveLoadManager::QUEST_PROGRESS, R"({"questData":[{"uuid":"pool-1","triggerCount":0}]})");
    // "pool-1" is not what level 2 would draw, so getting it shows that the saved set was used.
    EXPECT_EQ(Uuids(system->GetCurrentQuests()), std::vector<std::string>{"pool-1"});
    EXPECT_EQ(system->CurrentSetLevel(), 2);
}

TEST_F(QuestSystemTest, TheLastLevelsFinishedSetOffersNoPromotion) {
    while (PlayerStats::Instance().CurrentLevel() < PlayerStats::MAX_LEVEL) PlayerStats::Instance().LevelUp();
    std::vector<float> reported;
    Subscription s = system->OnQuestComplete.Subscribe([&](float share) { reported.push_back(share); });
    FinishAll();
    // Each level from 4 up has the single quest "second", so the only completion reports the whole
    // set at once.
    EXPECT_EQ(reported, std::vector<float>{1.0f});
    EXPECT_FALSE(system->PromotionAvailable());
    // The bar built anew shows the set full, still with no promotion to offer.
    EXPECT_EQ(system->GetCurrentQuests().size(), 1u);
    EXPECT_EQ(system->GetCurrentPercentQuestsComplete(), 1.0f);
    EXPECT_FALSE(system->PromotionAvailable());
}

TEST_F(QuestSystemTest, SwitchingListenersOnTwiceCountsAGameEventOnce) {
    system->GetCurrentQuests();
    system->EnableQuestListeners();
    system->EnableQuestListeners();
    MinigameHost::OnMinigameComplete(Ref<Minigame>(), false);
    // One event finishes all four quests, as each needs a single trigger, and the set is let go.
    // This call reads it back, so the counts compared here are the saved ones.
    for (const auto& p : system->GetCurrentQuests()) EXPECT_EQ(p->triggerCount, 1) << p->quest->uuid;
}

TEST_F(QuestSystemTest, ADestroyedSystemStopsCounting) {
    QuestData data = Sample();
    // With 5 needed, "fixed-a" stands at 1 after the first event. The set is then unfinished, and
    // a system still listening would count the next event and change the save.
    data.allQuests[0].triggerValue = 5;
    Start(data);
    system->GetCurrentQuests();
    system->EnableQuestListeners();
    MinigameHost::OnMinigameComplete(Ref<Minigame>(), false);
    const std::string before = Saved();
    Destroy(system->gameObject());
    // Runs a frame so that the destruction has been carried out before the next event is raised.
    app->Step();
    MinigameHost::OnMinigameComplete(Ref<Minigame>(), false);
    EXPECT_EQ(Saved(), before);
    // The quests subscribe to this event themselves, so OnDestroy() has to unsubscribe each of
    // them as well as drop the system's own handlers.
    EXPECT_EQ(MinigameHost::OnMinigameComplete.HandlerCount(), 0u);
}

// Written without the fixture, whose Start() adds a quest system of its own and gives it sample
// quests. Here the game manager's system must find the shipped ones.
TEST(QuestSystemInGame, TheGameManagerHoldsTheQuestSystemOnItsObject) {
    Log::SetEcho(false);
    HeadlessSettings settings;
    // An empty disk, so there is no saved set and the quests below have to come from a draw.
    settings.store = OpenMemoryStore(std::make_shared<MemoryStoreDisk>());
    HeadlessApp app(std::move(settings));
    GameManager& manager = Testing::CreateGameInstances();
    ASSERT_NE(manager.quests.Get(), nullptr);
    EXPECT_EQ(manager.quests.Get(), QuestSystem::Find());
    EXPECT_EQ(&manager.quests->gameObject(), &manager.gameObject());
    // The shipped quests: level 1's set is drawn from data/quests.json.
    EXPECT_GE(manager.quests->GetCurrentQuests().size(), 1u);
}

}  // namespace
