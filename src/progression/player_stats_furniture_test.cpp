// Furniture ownership in the player's statistics: equip order, events, the saved text, and what a
// damaged saved text does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/store/open_store.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

// Each effect in the catalogue points at one of these two objects, and the tests tell effects
// apart by comparing addresses, not names. They stand at namespace scope so that the pointers stay
// good for as long as the catalogue does.
const NeedResourceData FOCUS{"focus", "", "", 1.0f, 0.001f, ""};
const NeedResourceData SOCIAL{"social", "", "", 1.0f, 0.001f, ""};

Furniture Piece(std::string uuid, float bonus, std::vector<FurnitureStatEffect> effects) {
    Furniture f;
    f.uuid = std::move(uuid);
    // Read back from the field, because the parameter has just been moved from and no longer holds
    // the id.
    f.defaultName = f.uuid;
    f.earningsBonus = bonus;
    f.FurnitureStatEffects = std::move(effects);
    return f;
}

// The statistics keep pointers into their catalogue, so this one lives at namespace scope and
// outlasts each test's instance. The tests address pieces by position: 0 is the desk, 1 the lamp,
// 2 the sofa. The bonuses differ, so a sum shows which pieces are equipped, and the lamp has no
// effects at all.
const std::vector<Furniture> CATALOGUE{
    Piece("desk", 0.1f, {{&FOCUS, 0.2f}}),
    Piece("lamp", 0.05f, {}),
    Piece("sofa", 0.25f, {{&SOCIAL, 0.3f}, {&FOCUS, 0.1f}}),
};
const std::vector<WorkTask> NO_TASKS;

class PlayerStatsFurnitureTest : public ::testing::Test {
protected:
    PlayerStatsFurnitureTest() {
        Log::SetEcho(false);
        Log::Clear();
        Start();
    }

    // A new run of the game on the same saved game.
    void Start() {
        // The previous app is destroyed before its successor is built, while the disk stays and
        // carries the saved keys over.
        app.reset();
        HeadlessSettings settings;
        settings.store = OpenMemoryStore(disk);
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Velmora::Testing::CreatePersistentInstances();
    }
    KeyValueStore& Store() { return app->GetEngine().Store(); }

    // Declared before the app, so it exists when the constructor body calls Start and is destroyed
    // after the app that uses it.
    std::shared_ptr<MemoryStoreDisk> disk = std::make_shared<MemoryStoreDisk>();
    std::unique_ptr<HeadlessApp> app;
};

// Follows the three pieces through unlocking, equipping and unequipping on one instance, so each
// block starts from the state the one before it left behind.
TEST_F(PlayerStatsFurnitureTest, EquipOrderEventsAndTheSavedText) {
    PlayerStats stats(NO_TASKS, CATALOGUE);
    for (const Furniture& f : CATALOGUE) EXPECT_FALSE(stats.IsFurnitureUnlocked(f));
    EXPECT_FALSE(Store().HasKey(SaveLoadManager::FURNITURE));

    std::vector<std::string> equipped, unequipped;
    // The handlers write into the vectors above. The subscriptions are declared after them and so
    // end first.
    Subscription on =
        PlayerStats::SubscribeFurnitureEquipped([&](const Furniture& f) { equipped.push_back(f.uuid); });
    Subscription off =
        PlayerStats::SubscribeFurnitureUnequipped([&](const Furniture& f) { unequipped.push_back(f.uuid); });

    stats.UnlockFurniture(CATALOGUE[1]);
    EXPECT_TRUE(stats.IsFurnitureUnlocked(CATALOGUE[1]));
    EXPECT_FALSE(stats.IsFurnitureEquipped(CATALOGUE[1]));
    EXPECT_TRUE(equipped.empty());  // unlocking is silent

    // The sofa and the desk were still locked: equipping needs no unlock beforehand.
    stats.EquipFurniture(CATALOGUE[2]);
    stats.EquipFurniture(CATALOGUE[0]);
    stats.EquipFurniture(CATALOGUE[2]);  // a second equip neither repeats the event nor the entry
    EXPECT_EQ(equipped, (std::vector<std::string>{"sofa", "desk"}));
    // 0.25 for the sofa plus 0.1 for the desk; the lamp is unlocked but not equipped, so its 0.05
    // stays out.
    EXPECT_FLOAT_EQ(stats.TotalFurnitureEarningsBonus(), 0.35f);
    const std::vector<FurnitureStatEffect> effects = stats.GetEquippedFurnitureStatEffects();
    ASSERT_EQ(effects.size(), 3u);  // equip order, each piece's effects in order
    EXPECT_EQ(effects[0].statType, &SOCIAL);
    EXPECT_EQ(effects[1].statType, &FOCUS);
    EXPECT_FLOAT_EQ(effects[1].value, 0.1f);
    EXPECT_FLOAT_EQ(effects[2].value, 0.2f);
    // Catalogue order, every record, locked ones too, states as integers.
    EXPECT_EQ(Store().GetString(SaveLoadManager::FURNITURE, ""),
              R"({"furnitureIds":["desk","lamp","sofa"],"states":[2,1,2]})");

    // Unequipping drops a piece back to unlocked, not to locked, and takes its 0.25 out of the
    // sum.
    stats.UnequipFurniture(CATALOGUE[2]);
    EXPECT_EQ(unequipped, (std::vector<std::string>{"sofa"}));
    EXPECT_TRUE(stats.IsFurnitureUnlocked(CATALOGUE[2]));
    EXPECT_FALSE(stats.IsFurnitureEquipped(CATALOGUE[2]));
    EXPECT_FLOAT_EQ(stats.TotalFurnitureEarningsBonus(), 0.1f);

    // Unlocking an equipped piece again changes nothing: it stays equipped, once, with its effect on,
    // and a later equip neither repeats the entry nor the event.
    stats.UnlockFurniture(CATALOGUE[0]);
    EXPECT_TRUE(stats.IsFurnitureEquipped(CATALOGUE[0]));
    stats.EquipFurniture(CATALOGUE[0]);
    EXPECT_EQ(stats.GetEquippedFurnitureStatEffects().size(), 1u);
    EXPECT_FLOAT_EQ(stats.TotalFurnitureEarningsBonus(), 0.1f);
    EXPECT_EQ(Store().GetString(SaveLoadManager::FURNITURE, ""),
              R"({"furnitureIds":["desk","lamp","sofa"],"states":[2,1,1]})");

    Furniture stranger = Piece("throne", 9.0f, {});
    stats.EquipFurniture(stranger);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Could not find furniture with id: throne"));
    // Still the sofa and the desk: the unknown piece raised no event.
    EXPECT_EQ(equipped.size(), 2u);
    EXPECT_FALSE(stats.IsFurnitureUnlocked(stranger));
}

// The text lists the sofa before the desk, the reverse of the catalogue, so the effects show which
// order counts. The sofa is equipped, the unknown id is skipped with a warning, the lamp is merely
// unlocked, the desk is equipped, and the repeated sofa adds no second entry. That gives the
// sofa's 0.3 and 0.1, then the desk's 0.2 at index 2.
TEST_F(PlayerStatsFurnitureTest, ARestartRestoresEquippedPiecesInSavedOrder) {
    Store().SetString(SaveLoadManager::FURNITURE,
                      R"({"furnitureIds":["sofa","gone","lamp","desk","sofa"],"states":[2,2,1,2,2]})");
    PlayerStats stats(NO_TASKS, CATALOGUE);
    EXPECT_TRUE(stats.IsFurnitureEquipped(CATALOGUE[2]));
    EXPECT_TRUE(stats.IsFurnitureUnlocked(CATALOGUE[1]));
    EXPECT_FALSE(stats.IsFurnitureEquipped(CATALOGUE[1]));
    const std::vector<FurnitureStatEffect> effects = stats.GetEquippedFurnitureStatEffects();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Saved furniture gone is not in the catalogue"));
    ASSERT_EQ(effects.size(), 3u);  // sofa first, once, then the desk
    EXPECT_EQ(effects[0].statType, &SOCIAL);
    EXPECT_FLOAT_EQ(effects[2].value, 0.2f);
}

TEST_F(PlayerStatsFurnitureTest, DamagedSavedTextKeepsEverythingLockedAndTheRestOfTheGame) {
    struct Case {
        const char* text;
        const char* log;
    };
    // The first text has states but no ids, the second is no JSON at all. The third parses, but 7
    // is not an UnlockState and the lamp has no state of its own, so both pieces stay locked.
    for (const Case& c :
         {Case{"{\"states\":[2]}", "Something went wrong when loading furniture data."},
          Case{"not json", "Something went wrong when loading furniture data."},
          Case{"{\"furnitureIds\":[\"desk\",\"lamp\"],\"states\":[7]}", "keeping it locked"}}) {
        // Emptied for each case, so a message left by the previous text cannot satisfy the check.
        Log::Clear();
        Store().SetString(SaveLoadManager::FURNITURE, c.text);
        Store().SetInt(SaveLoadManager::STAT_MONEY, 77);
        PlayerStats stats(NO_TASKS, CATALOGUE);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.log) || Log::Contains(LogLevel::Warning, c.log))
            << c.text;
        for (const Furniture& f : CATALOGUE) EXPECT_FALSE(stats.IsFurnitureUnlocked(f)) << c.text;
        EXPECT_TRUE(stats.GetEquippedFurnitureStatEffects().empty());
        EXPECT_EQ(stats.Money(), 77);
    }
}

// The desk goes from equipped straight to locked and its 0.1 leaves the sum. The test looks at the
// state in memory and leaves the saved keys alone.
TEST_F(PlayerStatsFurnitureTest, ClearDataLocksEverything) {
    PlayerStats stats(NO_TASKS, CATALOGUE);
    stats.EquipFurniture(CATALOGUE[0]);
    stats.ClearData();
    EXPECT_FALSE(stats.IsFurnitureUnlocked(CATALOGUE[0]));
    EXPECT_FLOAT_EQ(stats.TotalFurnitureEarningsBonus(), 0.0f);
}

}  // namespace
