/*
 * Tests the furniture parser, the shipped catalogue, the link check and the values a piece derives
 * from its group. The parser tests build small JSON files from the Piece and File helpers and
 * compare either the linked result or the first fault reported. The shipped file is tested for the
 * variety of content it offers, not for exact pieces. The link, description and derived-value
 * tests need no loaded data and therefore run without the fixture.
 */
#include "data/furniture_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/economy_data.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"

using namespace Velmora;
using Platform::Log;

namespace {

// One piece as the file writes it; extra members are appended verbatim.
std::string Piece(const std::string& uuid, const std::string& extra = "") {
    // Supplies each required member, so a test only writes what it is about. The extra text comes
    // last; where it repeats a member such as furnitureZone, the later value is the one that
    // counts.
    return R"({"uuid":")" + uuid + R"(","defaultName":"Piece )" + uuid +
           R"(","unlockLevel":1,"cost":300,"charSelectCost":200,"icon":"bed","furnitureZone":"Bedroom")" +
           (extra.empty() ? "" : "," + extra) + "}";
}
std::string File(const std::string& plain, const std::string& charSelect = "") {
    // Both lists are written even when empty, since the parser refuses a file that lacks either;
    // an empty list is fine.
    return R"({"furniture":[)" + plain + R"(],"furniture_charSelect":[)" + charSelect + "]}";
}

// Silences the log's echo, as many of these tests provoke errors on purpose. The members are
// initialised before the constructor body runs, so Clear also drops whatever the set-up logged.
class FurnitureDataTest : public ::testing::Test {
protected:
    FurnitureDataTest() {
        Log::SetEcho(false);
        Log::Clear();
    }
    // Declared before needs, so the app exists by the time GameData() is called.
    Platform::HeadlessApp app;
    const NeedData& needs = GameData().needs;
};

// The pieces stand in the order c, a, b while the chain runs c to b to a, so one link points
// forward in the file and the other back.
TEST_F(FurnitureDataTest, PiecesLoadWithTheirEffectsZonesAndUpgradeChains) {
    const std::string text =
        File(Piece("c", R"("replaceFurniture":"b","furnitureZone":"Office")") + "," +
                 Piece("a", R"("FurnitureStatEffects":[{"statType":"focus","value":0.1},{"statType":"social","value":0.2}])") +
                 "," + Piece("b", R"("replaceFurniture":"a","earningsBonus":0.05,"furnitureZone":"LivingRoom")"),
             Piece("link", R"("unlockURL":"https://velmora.example/x","urlIcon":"users","replaceFurniture_charSelect":"t")") +
                 "," + Piece("t"));
    FurnitureCatalogues out;
    // An assertion rather than an expectation, because the lines below index into the result.
    ASSERT_TRUE(ParseFurnitureCatalogues(text, needs, out)) << Log::Count(Platform::LogLevel::Error);
    ASSERT_EQ(out.furniture.size(), 3u);
    const Furniture& c = out.furniture[0];
    const Furniture& a = out.furniture[1];
    const Furniture& b = out.furniture[2];
    // Piece writes Bedroom for each of them; c and b override it through their extra text, and a
    // keeps it.
    EXPECT_EQ(c.furnitureZone, FurnitureZone::Office);
    EXPECT_EQ(a.furnitureZone, FurnitureZone::Bedroom);
    EXPECT_EQ(b.furnitureZone, FurnitureZone::LivingRoom);
    EXPECT_EQ(c.replaceFurniture, &b);
    EXPECT_EQ(b.replaceFurniture, &a);
    EXPECT_EQ(a.replaceFurniture, nullptr);
    ASSERT_EQ(a.FurnitureStatEffects.size(), 2u);
    // Compares addresses: the effect must point at the need in the game's own data, not at an
    // equal copy.
    EXPECT_EQ(a.FurnitureStatEffects[1].statType, needs.Find("social"));
    EXPECT_FLOAT_EQ(a.FurnitureStatEffects[1].value, 0.2f);
    EXPECT_EQ(a.unlockLevel_charSelect, -1);  // left out: the plain level holds
    EXPECT_EQ(a.charSelectCost, 200);
    ASSERT_EQ(out.furnitureCharSelect.size(), 2u);
    EXPECT_EQ(out.furnitureCharSelect[0].replaceFurniture_charSelect, &out.furnitureCharSelect[1]);
    EXPECT_EQ(out.furnitureCharSelect[0].unlockURL, "https://velmora.example/x");
    // Moving the set keeps the chains pointing at its own pieces.
    FurnitureCatalogues moved = std::move(out);
    // Would fail if the move copied the pieces, as the link would still lead to the old storage.
    EXPECT_EQ(moved.furniture[0].replaceFurniture, &moved.furniture[2]);
}

// Each case pairs a file with part of the message it must cause. The first also spells out the
// file name; the rest start at the field.
TEST_F(FurnitureDataTest, AFaultyPieceRefusesTheFileNamingFieldAndReason) {
    struct Case {
        std::string text;
        std::string fault;
    };
    // The faults cover links, upgrades, duplicate ids, zones, effects, levels and prices, then an
    // unknown member and two missing ones. The last two cases are written by hand, since the
    // helpers can't leave out a required member.
    const std::vector<Case> cases{
        {File(Piece("a", R"("unlockURL":"http://velmora.example/x")")),
         "data/furniture.json: furniture[0].unlockURL: must be an https link"},
        {File(Piece("a", R"("unlockURL":"javascript:void")")), "furniture[0].unlockURL: must be an https link"},
        {File(Piece("a", R"("replaceFurniture":"nothing")")), "furniture[0].replaceFurniture: no piece \"nothing\""},
        {File(Piece("a", R"("replaceFurniture":"a")")), "furniture[0].replaceFurniture: a piece cannot upgrade itself"},
        {File(Piece("a", R"("replaceFurniture":"b")") + "," + Piece("b", R"("replaceFurniture":"a")")),
         "furniture[0].replaceFurniture: the upgrade chain runs in a circle"},
        {File(Piece("a") + "," + Piece("a")), "furniture[1].uuid: used twice"},
        {File(Piece("a", R"("furnitureZone":"Garage")")), "furniture[0].furnitureZone: must be Office"},
        {File(Piece("a", R"("FurnitureStatEffects":[{"statType":"luck","value":0.1}])")),
         "furniture[0].FurnitureStatEffects[0].statType: no need named \"luck\""},
        {File(Piece("a", R"("FurnitureStatEffects":[{"statType":"focus","value":-0.1}])")),
         "furniture[0].FurnitureStatEffects[0].value: must lie in 0..10"},
        {File(Piece("a", R"("unlockLevel_charSelect":0)")), "furniture[0].unlockLevel_charSelect: must be -1"},
        {File(Piece("a", R"("cost":-5)")), "furniture[0].cost: must be 0 or more"},
        {File("", Piece("a", R"("colour":"red")")), "furniture_charSelect[0].colour: unknown member"},
        {R"({"furniture":[{"uuid":"a"}],"furniture_charSelect":[]})", "furniture[0].defaultName: missing"},
        {R"({"furniture":[]})", "furniture_charSelect: missing"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that First() can't return a fault from the case before.
        DataFaultRecorder recorder;
        FurnitureCatalogues out;
        EXPECT_FALSE(ParseFurnitureCatalogues(c.text, needs, out)) << c.text;
        // Searches for the text anywhere in the message, so a case may leave out its end, as "must
        // be Office" does.
        EXPECT_NE(recorder.First().find(c.fault), std::string::npos) << recorder.First() << "\nwanted: " << c.fault;
    }
}

// Guards the content of the shipped file: an edit that drops the last ad piece or shortens the
// longest chain to two fails here, though the file would still load.
TEST_F(FurnitureDataTest, TheShippedCatalogueHasEveryZoneAChainOfThreeAnAdPieceAndALinkPiece) {
    const FurnitureCatalogues& shipped = LoadedFurnitureCatalogues();
    for (const std::vector<Furniture>* list : {&shipped.furniture, &shipped.furnitureCharSelect}) {
        for (FurnitureZone zone : ALL_FURNITURE_ZONES) {
            int count = 0;
            for (const Furniture& f : *list) count += f.furnitureZone == zone ? 1 : 0;
            EXPECT_GE(count, 2) << FurnitureZoneName(zone);
        }
        size_t longestChain = 0;
        bool byAd = false;
        for (const Furniture& f : *list) {
            // Counts the piece itself, so a chain of three has two links: for c to b to a the
            // count goes from 1 to 3.
            size_t length = 1;
            // This walk has no step limit; it ends because loading refuses circles.
            for (const Furniture* p = f.replaceFurniture; p != nullptr; p = p->replaceFurniture) ++length;
            longestChain = std::max(longestChain, length);
            byAd = byAd || f.unlockWithAd;
        }
        EXPECT_GE(longestChain, 3u);
        EXPECT_TRUE(byAd);
    }
    // Only the characterSelect list is searched, as UnlockedByLink is false for other groups.
    bool byLink = false;
    for (const Furniture& f : shipped.furnitureCharSelect) byLink = byLink || IsHttpsUrl(f.unlockURL);
    EXPECT_TRUE(byLink);
}

// The accepted links show that a path, query and fragment are optional. The refused ones each
// break one rule, such as a wrong scheme, a space, a user name, a port or a misplaced dot in the
// host.
TEST(FurnitureUrl, OnlyHttpsLinksToAPlainHostAreAccepted) {
    const struct {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://velmora.example/follow", true},
        {"https://velmora.example", true},
        {"https://shop.velmora-game.example/a?b=c#d", true},
        {"", false},
        {"https://", false},
        {"http://velmora.example/follow", false},
        {"HTTPS://velmora.example", false},
        {"ftp://velmora.example", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {" https://velmora.example", false},
        {"https://velmora.example/a b", false},
        {"https://user@velmora.example", false},
        {"https://velmora.example:8080/", false},
        {"https://.example", false},
        {"https://velmora..example", false},
        {"https:///path", false},
    };
    // The quotes around the link make the empty one and the one with a leading space readable in a
    // failure message.
    for (const auto& c : cases) EXPECT_EQ(IsHttpsUrl(c.url), c.accepted) << '"' << c.url << '"';
}

TEST(FurnitureDescription, EffectsAndBonusAreWordedByGroup) {
    // The effects below keep pointers to these two needs, so they must outlive every
    // GetDescription call.
    const NeedResourceData focus{"focus", "", "", 1.0f, 0.0f, ""};
    const NeedResourceData social{"social", "", "", 1.0f, 0.0f, ""};
    Furniture f;
    f.FurnitureStatEffects = {{&focus, 0.1f}, {&social, 0.15f}};
    f.earningsBonus = 0.05f;
    ABVariables plain;
    ABVariables improved;
    improved.choresImprovements1 = true;
    // The plain wording puts nothing between the phrases and leaves out the earnings bonus,
    // although it is set to 5% here.
    EXPECT_EQ(f.GetDescription(plain), "Increases focus by 10%Increases social by 15%");
    EXPECT_EQ(f.GetDescription(improved), "+10% to focus\n+15% to social\n+5% earnings");
    f.earningsBonus = 0.0f;
    f.FurnitureStatEffects = {{&focus, 0.125f}};
    // With no bonus the earnings line disappears and the line break of the last effect remains.
    EXPECT_EQ(f.GetDescription(improved), "+12.5% to focus\n");
}

// The first half leaves the characterSelect name and level unset to show the fallbacks. The second
// half sets them and checks that the plain group's answers don't change.
TEST(FurnitureDerivedValues, CharacterSelectGroupsUseTheirOwnFieldsWhereAuthored) {
    Furniture older;
    Furniture olderCharSelect;
    Furniture f;
    f.defaultName = "Lamp";
    f.unlockLevel = 3;
    f.cost = 500;
    f.charSelectCost = 0;
    f.replaceFurniture = &older;
    f.replaceFurniture_charSelect = &olderCharSelect;
    ABVariables plain;
    ABVariables select;
    select.characterSelect = true;
    EXPECT_EQ(f.Name(select), "Lamp");
    EXPECT_EQ(f.UnlockLevel(select), 3);  // -1 falls back to the plain level
    EXPECT_EQ(f.Cost(select), 0);         // no fallback: free for the group
    EXPECT_EQ(f.Cost(plain), 500);
    EXPECT_EQ(f.ReplaceFurniture(plain), &older);
    EXPECT_EQ(f.ReplaceFurniture(select), &olderCharSelect);
    f.charSelectName = "Reading Lamp";
    f.unlockLevel_charSelect = 2;
    EXPECT_EQ(f.Name(select), "Reading Lamp");
    EXPECT_EQ(f.Name(plain), "Lamp");
    EXPECT_EQ(f.UnlockLevel(select), 2);
    EXPECT_EQ(f.UnlockLevel(plain), 3);
}

}  // namespace
