// One shop entry on the real main scene: the state a piece shows for the player's level and what they
// own, how waiting entries move on, and the three ways of acquiring a piece with their waits.
#include "ui/new_shop_entry_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "data/economy_data.h"
#include "kit/icon_glyphs.h"
#include "platform/app/application.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/furniture_shop_fixture.h"
#include "support/group_flags.h"
#include "ui/money_cost_ui_element.h"
#include "util/big_number_helper.h"

using namespace Platform;
using namespace Velmora;

namespace {

// A test launches a player once to look its pieces up, and OpenShopAt then launches again at the
// level those pieces ask for. References taken before the second launch are used after it, so the
// catalogue's pieces must keep their addresses from one launch to the next.
class NewShopEntryUITest : public Testing::FurnitureShopFixture {
protected:
    // A fresh player at the level, with the shop open on the piece's zone.
    void OpenShopAt(int32_t level, const Furniture& piece) {
        // Set before the launch, because that is when the new player gets their level; a later
        // change would miss this player.
        startLevel = level;
        LaunchPlayer();
        OpenShop();
        Menu().GoToZone(piece.furnitureZone);
        RunSeconds(0.1f);
    }
    // Takes the parents into account, so a part that is switched on itself still counts as hidden
    // inside an inactive entry.
    static bool ShownPart(const Ref<GameObject>& part) { return part->ActiveInHierarchy(); }
    static std::string Description(const Furniture& f) {
        // The entry shows its description without trailing line breaks, so the expected text drops
        // them too, while breaks inside the text stay. The empty check has to come first, since
        // back() on an empty string is undefined.
        std::string text = f.GetDescription(Vars());
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
};

enum class Kind { PlainMoney, Upgrade, Advertisement };

// With a piece unlocked at level 5, a levelFromUnlock of -1 starts the player at level 4 and 0
// starts them at 5. Both own flags are applied before the shop opens.
struct StateCase {
    const char* what;
    Kind kind;
    int32_t levelFromUnlock;  // the player's level, relative to the piece's unlock level
    bool ownPrerequisite;
    bool ownPiece;
    ShopEntryState expected;
};

// Runs every case on a fresh player and checks the whole entry, so a part left over from another
// state fails as surely as a missing one.
TEST_F(NewShopEntryUITest, EachPieceShowsTheStateItsLevelItsPrerequisiteAndOwnershipGive) {
    // The level is judged before the prerequisite: an upgrade a level early is LevelLocked whether
    // or not the older piece is owned, and only once the level is reached does a missing
    // prerequisite show.
    const StateCase cases[] = {
        {"a money piece reached", Kind::PlainMoney, 0, false, false, ShopEntryState::Buyable},
        {"an advertisement piece reached", Kind::Advertisement, 0, false, false, ShopEntryState::Buyable},
        {"an upgrade a level early", Kind::Upgrade, -1, false, false, ShopEntryState::LevelLocked},
        {"an upgrade a level early, its prerequisite owned", Kind::Upgrade, -1, true, false,
         ShopEntryState::LevelLocked},
        {"an upgrade reached without its prerequisite", Kind::Upgrade, 0, false, false,
         ShopEntryState::WaitingForPrerequisite},
        {"an upgrade reached after its prerequisite", Kind::Upgrade, 0, true, false, ShopEntryState::Buyable},
        {"an owned upgrade", Kind::Upgrade, 0, true, true, ShopEntryState::Owned},
        {"an owned money piece", Kind::PlainMoney, 0, false, true, ShopEntryState::Owned},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // This launch serves to find the piece and read its unlock level; the second one starts
        // the player the case is about.
        LaunchPlayer();
        const Furniture& piece = c.kind == Kind::Upgrade       ? Upgrade()
                                 : c.kind == Kind::PlainMoney ? PlainMoneyPiece(FurnitureZone::Office)
                                                              : AdPiece();
        const int32_t unlock = piece.UnlockLevel(Vars());
        startLevel = unlock + c.levelFromUnlock;
        LaunchPlayer();
        // The shop opens only after this, so the case tests the state an entry opens with, not a
        // change while it is on show.
        if (c.ownPrerequisite) Own(Prerequisite(piece));
        if (c.ownPiece) Own(piece);
        OpenShop();
        Menu().GoToZone(piece.furnitureZone);
        NewShopEntryUI& entry = Entry(piece);
        const NewShopEntryUIView& v = entry.View();

        EXPECT_EQ(entry.State(), c.expected);
        EXPECT_TRUE(entry.gameObject().ActiveInHierarchy());
        EXPECT_EQ(v.itemTitleText->GetText(), piece.Name(Vars()));
        EXPECT_EQ(v.itemDescriptionText->GetText(), Description(piece));
        EXPECT_EQ(v.furnitureIcon->GetText(), IconGlyph(piece.icon));
        EXPECT_FALSE(ShownPart(v.urlIcon->gameObject())) << "no link badge outside the character groups";
        // The cover lies over every state but Owned, Buyable included, whereas the button, the two
        // banners and the owned mark belong to one state each.
        EXPECT_EQ(ShownPart(v.dimCover), c.expected != ShopEntryState::Owned);
        EXPECT_EQ(ShownPart(v.buyButton->gameObject()), c.expected == ShopEntryState::Buyable);
        EXPECT_EQ(ShownPart(v.levelLockedBanner), c.expected == ShopEntryState::LevelLocked);
        EXPECT_EQ(ShownPart(v.prereqBanner), c.expected == ShopEntryState::WaitingForPrerequisite);
        EXPECT_EQ(ShownPart(v.ownedMark), c.expected == ShopEntryState::Owned);
        // A waiting entry listens for the one event that can move it on; Buyable and Owned entries
        // listen to neither.
        EXPECT_EQ(entry.subscribedToLevelUp, c.expected == ShopEntryState::LevelLocked);
        EXPECT_EQ(entry.subscribedToFurniturePurchase, c.expected == ShopEntryState::WaitingForPrerequisite);
        EXPECT_EQ(entry.IsUnlocked(), c.ownPiece);
        if (c.expected == ShopEntryState::LevelLocked) {
            // The title lookup takes the level less one, so a piece unlocked at level 3 asks for
            // title 2.
            EXPECT_EQ(v.unlockJobTitle->GetText(), GameData().economy.GetJobTitle(unlock - 1));
        }
        if (c.expected == ShopEntryState::WaitingForPrerequisite) {
            EXPECT_EQ(v.prereqItem->GetText(), Prerequisite(piece).Name(Vars()));
            EXPECT_EQ(v.prereqIcon->GetText(), IconGlyph(Prerequisite(piece).icon));
        }
        if (c.expected == ShopEntryState::Buyable) {
            // The advertisement mark and the money cost exclude each other, so an advertisement
            // piece shows no price.
            const bool ad = c.kind == Kind::Advertisement;
            EXPECT_EQ(ShownPart(v.unlockWithAd), ad);
            EXPECT_FALSE(ShownPart(v.unlockWithURL));
            EXPECT_EQ(ShownPart(v.costUI->gameObject()), !ad);
            if (!ad) {
                EXPECT_EQ(v.costUI->View().costText->GetText(),
                          "<sprite=0 tint=1>" + BigNumberHelper::ShortHand(static_cast<double>(piece.Cost(Vars()))));
            }
            // Buyable says nothing about the player's money: the button can be pressed without
            // enough, and the purchase is refused at the tap.
            EXPECT_TRUE(v.buyButton->Interactable());
        }
    }
}

// The prerequisite arrives while the entry is deaf to purchases, so the promotion has to look at
// ownership afresh and go straight to Buyable, skipping WaitingForPrerequisite.
TEST_F(NewShopEntryUITest, APrerequisiteBoughtWhileLevelLockedLeavesTheUpgradeWaitingForTheLevel) {
    LaunchPlayer();
    const Furniture& upgrade = Upgrade();
    const Furniture& older = Prerequisite(upgrade);
    // One level short, so that a single LevelUp below reaches the unlock level exactly.
    OpenShopAt(upgrade.UnlockLevel(Vars()) - 1, upgrade);
    NewShopEntryUI& entry = Entry(upgrade);
    ASSERT_EQ(entry.State(), ShopEntryState::LevelLocked);

    // Owning the older piece must not lift the level lock, nor end the wait for the promotion.
    Own(older);
    EXPECT_EQ(entry.State(), ShopEntryState::LevelLocked);
    EXPECT_TRUE(entry.subscribedToLevelUp);
    PlayerStats::Instance().LevelUp();
    EXPECT_EQ(entry.State(), ShopEntryState::Buyable);
    EXPECT_FALSE(entry.subscribedToLevelUp);
    EXPECT_FALSE(entry.subscribedToFurniturePurchase);
    EXPECT_TRUE(entry.View().buyButton->gameObject().ActiveInHierarchy());
}

// The opposite order to the test above: the level comes first, so the entry passes through
// WaitingForPrerequisite and swaps its level subscription for the purchase one.
TEST_F(NewShopEntryUITest, AReachedUpgradeWaitsForItsPrerequisiteAndOnlyThatPieceMovesItOn) {
    LaunchPlayer();
    const Furniture& upgrade = Upgrade();
    const Furniture& older = Prerequisite(upgrade);
    OpenShopAt(upgrade.UnlockLevel(Vars()) - 1, upgrade);
    NewShopEntryUI& entry = Entry(upgrade);
    PlayerStats::Instance().LevelUp();
    ASSERT_EQ(entry.State(), ShopEntryState::WaitingForPrerequisite);
    EXPECT_FALSE(entry.subscribedToLevelUp);
    EXPECT_TRUE(entry.subscribedToFurniturePurchase);

    // Another piece bought changes nothing here.
    const Furniture& other = First([&](const Furniture& f) {
        // Pieces are told apart by address. The other piece must be reached and have no
        // prerequisite of its own, so that owning it is an ordinary purchase with no tie to this
        // upgrade.
        return &f != &older && &f != &upgrade && f.UnlockLevel(Vars()) <= PlayerStats::Instance().CurrentLevel() &&
               f.ReplaceFurniture(Vars()) == nullptr;
    }, "other reached piece");
    // The entry is subscribed to purchases in general at this point, so it has to tell its own
    // prerequisite from the rest.
    Own(other);
    EXPECT_EQ(entry.State(), ShopEntryState::WaitingForPrerequisite);
    Own(older);
    EXPECT_EQ(entry.State(), ShopEntryState::Buyable);
    EXPECT_FALSE(entry.subscribedToFurniturePurchase);
}

// Tries both sides of the price: one unit short changes neither money, ownership nor state, and
// the exact price buys the piece and leaves 0.
TEST_F(NewShopEntryUITest, MoneyBuysOnlyWhenThereIsEnoughAndTheSpendingIsReportedAsFurniture) {
    LaunchPlayer();
    const Furniture& piece = PlainMoneyPiece(FurnitureZone::Office);
    OpenShopAt(piece.UnlockLevel(Vars()), piece);
    NewShopEntryUI& entry = Entry(piece);
    const int32_t cost = piece.Cost(Vars());
    // A free piece would make cost - 1 negative and the refusal below meaningless.
    ASSERT_GT(cost, 0);
    PlayerStats& stats = PlayerStats::Instance();

    SetMoney(cost - 1);
    TapBuy(piece);
    EXPECT_FALSE(stats.IsFurnitureUnlocked(piece));
    EXPECT_EQ(stats.Money(), cost - 1);
    EXPECT_EQ(entry.State(), ShopEntryState::Buyable);

    SetMoney(cost);
    TapBuy(piece);
    // Buying also equips the piece; ownership alone would not satisfy this check.
    EXPECT_TRUE(stats.IsFurnitureEquipped(piece));
    EXPECT_EQ(stats.Money(), 0);
    EXPECT_EQ(entry.State(), ShopEntryState::Owned);
    EXPECT_FALSE(entry.View().buyButton->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(entry.View().ownedMark->ActiveInHierarchy());
    const ServiceCall* report = Recorded().Last("gameAnalytics", "resource");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->name, piece.Name(Vars()));
    EXPECT_EQ(report->Field("itemType"), "Furniture");
    // An owned piece's button is gone with its action: pressing it from code buys nothing more.
    SetMoney(cost);
    // The money is back at the full price, so only the entry's state can stop a second purchase.
    // Press goes through the button and HandleBuy goes past it, and both must do nothing.
    entry.View().buyButton->Press();
    entry.HandleBuy();
    EXPECT_EQ(stats.Money(), cost);
}

// Between the tap and the reward the entry is awaiting its acquisition: the loading screen is up,
// the button is off and the piece is still locked. The reward ends all of that in one go.
TEST_F(NewShopEntryUITest, ASecondTapWhileTheAdLoadsStartsNothingAndThePieceIsEquippedOnce) {
    LaunchPlayer();
    const Furniture& piece = AdPiece();
    OpenShopAt(piece.UnlockLevel(Vars()), piece);
    NewShopEntryUI& entry = Entry(piece);
    int equipped = 0;
    // Counts the equip events for this piece alone, since a reward handled twice would not show in
    // the final state. The handler writes to equipped by reference, so equipped is declared first
    // and outlives it.
    Subscription counting = PlayerStats::SubscribeFurnitureEquipped([&](const Furniture& f) {
        if (&f == &piece) ++equipped;
    });

    TapBuy(piece);
    EXPECT_TRUE(LoadingShown());
    EXPECT_TRUE(entry.AwaitingAcquisition());
    EXPECT_FALSE(entry.View().buyButton->Interactable());
    // Tries both ways in again, the disabled button and the handler behind it, because HandleBuy
    // must refuse by itself while an acquisition is pending.
    entry.View().buyButton->Press();
    entry.HandleBuy();
    // The LastAd crash key stands in for the request here: three attempts at buying may leave one
    // key.
    EXPECT_EQ(Recorded().Count("crash", "key", "LastAd"), 1u) << "one request for one piece";
    EXPECT_EQ(Recorded().Last("crash", "key", "LastAd")->Field("value"), NewShopEntryUI::AD_CRASH_KEY_VALUE);
    EXPECT_FALSE(PlayerStats::Instance().IsFurnitureUnlocked(piece)) << "nothing before the reward";

    WatchAdToTheEnd();
    EXPECT_TRUE(PlayerStats::Instance().IsFurnitureEquipped(piece));
    EXPECT_EQ(equipped, 1);
    EXPECT_EQ(entry.State(), ShopEntryState::Owned);
    EXPECT_FALSE(entry.AwaitingAcquisition());
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(ErrorShown());
    EXPECT_EQ(PlayerStats::Instance().Money(), 0) << "the advertisement was the price";
}

// A failure has to undo the whole wait, or the player would be left with a dead button or a
// loading screen that stays up.
TEST_F(NewShopEntryUITest, AFailedAdShowsTheErrorKeepsThePieceLockedAndTheButtonUsable) {
    // Set before the launch, so that the player's advertisements fail from the start.
    adsFail = true;
    LaunchPlayer();
    const Furniture& piece = AdPiece();
    OpenShopAt(piece.UnlockLevel(Vars()), piece);
    NewShopEntryUI& entry = Entry(piece);

    TapBuy(piece);
    ASSERT_TRUE(LoadingShown());
    // The failure arrives some time after the tap, so frames are run until the error shows, for at
    // most 15 seconds.
    ASSERT_TRUE(RunUntil([this] { return ErrorShown(); }, 15.0f));
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(PlayerStats::Instance().IsFurnitureUnlocked(piece));
    EXPECT_EQ(entry.State(), ShopEntryState::Buyable);
    EXPECT_FALSE(entry.AwaitingAcquisition());
    EXPECT_TRUE(entry.View().buyButton->Interactable()) << "the player may try again";
    EXPECT_TRUE(entry.View().unlockWithAd->ActiveInHierarchy());
}

// Link pieces are tested in the TESTE_CONTROL group, which SetUp picks before a test body launches
// its player.
class NewShopEntryLinkTest : public NewShopEntryUITest {
protected:
    void SetUp() override { group = ABTESTGROUP::TESTE_CONTROL; }
    // The opener belongs to the application and not to the fixture, and the one set below refers
    // to a local of its test, so it must not stay behind.
    void TearDown() override { Application::SetUrlOpener(nullptr); }
};

TEST_F(NewShopEntryLinkTest, TheLinkPieceIsHandedOverTwoSecondsAfterItsLinkWhetherOrNotItOpened) {
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "the browser opened the link" : "the link did not open");
        int openings = 0;
        // Replaces the opener of the previous turn before anything can call it, as that one refers
        // to a counter that has gone out of scope.
        Application::SetUrlOpener([opens, &openings](const std::string&) {
            ++openings;
            return opens;
        });
        LaunchPlayer();
        const Furniture& piece = LinkPiece();
        OpenShopAt(piece.UnlockLevel(Vars()), piece);
        NewShopEntryUI& entry = Entry(piece);
        EXPECT_TRUE(entry.View().unlockWithURL->ActiveInHierarchy());
        EXPECT_FALSE(entry.View().costUI->gameObject().ActiveInHierarchy());
        EXPECT_TRUE(entry.View().urlIcon->gameObject().ActiveInHierarchy());
        EXPECT_EQ(entry.View().urlIconGlyph->GetText(), IconGlyph(piece.urlIcon));

        TapBuy(piece);
        // The address is recorded even when the opener returns false, so this holds in both turns.
        EXPECT_EQ(Application::LastOpenedURL(), piece.unlockURL);
        EXPECT_TRUE(LoadingShown());
        EXPECT_FALSE(entry.View().buyButton->Interactable());
        entry.HandleBuy();  // a second tap opens nothing more
        entry.View().buyButton->Press();
        EXPECT_EQ(openings, 1);
        // Looks just before and just after the wait ends: with two seconds, at 1.9 and then at
        // 2.1. The margin keeps the length of a frame from deciding the result.
        RunSeconds(NewShopEntryUI::LINK_WAIT_SECONDS - 0.1f);
        EXPECT_FALSE(PlayerStats::Instance().IsFurnitureUnlocked(piece));
        EXPECT_TRUE(LoadingShown());
        RunSeconds(0.2f);
        EXPECT_TRUE(PlayerStats::Instance().IsFurnitureEquipped(piece));
        EXPECT_EQ(entry.State(), ShopEntryState::Owned);
        EXPECT_FALSE(LoadingShown());
    }
}

// The player has already followed the link, so leaving the zone must not cost them the piece:
// hiding the entry completes the wait instead of cancelling it.
TEST_F(NewShopEntryLinkTest, HidingTheEntryDuringTheLinksWaitHandsThePieceOverAtOnce) {
    LaunchPlayer();
    const Furniture& piece = LinkPiece();
    OpenShopAt(piece.UnlockLevel(Vars()), piece);
    TapBuy(piece);
    ASSERT_TRUE(LoadingShown());
    // Goes to whichever zone the piece is not in, which hides its entry. No time is run
    // afterwards, so the handover must happen within this call.
    Menu().GoToZone(piece.furnitureZone == FurnitureZone::Office ? FurnitureZone::Bedroom : FurnitureZone::Office);
    EXPECT_TRUE(PlayerStats::Instance().IsFurnitureEquipped(piece));
    EXPECT_FALSE(LoadingShown()) << "the loading screen does not outlive the wait";
}

TEST_F(NewShopEntryLinkTest, ALinkThatIsNotHttpsOffersNoButton) {
    LaunchPlayer();
    const Furniture& piece = LinkPiece();
    // The catalogue refuses such links; a piece that got one anyway is shown and never offered.
    std::string& url = const_cast<Furniture&>(piece).unlockURL;
    // Kept because the change below is made to the catalogue's own piece, not to a copy.
    const std::string shipped = url;
    // Cuts off the 8 characters of the secure scheme and puts the plain one in front, leaving the
    // rest of the link as it was.
    url = "http://" + shipped.substr(std::string("https://").size());
    OpenShopAt(piece.UnlockLevel(Vars()), piece);
    NewShopEntryUI& entry = Entry(piece);
    // The state depends on level and ownership alone, so it stays Buyable; the link is judged
    // separately and takes away the button and the availability.
    EXPECT_EQ(entry.State(), ShopEntryState::Buyable);
    EXPECT_FALSE(entry.View().buyButton->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(entry.IsAvailable()) << "no buy-now badge for a piece that cannot be had";
    entry.HandleBuy();
    EXPECT_FALSE(PlayerStats::Instance().IsFurnitureUnlocked(piece));
    EXPECT_FALSE(LoadingShown());
    // The checks above are EXPECTs, which carry on after a failure, so the link is put back even
    // when one of them fails.
    url = shipped;
}

// With choresImprovements2 an entry listens only while it is shown, and catches up as it is shown
// again; without it every waiting entry listens from the start.
TEST_F(NewShopEntryLinkTest, WaitingEntriesListenWhileShownOnlyWithChoresImprovements2) {
    for (const bool improvements2 : {true, false}) {
        SCOPED_TRACE(improvements2 ? "with choresImprovements2" : "without");
        LaunchPlayer();
        // Set after the launch and before the shop opens, because the entries decide on opening
        // whether to listen.
        Testing::CurrentGroupFlags().choresImprovements2 = improvements2;
        // Above level 2, so this piece stays locked through the single promotion below and its
        // subscription can be watched throughout.
        const Furniture& office = First([](const Furniture& f) {
            return f.furnitureZone == FurnitureZone::Office && f.UnlockLevel(Vars()) > 2;
        }, "office piece of a later job");
        // Unlocked at exactly level 2, for money and without a prerequisite, so one promotion
        // takes it from LevelLocked straight to Buyable.
        const Furniture& hidden = First([](const Furniture& f) {
            return f.furnitureZone != FurnitureZone::Office && f.UnlockLevel(Vars()) == 2 &&
                   Way(f) == FurnitureUnlockWay::Money && f.ReplaceFurniture(Vars()) == nullptr;
        }, "plain piece of the second job outside the office");
        OpenShop();
        NewShopEntryUI& shown = Entry(office);
        NewShopEntryUI& other = Entry(hidden);
        ASSERT_EQ(shown.State(), ShopEntryState::LevelLocked);
        ASSERT_EQ(other.State(), ShopEntryState::LevelLocked);
        EXPECT_TRUE(shown.subscribedToLevelUp);
        EXPECT_EQ(other.subscribedToLevelUp, !improvements2);

        PlayerStats::Instance().LevelUp();
        EXPECT_EQ(other.State(), improvements2 ? ShopEntryState::LevelLocked : ShopEntryState::Buyable)
            << "a hidden entry hears the promotion only without the flag";
        // Shows the other entry and hides the office one, so the two change roles for the checks
        // that follow.
        Menu().GoToZone(hidden.furnitureZone);
        EXPECT_EQ(other.State(), ShopEntryState::Buyable) << "shown again, it catches up";
        // With the flag the office entry stops listening as it is hidden, though it is still
        // locked.
        EXPECT_EQ(shown.subscribedToLevelUp, !improvements2);
        EXPECT_TRUE(shown.State() == ShopEntryState::LevelLocked);
    }
}

}  // namespace
