/*
 * Checks the furniture rules without a room: the plan for upgrade chains, the shop order, the
 * choice of unlock way, purchases and zone counts. The first three build small catalogues by hand
 * and need no running game. The fixture adds a headless app, the persistent instances and a
 * PlayerStats of its own for the tests that change money, level and ownership.
 */
#include "furniture/furniture_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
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

namespace {

std::vector<std::string> Ids(const std::vector<const Furniture*>& pieces) {
    std::vector<std::string> ids;
    for (const Furniture* f : pieces) ids.push_back(f->uuid);
    return ids;
}

// A chain of three (desk <- desk2 <- desk3) and a loose lamp, in the order given.
std::vector<Furniture> ChainCatalogue(const std::vector<std::string>& order) {
    // The pieces point at each other inside this vector, so all of them are added before any link
    // is made; a later push_back could move them and leave the links dangling. Returning the
    // vector keeps its elements where they are.
    std::vector<Furniture> pieces;
    for (const std::string& id : order) pieces.push_back(Testing::TestPiece(id, 1, 100));
    auto find = [&](const std::string& id) -> Furniture* {
        for (Furniture& f : pieces) {
            if (f.uuid == id) return &f;
        }
        // The links below use the result unchecked, so every order must name desk, desk2, desk3
        // and lamp.
        return nullptr;
    };
    find("desk2")->replaceFurniture = find("desk");
    find("desk3")->replaceFurniture = find("desk2");
    // Only the oldest desk names the desk's placeholder, so the spot is hidden in the full chain
    // only if the plan also collects placeholders from replaced pieces.
    find("desk")->replaceableFurnitureID = "desk_spot";
    find("lamp")->replaceableFurnitureID = "lamp_spot";
    return pieces;
}

TEST(FurnitureRoomPlan, AnOwnedChainShowsOnlyItsLastPieceInEveryCatalogueOrder) {
    const ABVariables group;
    const std::vector<std::vector<std::string>> orders{
        {"desk", "desk2", "desk3", "lamp"},
        {"desk3", "desk2", "desk", "lamp"},
        {"desk2", "lamp", "desk3", "desk"},
        {"lamp", "desk3", "desk", "desk2"},
    };
    // The orders put upgrades before, after and between the pieces they replace, so a plan that
    // decided in a single pass over the catalogue would fail for some of them.
    for (const auto& order : orders) {
        const std::vector<Furniture> catalogue = ChainCatalogue(order);
        const FurnitureRoomPlan all = PlanFurnitureRoom(catalogue, group, [](const Furniture&) { return true; });
        std::vector<std::string> shown = Ids(all.shown);
        // The plan keeps catalogue order, which differs from case to case: the last order gives
        // lamp before desk3. Sorting lets one expected list serve them all.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<std::string>{"desk3", "lamp"})) << order[0];
        EXPECT_EQ(all.replaced.size(), 2u) << order[0];
        EXPECT_EQ(std::set<std::string>(all.hiddenPlaceholders.begin(), all.hiddenPlaceholders.end()),
                  (std::set<std::string>{"desk_spot", "lamp_spot"}));

        // Owning the first two of the chain shows the second; none of the chain shows nothing of it.
        const FurnitureRoomPlan two = PlanFurnitureRoom(
            catalogue, group, [](const Furniture& f) { return f.uuid == "desk" || f.uuid == "desk2"; });
        // With desk3 not equipped nothing replaces desk2, and the lamp is left out because the
        // predicate refuses it.
        EXPECT_EQ(Ids(two.shown), (std::vector<std::string>{"desk2"}));
        const FurnitureRoomPlan none = PlanFurnitureRoom(catalogue, group, [](const Furniture&) { return false; });
        EXPECT_TRUE(none.shown.empty() && none.replaced.empty() && none.hiddenPlaceholders.empty());
    }
}

TEST(FurnitureShopOrder, LevelThenCostUsingTheGroupsValues) {
    std::vector<Furniture> catalogue{Testing::TestPiece("b", 2, 100), Testing::TestPiece("a", 1, 900), Testing::TestPiece("c", 2, 50), Testing::TestPiece("d", 1, 10)};
    // Only b has its values changed for characterSelect groups. It goes from level 2 and cost 100,
    // the last place, to level 1 and cost 5, ahead of d at level 1 and cost 10.
    catalogue[0].unlockLevel_charSelect = 1;  // level 1 for characterSelect groups
    catalogue[0].charSelectCost = 5;
    ABVariables plain;
    ABVariables select;
    select.characterSelect = true;
    EXPECT_EQ(Ids(SortFurnitureForShop(catalogue, plain)), (std::vector<std::string>{"d", "a", "c", "b"}));
    EXPECT_EQ(Ids(SortFurnitureForShop(catalogue, select)), (std::vector<std::string>{"b", "d", "a", "c"}));
    EXPECT_TRUE(SortFurnitureForShop({}, plain).empty());
}

TEST(FurnitureUnlockWay, LinkThenAdvertisementThenMoney) {
    Furniture f = Testing::TestPiece("tv", 1, 100);
    ABVariables plain;
    ABVariables select;
    select.characterSelect = true;
    Log::SetEcho(false);
    // Each row gives a link, the advertisement flag and the expected way for a plain and a
    // characterSelect group. The last two rows have links without https: the plain group still
    // gets money or the advertisement, while the other gets None.
    const struct {
        const char* url;
        bool ad;
        FurnitureUnlockWay forPlain;
        FurnitureUnlockWay forSelect;
    } cases[] = {
        {"", false, FurnitureUnlockWay::Money, FurnitureUnlockWay::Money},
        {"", true, FurnitureUnlockWay::Advertisement, FurnitureUnlockWay::Advertisement},
        {"https://velmora.example/f", true, FurnitureUnlockWay::Advertisement, FurnitureUnlockWay::Link},
        {"https://velmora.example/f", false, FurnitureUnlockWay::Money, FurnitureUnlockWay::Link},
        {"http://velmora.example/f", false, FurnitureUnlockWay::Money, FurnitureUnlockWay::None},
        {"velmora.example", true, FurnitureUnlockWay::Advertisement, FurnitureUnlockWay::None},
    };
    for (const auto& c : cases) {
        f.unlockURL = c.url;
        f.unlockWithAd = c.ad;
        EXPECT_EQ(UnlockWayOf(f, plain), c.forPlain) << c.url << c.ad;
        EXPECT_EQ(UnlockWayOf(f, select), c.forSelect) << c.url << c.ad;
    }
}

// Gives each test four pieces that are refused for different reasons: bed is plain, bed2 needs
// level 2 and the bed, lamp needs level 3, and plant is free but offered by advertisement. The
// catalogue is initialised before the constructor body runs, so the body can link its pieces and
// then hand it to PlayerStats. It must not grow afterwards, as bed2 points at its first element.
class FurnitureAcquisitionTest : public ::testing::Test {
protected:
    FurnitureAcquisitionTest() {
        Log::SetEcho(false);
        Log::Clear();
        HeadlessSettings settings;
        // A new memory disk for every test keeps saved progress from one test out of the next.
        settings.store = OpenMemoryStore(std::make_shared<MemoryStoreDisk>());
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Velmora::Testing::CreatePersistentInstances();
        catalogue[1].replaceFurniture = &catalogue[0];
        catalogue[3].unlockWithAd = true;
        stats = std::make_unique<PlayerStats>(std::vector<WorkTask>{}, catalogue);
    }
    std::unique_ptr<HeadlessApp> app;
    std::vector<Furniture> catalogue{Testing::TestPiece("bed", 1, 300, FurnitureZone::Bedroom),
                                     Testing::TestPiece("bed2", 2, 800, FurnitureZone::Bedroom),
                                     Testing::TestPiece("lamp", 3, 100, FurnitureZone::Office),
                                     Testing::TestPiece("plant", 1, 0, FurnitureZone::Office)};
    std::unique_ptr<PlayerStats> stats;
    ABVariables group;
};

TEST_F(FurnitureAcquisitionTest, MoneyBuysOnlyWhatTheLevelAndPrerequisiteAllowAndWhatThePlayerCanPay) {
    std::vector<std::string> heard;
    // The subscription is held for the whole test so that each equip is recorded; a refused
    // purchase must add nothing to the list.
    Subscription listen = PlayerStats::SubscribeFurnitureEquipped([&](const Furniture& f) { heard.push_back(f.uuid); });
    EXPECT_FALSE(BuyFurnitureWithMoney(catalogue[0], group, *stats));  // 0 money
    // 1000 covers the lamp's 100, so from here on a refusal of the lamp is down to its level. The
    // plant costs nothing and needs level 1, so only its unlock way stops it.
    stats->AddMoneyNoAnalytics(1000, false);
    EXPECT_FALSE(BuyFurnitureWithMoney(catalogue[2], group, *stats));  // level 3 needed
    EXPECT_FALSE(BuyFurnitureWithMoney(catalogue[3], group, *stats));  // an advertisement piece
    // Level 2 satisfies bed2 and 1000 covers its 800, which leaves the missing bed as the one
    // reason to refuse it.
    stats->LevelUp();
    EXPECT_FALSE(BuyFurnitureWithMoney(catalogue[1], group, *stats));  // the bed it upgrades is not owned
    EXPECT_EQ(stats->Money(), 1000);
    EXPECT_TRUE(heard.empty());

    EXPECT_TRUE(BuyFurnitureWithMoney(catalogue[0], group, *stats));
    EXPECT_EQ(stats->Money(), 700);
    EXPECT_TRUE(stats->IsFurnitureEquipped(catalogue[0]));
    EXPECT_FALSE(BuyFurnitureWithMoney(catalogue[0], group, *stats));  // owned already
    EXPECT_FALSE(BuyFurnitureWithMoney(catalogue[1], group, *stats));  // 800 with 700 held
    // The bed took 300 of the 1000. Adding 100 to the 700 left gives exactly the 800 that bed2
    // costs, so a price equal to the money held is accepted and leaves 0.
    stats->AddMoneyNoAnalytics(100, false);
    EXPECT_TRUE(BuyFurnitureWithMoney(catalogue[1], group, *stats));
    EXPECT_EQ(stats->Money(), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"bed", "bed2"}));
    // Both stay equipped: the older bed only hides in the room.
    EXPECT_TRUE(stats->IsFurnitureEquipped(catalogue[0]));
    EXPECT_EQ(Ids(PlanFurnitureRoom(catalogue, group, *stats).shown), (std::vector<std::string>{"bed2"}));

    // Completing does not ask for the unlock way, so it accepts the plant that the money way
    // refused. The second call fails because the piece is now owned, and no fourth equip is heard.
    EXPECT_TRUE(CompleteFurnitureAcquisition(catalogue[3], group, *stats));  // the advertisement paid out
    EXPECT_FALSE(CompleteFurnitureAcquisition(catalogue[3], group, *stats));
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(FurnitureAcquisitionTest, ZoneCountsIncludeEmptyZonesWithoutDividing) {
    const std::vector<const Furniture*> sorted = SortFurnitureForShop(catalogue, group);
    // Unlocking straight through the stats skips the level, prerequisite and price checks, which
    // do not matter to the counts.
    stats->UnlockFurniture(catalogue[0]);
    stats->EquipFurniture(catalogue[0]);
    const struct {
        FurnitureZone zone;
        int32_t owned;
        int32_t total;
        float fraction;
        const char* label;
    } cases[] = {
        {FurnitureZone::Bedroom, 1, 2, 0.5f, "Bedroom\n<size=70%>(1/2)"},
        {FurnitureZone::Office, 0, 2, 0.0f, "Office\n<size=70%>(0/2)"},
        {FurnitureZone::LivingRoom, 0, 0, 0.0f, "LivingRoom\n<size=70%>(0/0)"},
    };
    for (const auto& c : cases) {
        const FurnitureZoneCount count = CountFurnitureInZone(sorted, c.zone, *stats);
        EXPECT_EQ(count.owned, c.owned);
        EXPECT_EQ(count.total, c.total);
        // Exact comparison works here because 0.5 and 0 have exact float values.
        EXPECT_EQ(count.Fraction(), c.fraction);  // exactly 0 for the empty zone, never NaN
        EXPECT_EQ(count.Label(std::string(FurnitureZoneName(c.zone))), c.label);
    }
}

}  // namespace
