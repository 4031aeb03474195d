/*
 * Checks the furniture choice against a real PlayerStats, and the report's figures against numbers
 * worked out by hand. The policy tests share a fixture that starts a headless app on a memory
 * store, creates the game's persistent instances and then builds the stats over a small catalogue;
 * each test moves level, money and owned pieces and asks which uuid is chosen. The report tests
 * need no game and run on plain samples and pieces.
 */
#include "sim_furniture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/store/open_store.h"
#include "progression/player_stats.h"
#include "sim_report.h"
#include "support/furniture_pieces.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;
using namespace VelmoraSim;

namespace {

// Each test gets a fresh fixture, so levels, money and pieces gained in one do not reach the next.
class SimFurniturePolicyTest : public ::testing::Test {
protected:
    SimFurniturePolicyTest() {
        Log::SetEcho(false);
        HeadlessSettings settings;
        settings.store = OpenMemoryStore(std::make_shared<MemoryStoreDisk>());
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Velmora::Testing::CreatePersistentInstances();
        // These links point into the catalogue vector itself, so it must not grow or be reordered
        // afterwards. They and the unlock flags are set before the stats are built from the
        // catalogue.
        Find("chair2").replaceFurniture = &Find("chair");
        Find("chair2").replaceFurniture_charSelect = &Find("chair");
        Find("tv").unlockWithAd = true;
        Find("console").unlockURL = "https://example.org/console";
        stats = std::make_unique<PlayerStats>(std::vector<WorkTask>{}, catalogue);
    }
    // Returns the catalogue's own element, so changes made through it stay. An unknown uuid
    // throws, and a misspelt name fails the test instead of passing unnoticed.
    Furniture& Find(const std::string& uuid) {
        for (Furniture& f : catalogue) {
            if (f.uuid == uuid) return f;
        }
        throw std::runtime_error("no piece " + uuid);
    }
    void Own(const std::string& uuid) {
        stats->UnlockFurniture(Find(uuid));
        stats->EquipFurniture(Find(uuid));
    }
    // Moves the balance by the difference to reach an exact amount: from 5000 to 999 it spends
    // 4001, from 150 to 200 it adds 50.
    void SetMoney(int32_t amount) {
        if (amount >= stats->Money())
            stats->AddMoneyNoAnalytics(amount - stats->Money(), false);
        else
            stats->SpendMoney(stats->Money() - amount, "Test", "money");
    }
    // The pieces in authored order, which is not by price: the chair at 300 comes first.
    std::vector<const Furniture*> Order() const {
        std::vector<const Furniture*> order;
        for (const Furniture& f : catalogue) order.push_back(&f);
        return order;
    }
    // An empty string means no piece was chosen. The way is dropped here, so a test that cares
    // about it calls ChooseFurniture directly.
    std::string Chosen(const ABVariables& group, const FurniturePolicy& policy) {
        const FurnitureChoice choice = ChooseFurniture(Order(), group, *stats, policy);
        return choice.piece != nullptr ? choice.piece->uuid : "";
    }

    // Declared first and so destroyed last, after the stats and the catalogue.
    std::unique_ptr<HeadlessApp> app;
    // Two level-1 pieces of one price, so the order given decides between them.
    std::vector<Furniture> catalogue{Testing::TestPiece("chair", 1, 300),  Testing::TestPiece("lamp", 1, 100),
                                     Testing::TestPiece("rug", 1, 100, FurnitureZone::LivingRoom),
                                     Testing::TestPiece("chair2", 2, 500), Testing::TestPiece("bed", 2, 200, FurnitureZone::Bedroom),
                                     Testing::TestPiece("tv", 2, 0, FurnitureZone::LivingRoom),
                                     Testing::TestPiece("console", 1, 0, FurnitureZone::LivingRoom)};
    // Built in the constructor's body, once the catalogue above is filled and linked.
    std::unique_ptr<PlayerStats> stats;
};

TEST_F(SimFurniturePolicyTest, TakesTheCheapestPieceItMayHaveOnceHalfItsMoneyCoversIt) {
    ABVariables charSelect;
    charSelect.characterSelect = true;  // the console is a link piece here and never taken
    FurniturePolicy noAds;
    // Without this the tv would win every level 2 row, and prices would decide nothing there.
    noAds.watchesAds = false;
    const struct {
        const char* note;
        int32_t level;
        std::vector<std::string> owned;
        int32_t money;
        std::string chosen;
    } cases[] = {
        {"the cheapest, 100, is more than half of 150", 1, {}, 150, ""},
        {"of the two at 100 the first in the order given", 1, {}, 200, "lamp"},
        {"the other one at 100 next", 1, {"lamp"}, 200, "rug"},
        {"the chair's upgrade waits for its level", 1, {"lamp", "rug"}, 5000, "chair"},
        {"the bed is cheaper than the chair", 2, {"lamp", "rug"}, 5000, "bed"},
        {"the upgrade waits for the chair", 2, {"lamp", "rug", "bed"}, 5000, "chair"},
        {"the upgrade at 500 wants 1000 held", 2, {"lamp", "rug", "bed", "chair"}, 999, ""},
        {"then it is bought", 2, {"lamp", "rug", "bed", "chair"}, 1000, "chair2"},
        {"nothing left to buy by money", 2, {"lamp", "rug", "bed", "chair", "chair2"}, 100000, ""},
    };
    // The rows run on one set of stats and build on each other: levels only rise and pieces are
    // only added. A new row therefore needs at least the level and the pieces of the row before
    // it. Money alone is set afresh and may fall.
    for (const auto& c : cases) {
        while (stats->CurrentLevel() < c.level) stats->LevelUp();
        for (const std::string& uuid : c.owned) {
            if (!stats->IsFurnitureUnlocked(Find(uuid))) Own(uuid);
        }
        SetMoney(c.money);
        EXPECT_EQ(Chosen(charSelect, noAds), c.chosen) << c.note;
    }
}

TEST_F(SimFurniturePolicyTest, AnAdvertisementPieceComesFirstForAPlayerWhoWatchesAds) {
    const ABVariables plain;
    FurniturePolicy noAds;
    noAds.watchesAds = false;
    // The tv unlocks at level 2; at level 1 it could not be acquired and the advertisement rule
    // would not be reached.
    stats->LevelUp();
    SetMoney(10000);
    // Passing the tv by, the player buys the cheapest money piece: without characterSelect the console's
    // link means nothing, so it is a money piece at 0.
    EXPECT_EQ(Chosen(plain, noAds), "console");

    const FurnitureChoice choice = ChooseFurniture(Order(), plain, *stats, FurniturePolicy{});
    // Stops the test here on a null piece, as the next line dereferences it.
    ASSERT_NE(choice.piece, nullptr);
    EXPECT_EQ(choice.piece->uuid, "tv");
    EXPECT_EQ(choice.way, FurnitureUnlockWay::Advertisement);
    // Also with no money at all, and only once.
    SetMoney(0);
    EXPECT_EQ(Chosen(plain, FurniturePolicy{}), "tv");
    Own("tv");
    // Once owned, the tv is no longer offered and the money rule decides. The console passes with
    // an empty purse because its cost of 0 is not more than half of 0.
    EXPECT_EQ(Chosen(plain, FurniturePolicy{}), "console");
}

TEST(SimFurnitureReport, MinutesOfEarningsUseTheMeanOfTheLevelsSamples) {
    std::vector<Sample> samples(4);
    samples[0].level = 1, samples[0].moneyPerSecond = 0.4f;
    samples[1].level = 1, samples[1].moneyPerSecond = 0.6f;
    samples[2].level = 2, samples[2].moneyPerSecond = 2.0f;
    // A sample without earnings still counts: the level 2 mean is (2.0 + 0.0) / 2 = 1.0, so 600
    // takes 10 minutes and not 5.
    samples[3].level = 2, samples[3].moneyPerSecond = 0.0f;
    const LevelEarnings earnings = EarningsByLevel(samples);
    EXPECT_NEAR(earnings.Minutes(150, 1), 5.0, 1e-6);  // 150 / (0.5 x 60)
    EXPECT_NEAR(earnings.Minutes(600, 2), 10.0, 1e-6);
    EXPECT_LT(earnings.Minutes(100, 3), 0.0);  // never played there

    FurniturePurchase bought;
    bought.cost = 300;
    bought.moneyPerSecond = 2.5f;
    EXPECT_NEAR(bought.MinutesOfEarnings(), 2.0, 1e-6);
    // Cost and earnings stay set, so the flag alone has to bring the result to 0.
    bought.byAdvertisement = true;
    EXPECT_EQ(bought.MinutesOfEarnings(), 0.0);
}

TEST(SimFurnitureReport, GapsNameEveryZoneAndLevelWithNothingNewByMoney) {
    std::vector<Furniture> pieces{Testing::TestPiece("desk", 1, 100), Testing::TestPiece("lamp", 2, 0), Testing::TestPiece("bed", 1, 50, FurnitureZone::Bedroom),
                                  Testing::TestPiece("sofa", 1, 80, FurnitureZone::LivingRoom),
                                  Testing::TestPiece("console", 2, 0, FurnitureZone::LivingRoom)};
    // Level 1 has a money piece in each of the three zones. At level 2 the lamp comes by
    // advertisement, the console by link and the bedroom has no piece, which gives the three
    // wordings.
    pieces[1].unlockWithAd = true;
    pieces[4].unlockURL = "https://example.org/console";
    ABVariables charSelect;
    charSelect.characterSelect = true;
    std::vector<const Furniture*> order;
    for (const Furniture& f : pieces) order.push_back(&f);
    // The whole vector is compared, so the order of the zones is checked along with the texts.
    EXPECT_EQ(FurnitureGaps(order, charSelect, 2),
              (std::vector<std::string>{"Office at level 2: by advertisement only", "Bedroom at level 2: nothing",
                                        "LivingRoom at level 2: by link only"}));
    // A plain group buys the console with money, at 0.
    EXPECT_EQ(FurnitureGaps(order, ABVariables{}, 2),
              (std::vector<std::string>{"Office at level 2: by advertisement only", "Bedroom at level 2: nothing"}));
}

}  // namespace
