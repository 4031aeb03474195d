// The furniture shop on the real main scene: its entries in the shop's order, one zone shown at a
// time, the zone buttons with their counts and bars, the buy-now badges, the camera's moves and the
// shop's events.
#include "ui/furniture_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/framework/camera_system.h"
#include "platform/math/vector.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/furniture_shop_fixture.h"
#include "support/group_flags.h"

using namespace Platform;
using namespace Velmora;

namespace {

// Every test here launches a player and drives the shop through the base fixture's helpers. This
// class adds counts of the shop's two static events and camera viewpoints at known places, so that
// events and camera moves can be checked exactly.
class FurnitureMenuTest : public Testing::FurnitureShopFixture {
protected:
    void Started() override {
        FurnitureShopFixture::Started();
        // Zeroing after the base's own Started leaves out any event raised while it ran, and gives
        // a test that launches twice fresh counts for its second run.
        opened = 0;
        closed = 0;
        openedSubscription = FurnitureMenu::OnFurnitureMenuOpened.Subscribe([this] { ++opened; });
        closedSubscription = FurnitureMenu::OnFurnitureMenuClosed.Subscribe([this] { ++closed; });
    }
    const FurnitureZoneButton& Zone(FurnitureZone zone) {
        const FurnitureZoneButton* button = Menu().ZoneButton(zone);
        EXPECT_NE(button, nullptr);
        return *button;
    }
    // Enabled alone is not enough: a badge in a zone that is not on screen can be enabled while
    // its entry is inactive. Only both conditions together mean that the player can see it.
    static bool BadgeShown(const Ref<Image>& badge) {
        return badge->Enabled() && badge->gameObject().ActiveInHierarchy();
    }
    // Works from the catalogue and the player's stats, not from the numbers stored on the zone
    // button, so a button left with old counts shows up as a mismatch.
    static FurnitureZoneCount Count(FurnitureZone zone) {
        return CountFurnitureInZone(Sorted(), zone, PlayerStats::Instance());
    }
    // A viewpoint per zone, each at a place of its own, for a scene that does not author them yet.
    void GiveZoneViewpoints() {
        GameManager& manager = GameManager::Instance();
        manager.zoneInfo.clear();
        float x = -3.0f;
        for (FurnitureZone zone : ALL_FURNITURE_ZONES) {
            Transform& glide = GameObject::Create("Glide").transform();
            // Zones get x = -3, 0, 3 and so on. Within one zone the glide and drop-in points
            // differ by 1 in height and 1 in depth, about 1.41 apart, so a camera at the wrong one
            // of the pair is far outside the tests' 0.01 tolerance.
            glide.SetPosition(Vector3(x, 2.0f, -3.0f));
            Transform& drop = GameObject::Create("DropIn").transform();
            drop.SetPosition(Vector3(x, 3.0f, -2.0f));
            manager.zoneInfo.push_back(FurnitureZoneCameraData{zone, glide, drop});
            x += 3.0f;
        }
    }
    Vector3 CameraPosition() { return GameManager::Instance().CamSystem()->transform().Position(); }
    // With dropIn the second transform of the zone's data is the expected place, otherwise the
    // first. A zone without data records a failure and returns a default vector, so the test
    // carries on to its other checks.
    Vector3 ViewpointOf(FurnitureZone zone, bool dropIn) {
        for (const FurnitureZoneCameraData& z : GameManager::Instance().zoneInfo) {
            if (z.zone == zone) return (dropIn ? z.camTransform2 : z.camTransform)->Position();
        }
        ADD_FAILURE() << "no viewpoint";
        return {};
    }

    int opened = 0;
    int closed = 0;
    Subscription openedSubscription;
    Subscription closedSubscription;
};

TEST_F(FurnitureMenuTest, EveryPieceHasAnEntryInShopOrderAndOnlyTheCurrentZonesAreShown) {
    LaunchPlayer();
    FurnitureMenu& menu = Menu();
    EXPECT_FALSE(menu.Initialised()) << "built on its first showing";
    OpenShop();
    const std::vector<const Furniture*>& sorted = Sorted();
    // An ASSERT, because the loop below indexes both lists by the same i and must not run past the
    // shorter one.
    ASSERT_EQ(menu.shopEntries.size(), sorted.size());
    const Transform& list = *menu.View().furnitureListParent;
    ASSERT_EQ(list.ChildCount(), static_cast<int>(sorted.size()));
    for (size_t i = 0; i < sorted.size(); ++i) {
        const NewShopEntryUI& entry = *menu.shopEntries[i];
        EXPECT_EQ(entry.furniture, sorted[i]);
        EXPECT_EQ(list.GetChild(static_cast<int>(i))->gameObject().Name(), sorted[i]->uuid);
        // ActiveSelf reads the entry's own switch, which is what the zone filter sets. Office is
        // expected because it is the zone the menu starts with.
        EXPECT_EQ(entry.gameObject().ActiveSelf(), sorted[i]->furnitureZone == FurnitureZone::Office) << sorted[i]->uuid;
    }

    // Built once: showing again or initialising again adds nothing.
    menu.Init();
    menu.ShowMenu();
    EXPECT_EQ(menu.shopEntries.size(), sorted.size());
    EXPECT_EQ(list.ChildCount(), static_cast<int>(sorted.size()));

    TapZone(FurnitureZone::LivingRoom);
    EXPECT_EQ(menu.currentZone, FurnitureZone::LivingRoom);
    for (const Ref<NewShopEntryUI>& entry : menu.shopEntries) {
        EXPECT_EQ(entry->gameObject().ActiveInHierarchy(), entry->Zone() == FurnitureZone::LivingRoom);
    }
    for (FurnitureZone zone : ALL_FURNITURE_ZONES) {
        const bool current = zone == FurnitureZone::LivingRoom;
        // The current zone's button is recognised by two things at once: it cannot be pressed, and
        // it is drawn at 1.1 times its size. Checking the others for exactly 1.0 also proves that
        // Office lost its enlargement when the living room was chosen.
        EXPECT_EQ(Zone(zone).button->Interactable(), !current);
        EXPECT_FLOAT_EQ(Zone(zone).button->transform().LocalScale().x, current ? FurnitureMenu::CURRENT_ZONE_SCALE : 1.0f);
    }
}

TEST_F(FurnitureMenuTest, ZoneButtonsCountOwnedPiecesWithChoresImprovements1AndNameTheZoneOtherwise) {
    for (const bool improvements1 : {true, false}) {
        SCOPED_TRACE(improvements1 ? "with choresImprovements1" : "without");
        LaunchPlayer();
        Testing::CurrentGroupFlags().choresImprovements1 = improvements1;
        const Furniture& piece = PlainMoneyPiece(FurnitureZone::Bedroom);
        // Owned before the shop is first opened, so this piece has to be picked up by the first
        // count and not by an equip that arrives later.
        Own(piece);
        OpenShop();
        for (FurnitureZone zone : ALL_FURNITURE_ZONES) {
            const FurnitureZoneButton& button = Zone(zone);
            const FurnitureZoneCount count = Count(zone);
            // Rules out an empty zone, where a label of 0/0 would match without proving that
            // anything was counted.
            EXPECT_GT(count.total, 0);
            // With 1 piece owned out of 8, the label is the zone's name, a line break and then
            // (1/8) at 70% size.
            const std::string label = button.zoneName + "\n<size=70%>(" + std::to_string(count.owned) + "/" +
                                      std::to_string(count.total) + ")";
            EXPECT_EQ(button.buttonText->GetText(), improvements1 ? label : button.zoneName);
            EXPECT_EQ(button.progressFill->transform().Parent()->gameObject().ActiveInHierarchy(), improvements1);
            // Without the group the stored counts are not kept up, so they are not compared with
            // the real ones; the Bedroom check after the loop expects its count still to be 0
            // although a piece is owned.
            if (!improvements1) continue;
            EXPECT_EQ(button.numOwnedInZone, count.owned);
            EXPECT_EQ(button.totalFurnitureInZone, count.total);
            EXPECT_FLOAT_EQ(button.progressFill->FillAmount(), count.Fraction());
        }
        EXPECT_EQ(Zone(FurnitureZone::Bedroom).numOwnedInZone, improvements1 ? 1 : 0);

        // A piece equipped later counts at once.
        const Furniture& another = PlainMoneyPiece(FurnitureZone::Office);
        // The shop stays open and no zone is changed here, so the new count can only come from the
        // menu reacting to the piece itself.
        Own(another);
        if (improvements1) {
            EXPECT_EQ(Zone(FurnitureZone::Office).numOwnedInZone, 1);
            EXPECT_FLOAT_EQ(Zone(FurnitureZone::Office).progressFill->FillAmount(), Count(FurnitureZone::Office).Fraction());
        } else {
            EXPECT_EQ(Zone(FurnitureZone::Office).buttonText->GetText(), Zone(FurnitureZone::Office).zoneName);
        }
    }
}

TEST_F(FurnitureMenuTest, AZoneWithoutPiecesReadsNoneOfNoneWithAnEmptyBar) {
    LaunchPlayer();
    Testing::CurrentGroupFlags().choresImprovements1 = true;
    // Every living-room piece moves to the office for this run's shop, leaving the zone empty.
    std::vector<Furniture*> moved;
    for (const Furniture* f : Sorted()) {
        if (f->furnitureZone != FurnitureZone::LivingRoom) continue;
        // The const_cast changes the catalogue piece itself, which the shop reads when it builds
        // its entries. The move therefore has to come before OpenShop.
        moved.push_back(const_cast<Furniture*>(f));
        moved.back()->furnitureZone = FurnitureZone::Office;
    }
    ASSERT_FALSE(moved.empty());
    OpenShop();
    const FurnitureZoneButton& empty = Zone(FurnitureZone::LivingRoom);
    EXPECT_EQ(empty.buttonText->GetText(), empty.zoneName + "\n<size=70%>(0/0)");
    EXPECT_EQ(empty.totalFurnitureInZone, 0);
    // Guards the division: 0 owned of 0 must give an empty bar, not an undefined fill.
    EXPECT_FLOAT_EQ(empty.progressFill->FillAmount(), 0.0f);
    TapZone(FurnitureZone::LivingRoom);
    EXPECT_EQ(Menu().currentZone, FurnitureZone::LivingRoom);
    for (const Ref<NewShopEntryUI>& entry : Menu().shopEntries) EXPECT_FALSE(entry->gameObject().ActiveInHierarchy());
    // Puts the shared pieces back. Since the move, the only ASSERT is the one that fails when
    // nothing was moved; the rest are EXPECTs, which carry on after a failure. An ASSERT added in
    // between could return early and leave the catalogue changed.
    for (Furniture* f : moved) f->furnitureZone = FurnitureZone::LivingRoom;
}

TEST_F(FurnitureMenuTest, TheZoneBadgeShowsWhereAPieceIsWithinReachAndNeverForAnAdvertisementPiece) {
    // Set before LaunchPlayer so the run starts with it. With this much money, level and unlock
    // way are left to decide what is within reach.
    startMoney = 1'000'000;
    LaunchPlayer();
    Testing::CurrentGroupFlags().choresImprovements1 = true;
    const Furniture& ad = AdPiece();
    OpenShop();
    FurnitureMenu& menu = Menu();
    // At level 1 only the first job's pieces are within reach, and the shop's badge waits for level 3.
    EXPECT_FALSE(menu.IsFurnitureAvailable()) << "nothing is offered before level 3";
    // The zone badges do not wait for level 3 as the shop's own answer does, so they may show here
    // although IsFurnitureAvailable has just returned false. A zone expects one when at least one
    // of its pieces unlocks by level 1 and is not unlocked by an advertisement.
    for (FurnitureZone zone : ALL_FURNITURE_ZONES) {
        bool reachable = false;
        for (const Furniture* f : Sorted()) {
            reachable = reachable || (f->furnitureZone == zone && f->UnlockLevel(Vars()) <= 1 &&
                                      Way(*f) != FurnitureUnlockWay::Advertisement);
        }
        EXPECT_EQ(Zone(zone).badge->Enabled(), reachable) << FurnitureZoneName(zone);
    }
    // Climbs to the higher of the two levels: an advertisement piece unlocking at 5 takes the
    // player to 5, one unlocking at 2 still takes them to 3. After that a low level cannot be the
    // reason why the piece has no badge.
    while (PlayerStats::Instance().CurrentLevel() < std::max(ad.UnlockLevel(Vars()), FurnitureMenu::FIRST_AVAILABILITY_LEVEL)) {
        PlayerStats::Instance().LevelUp();
    }
    EXPECT_TRUE(menu.IsFurnitureAvailable());
    NewShopEntryUI& adEntry = Entry(ad);
    EXPECT_FALSE(adEntry.IsAvailable());
    EXPECT_FALSE(adEntry.View().badgeIcon->Enabled()) << "an advertisement piece never shows the buy-now badge";
    const Furniture& piece = PlainMoneyPiece(FurnitureZone::Office);
    EXPECT_TRUE(Entry(piece).View().badgeIcon->Enabled());

    // Without money nothing is within reach, and no badge shows.
    SetMoney(0);
    EXPECT_FALSE(menu.IsFurnitureAvailable());
    for (FurnitureZone zone : ALL_FURNITURE_ZONES) EXPECT_FALSE(Zone(zone).badge->Enabled());
    EXPECT_FALSE(Entry(piece).View().badgeIcon->Enabled());
}

TEST_F(FurnitureMenuTest, AnAffordableUpgradeCountsAsAvailableWhileItWaitsForItsPrerequisite) {
    startMoney = 1'000'000;
    // The first launch only serves to look up the upgrade and its unlock level; the second starts
    // the player at that level. The upgrade's reference is kept across both, so the test relies on
    // catalogue pieces staying in place between launches.
    LaunchPlayer();
    const Furniture& upgrade = Upgrade();
    startLevel = std::max(upgrade.UnlockLevel(Vars()), FurnitureMenu::FIRST_AVAILABILITY_LEVEL);
    LaunchPlayer();
    Testing::CurrentGroupFlags().choresImprovements1 = true;
    // Everything else of the zone is owned, so the upgrade alone can set the zone's badge.
    for (const Furniture* f : Sorted()) {
        if (f != &upgrade && f != &Prerequisite(upgrade) && f->furnitureZone == upgrade.furnitureZone) Own(*f);
    }
    OpenShop();
    // The upgrade's entry is active only while its zone is shown, and the banner check below looks
    // at the whole hierarchy.
    Menu().GoToZone(upgrade.furnitureZone);
    NewShopEntryUI& waiting = Entry(upgrade);
    NewShopEntryUI& older = Entry(Prerequisite(upgrade));
    EXPECT_EQ(waiting.State(), ShopEntryState::WaitingForPrerequisite);
    EXPECT_TRUE(waiting.View().prereqBanner->ActiveInHierarchy());
    EXPECT_TRUE(waiting.IsAvailable()) << "availability does not look at prerequisites";
    EXPECT_TRUE(waiting.View().badgeIcon->Enabled());
    // Only the upgrade: the prerequisite's own badge is put away for this test.
    older.View().badgeIcon->gameObject().SetActive(false);
    EXPECT_TRUE(Menu().IsFurnitureAvailable());
    // The shop-wide answer above could be true because of another zone. This zone's badge is what
    // ties the result to the upgrade.
    EXPECT_TRUE(Zone(upgrade.furnitureZone).badge->Enabled());
}

TEST_F(FurnitureMenuTest, ABadgeShownAsTheShopClosesIsGoneForTheRestOfTheRun) {
    startMoney = 1'000'000;
    LaunchPlayer();
    Testing::CurrentGroupFlags().choresImprovements1 = true;
    const Furniture& office = PlainMoneyPiece(FurnitureZone::Office);
    const Furniture& bedroom = PlainMoneyPiece(FurnitureZone::Bedroom);
    OpenShop();
    NewShopEntryUI& shown = Entry(office);
    NewShopEntryUI& hidden = Entry(bedroom);
    ASSERT_TRUE(BadgeShown(shown.View().badgeIcon));
    ASSERT_TRUE(hidden.View().badgeIcon->Enabled()) << "ready in its hidden zone";

    Tap(WorkTab());
    // Gives the closing time to finish before the state of the objects is read.
    RunSeconds(0.6f);
    EXPECT_FALSE(shown.View().badgeIcon->gameObject().ActiveSelf()) << "seen once, put away";
    EXPECT_TRUE(hidden.View().badgeIcon->gameObject().ActiveSelf()) << "never seen, still to come";
    // Availability follows the badge object: once that is put away the entry stops counting,
    // though money and level are unchanged. This is also what clears the zone's badge below.
    EXPECT_FALSE(shown.IsAvailable());
    // Every piece of the first job in the office was in view; the bedroom's were not.
    EXPECT_FALSE(Zone(FurnitureZone::Office).badge->Enabled());
    EXPECT_TRUE(Zone(FurnitureZone::Bedroom).badge->Enabled());

    OpenShop();
    EXPECT_FALSE(BadgeShown(shown.View().badgeIcon));
    // Seen in its zone, then left: the same.
    TapZone(FurnitureZone::Bedroom);
    EXPECT_TRUE(BadgeShown(hidden.View().badgeIcon));
    TapZone(FurnitureZone::Office);
    EXPECT_FALSE(hidden.View().badgeIcon->gameObject().ActiveSelf());
    EXPECT_FALSE(Zone(FurnitureZone::Bedroom).badge->Enabled());
}

TEST_F(FurnitureMenuTest, WithoutChoresImprovements1NoBadgeShows) {
    // A million in money and level 3, the first level at which the shop offers anything, leave the
    // group flag as the only reason for the missing badges.
    startMoney = 1'000'000;
    startLevel = 3;
    LaunchPlayer();
    Testing::CurrentGroupFlags().choresImprovements1 = false;
    OpenShop();
    EXPECT_FALSE(Menu().IsFurnitureAvailable());
    for (FurnitureZone zone : ALL_FURNITURE_ZONES) EXPECT_FALSE(Zone(zone).badge->Enabled());
    for (const Ref<NewShopEntryUI>& entry : Menu().shopEntries) EXPECT_FALSE(entry->View().badgeIcon->Enabled());
}

TEST_F(FurnitureMenuTest, TheTabsOpenAndCloseTheShopAndTheTapHintStepsAsideMeanwhile) {
    LaunchPlayer();
    // The hint has to be visible first, or finding it hidden once the shop is open would prove
    // nothing.
    ASSERT_TRUE(Shown(Content::TAP_HINT));
    OpenShop();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(Shown(Content::TAP_HINT));
    EXPECT_TRUE(Shown(Idle(Content::FURNITURE_SHOP)));
    Tap(WorkTab());
    RunSeconds(0.6f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Shown(Content::TAP_HINT));
    EXPECT_FALSE(Shown(Idle(Content::FURNITURE_SHOP)));
    OpenShop();
    // A second opening counts again, so the event belongs to each showing and not just to the one
    // that builds the entries.
    EXPECT_EQ(opened, 2);
}

TEST_F(FurnitureMenuTest, ChangingZoneMovesTheCameraToTheZonesViewpoint) {
    for (const bool improvements1 : {false, true}) {
        SCOPED_TRACE(improvements1 ? "drop-in with choresImprovements1" : "glide");
        LaunchPlayer();
        Testing::CurrentGroupFlags().choresImprovements1 = improvements1;
        // Has to come before OpenShop, because showing the shop already sends the camera to the
        // current zone's viewpoint.
        GiveZoneViewpoints();
        OpenShop();
        RunSeconds(1.5f);
        EXPECT_LT((CameraPosition() - ViewpointOf(FurnitureZone::Office, improvements1)).Magnitude(), 0.01f)
            << "showing the shop moves to its zone";
        TapZone(FurnitureZone::Bedroom);
        EXPECT_TRUE(GameManager::Instance().CamSystem()->Moving());
        RunSeconds(1.5f);
        EXPECT_LT((CameraPosition() - ViewpointOf(FurnitureZone::Bedroom, improvements1)).Magnitude(), 0.01f);
        EXPECT_FLOAT_EQ(GameManager::Instance().CamSystem()->Camera()->fieldOfView,
                        improvements1 ? GameManager::FURNITURE_ZONE_DROP_IN_FOV : GameManager::FURNITURE_ZONE_FOV);
        // The current zone's button does nothing.
        Menu().GoToZone(FurnitureZone::Bedroom);
        EXPECT_FALSE(GameManager::Instance().CamSystem()->Moving());
        // Back to work: the idle view.
        Tap(WorkTab());
        RunSeconds(1.5f);
        EXPECT_LT((CameraPosition() - GameManager::Instance().idleCameraTransform->Position()).Magnitude(), 0.01f);
    }
}

}  // namespace
