/*
 * Checks how the quest list is read and what the choosers answer, against a small fixed world of
 * two tasks and four pieces. The fixture builds that world anew for each test on a memory store,
 * and Purchase condenses a result into a short string so that a table row can state it. The tables
 * run every row on the same stats, while the steps after the purchase table change them and depend
 * on their order.
 */
#include "sim_quests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/store/open_store.h"
#include "progression/player_stats.h"
#include "support/furniture_pieces.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;
using namespace VelmoraSim;

namespace {

// The purchase test expects upgradePrice back unchanged for a task that has just been unlocked.
WorkTask Task(std::string uuid, int32_t unlockPrice, int32_t upgradePrice) {
    WorkTask t(1, upgradePrice, {});
    t.uuid = std::move(uuid);
    t.moneyToUnlock = unlockPrice;
    return t;
}

class SimQuestsTest : public ::testing::Test {
protected:
    // The order matters: the pieces get their advertisement and link settings before PlayerStats
    // is built from the catalogue, and the shop list takes the addresses of its elements last.
    SimQuestsTest() {
        Log::SetEcho(false);
        HeadlessSettings settings;
        settings.store = OpenMemoryStore(std::make_shared<MemoryStoreDisk>());
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Velmora::Testing::CreatePersistentInstances();
        catalogue[2].unlockWithAd = true;
        catalogue[3].unlockURL = "https://example.org/console";
        stats = std::make_unique<PlayerStats>(tasks, catalogue);
        for (const Furniture& f : catalogue) shop.push_back(&f);
        focus.name = "focus";
        social.name = "social";
    }

    // Returns an empty string when nothing is chosen. A candidate carries either a task or a
    // piece, so testing the task first hides nothing. Advertisements count as watched here, which
    // is why the plant can come out at price 0.
    std::string Purchase(const QuestWants& wants, const ABVariables& group = CharSelect()) {
        const QuestPurchase p = ChooseQuestPurchase(wants, tasks, shop, group, *stats, true);
        if (p.task != nullptr) return (p.unlock ? "unlock " : "upgrade ") + p.task->uuid + " " + std::to_string(p.price);
        if (p.piece != nullptr) return "piece " + p.piece->uuid + " " + std::to_string(p.price);
        return "";
    }
    static ABVariables CharSelect() {
        ABVariables g;
        g.characterSelect = true;  // the console is a link piece
        return g;
    }
    // The level goes into both unlock fields, so a case does not depend on which of them the group
    // reads.
    std::shared_ptr<const MinigameTemplate> Minigame(std::string uuid, int32_t level,
                                                     std::vector<NeedResourceModifier> restores) {
        MinigameDefinition d;
        d.uuid = uuid;
        d.minigameName = uuid;
        d.unlockLevel = d.unlockLevel_improvements3 = level;
        d.defaultData.dataEnabled = true;
        d.defaultData.positiveResourceEffects = std::move(restores);
        return std::make_shared<const MinigameTemplate>(uuid, d, nullptr);
    }

    // Members are destroyed in reverse order, so the app, declared first, outlives the stats, and
    // so do the tasks and the catalogue.
    std::unique_ptr<HeadlessApp> app;
    std::vector<WorkTask> tasks{Task("typing", 0, 50), Task("calls", 120, 80)};
    // The desk is cheaper than the lamp but belongs to level 2, so a missing level check would
    // show up as a desk at 100 where the lamp at 300 is expected.
    std::vector<Furniture> catalogue{Testing::TestPiece("lamp", 1, 300), Testing::TestPiece("desk", 2, 100),
                                     Testing::TestPiece("plant", 1, 900), Testing::TestPiece("console", 1, 10)};
    // Points into the catalogue, which must not grow or be reassigned after the constructor has
    // filled this list.
    std::vector<const Furniture*> shop;
    std::unique_ptr<PlayerStats> stats;
    NeedResourceData focus, social;
};

TEST_F(SimQuestsTest, TheListIsReadByKindAndDoneQuestsAskForNothing) {
    BuyFurnitureQuest lamp, anyPiece;
    lamp.targetFurniture = &catalogue[0];
    PlayMinigameQuest coffee, done;
    coffee.targetMinigame = "coffee";
    done.targetMinigame = "tea";
    // Despite the variable's name this quest stays open: it needs 2 and is given 1 below, so tea
    // has to appear among the wants.
    done.triggerValue = 2;
    ReplenishNeedQuest anyNeed;
    UpgradeTaskQuest calls;
    calls.targetTask = "calls";
    calls.unlockTasks = true;
    std::vector<std::unique_ptr<QuestProgress>> list;
    list.push_back(std::make_unique<QuestProgress>(lamp));
    list.push_back(std::make_unique<QuestProgress>(anyPiece, 0));
    list.push_back(std::make_unique<QuestProgress>(coffee, 2));  // 2 of 1: done
    list.push_back(std::make_unique<QuestProgress>(done, 1));    // 1 of 2: open
    list.push_back(std::make_unique<QuestProgress>(anyNeed));
    list.push_back(std::make_unique<QuestProgress>(calls));

    const QuestWants wants = ReadQuests(list);
    ASSERT_EQ(wants.furniture.size(), 1u);
    EXPECT_EQ(wants.furniture[0], &catalogue[0]);
    EXPECT_TRUE(wants.anyFurniture);
    EXPECT_EQ(wants.minigames, std::vector<std::string>{"tea"});
    // The finished coffee quest is skipped before its kind is looked at, so it leaves neither a
    // uuid nor this flag behind.
    EXPECT_FALSE(wants.anyMinigame);
    EXPECT_TRUE(wants.needs.empty());
    EXPECT_TRUE(wants.anyNeed);
    ASSERT_EQ(wants.tasks.size(), 1u);
    EXPECT_EQ(wants.tasks[0].uuid, "calls");
    EXPECT_TRUE(wants.tasks[0].unlock);
    EXPECT_FALSE(wants.tasks[0].upgrade);
    EXPECT_TRUE(wants.WantsPlay());
    EXPECT_FALSE(ReadQuests({}).WantsPlay());
}

TEST_F(SimQuestsTest, APurchaseIsTheCheapestThatMovesAnOpenQuestOnAffordableOrNot) {
    stats->AddMoneyNoAnalytics(60, false);  // affords nothing below but the typing upgrade
    // Leaves calls as the only locked task, so "any unlock" and "any upgrade" have exactly one
    // candidate each.
    stats->UnlockWorkTask("typing");
    const QuestWants::Task anyUpgrade{"", false, true}, anyUnlock{"", true, false}, callsUpgrade{"calls", false, true};
    // In the mixed rows the unlock of calls at 120 beats the lamp at 300, but loses to the plant,
    // which costs 0 by advertisement.
    const struct {
        const char* note;
        std::vector<QuestWants::Task> tasks;
        std::vector<const Furniture*> pieces;
        bool anyPiece;
        std::string chosen;
    } cases[] = {
        {"nothing open", {}, {}, false, ""},
        {"an upgrade of any task: the unlocked one", {anyUpgrade}, {}, false, "upgrade typing 50"},
        {"an unlock of any task: the locked one", {anyUnlock}, {}, false, "unlock calls 120"},
        {"upgrades of a locked task wait for its unlock", {callsUpgrade}, {}, false, ""},
        {"the quest's piece, saved for", {}, {&catalogue[0]}, false, "piece lamp 300"},
        {"a piece of a later level is not for sale yet", {}, {&catalogue[1]}, false, ""},
        {"the cheaper of a piece and an unlock", {anyUnlock}, {&catalogue[0]}, false, "unlock calls 120"},
        {"any piece: the advertisement one costs nothing", {anyUnlock}, {}, true, "piece plant 0"},
    };
    for (const auto& c : cases) {
        QuestWants wants;
        wants.tasks = c.tasks;
        wants.furniture = c.pieces;
        wants.anyFurniture = c.anyPiece;
        EXPECT_EQ(Purchase(wants), c.chosen) << c.note;
    }

    // Once the plant is had, "any piece" is the cheapest money piece; the link piece is left alone
    // (in a plain group the console is a money piece at 10).
    stats->UnlockFurniture(catalogue[2]);
    // From here on the stats differ from those the table ran on, so these checks cannot be moved
    // above it.
    stats->EquipFurniture(catalogue[2]);
    QuestWants anyPiece;
    anyPiece.anyFurniture = true;
    // The plant is owned, the desk waits for level 2 and the console is a link piece in this
    // group, which leaves the lamp.
    EXPECT_EQ(Purchase(anyPiece), "piece lamp 300");
    EXPECT_EQ(Purchase(anyPiece, ABVariables{}), "piece console 10");
    // An owned target asks for nothing more.
    stats->UnlockFurniture(catalogue[0]);
    stats->EquipFurniture(catalogue[0]);
    QuestWants lamp;
    lamp.furniture = {&catalogue[0]};
    EXPECT_EQ(Purchase(lamp), "");
}

TEST_F(SimQuestsTest, APlayGoesToTheQuestsMinigameOrToOneThatRestoresTheQuestsNeed) {
    // The position in this list is the index the cases expect: coffee 0, chat 1, walk 2. Walk
    // gives only 0.5 of social, and the cases expect that not to count as restoring the need.
    const MinigameTemplates minigames{Minigame("coffee", 1, {{&focus, 1.0f}}), Minigame("chat", 3, {{&social, 1.0f}}),
                                      Minigame("walk", 1, {{&social, 0.5f}})};
    const ABVariables group;
    // The rows follow the order of preference. Walk, named by a quest, wins over coffee, which
    // would restore focus; chat is closed at level 1, so that row falls through to focus and
    // coffee.
    const struct {
        const char* note;
        int32_t level;
        std::vector<std::string> games;
        std::vector<const NeedResourceData*> needs;
        bool any;
        bool standIns;
        int index;
        bool standIn;
    } cases[] = {
        {"nothing asked", 1, {}, {}, false, true, -1, false},
        {"the named minigame", 1, {"walk"}, {&focus}, false, false, 2, false},
        {"a named minigame not open yet: the need's", 1, {"chat"}, {&focus}, false, false, 0, false},
        {"social is restored in full by chat only, open at 3", 3, {}, {&social}, false, false, 1, false},
        {"before that nothing restores social", 1, {}, {&social}, false, false, -1, false},
        {"unless the first minigame stands in for it", 1, {}, {&social}, false, true, 0, true},
        {"any play: the first open one", 1, {}, {}, true, false, 0, false},
    };
    for (const auto& c : cases) {
        QuestWants wants;
        wants.minigames = c.games;
        wants.needs = c.needs;
        wants.anyMinigame = c.any;
        const QuestPlay play = ChooseQuestPlay(wants, minigames, group, c.level, c.standIns);
        EXPECT_EQ(play.index, c.index) << c.note;
        // Checked in every row, so an ordinary play that wrongly carries a need fails too.
        EXPECT_EQ(play.standInFor, c.standIn ? &social : nullptr) << c.note;
    }
}

}  // namespace
