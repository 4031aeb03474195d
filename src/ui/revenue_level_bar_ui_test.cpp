/*
 * Runs the bar together with the promotion pop-up and the level-up screen, following an offer from
 * the met target through postponing, accepting, restarting and reaching the top job. The fixture
 * counts how often an offer is raised and the pop-up dismissed, which tells a repeated offer from
 * a repeated pop-up. A separate test at the end holds the revenue text's key against the text
 * itself.
 */
#include "ui/revenue_level_bar_ui.h"

#include <gtest/gtest.h>

#include "content/level_up_screen_view.h"
#include "content/promotion_popup_view.h"
#include "platform/ui/text.h"
#include "support/promotion_fixture.h"
#include "ui/level_up_screen.h"
#include "ui/promotion_available_canvas.h"
#include "util/big_number_helper.h"

using namespace Velmora;

namespace {

const std::string OVERLAY = "OverlayCanvas/";

class RevenueLevelBarUITest : public Testing::PromotionFixture {
protected:
    // The counters are zeroed before the subscriptions are made, so they hold only what is raised
    // from here on.
    void Started() override {
        PromotionFixture::Started();
        offers = 0;
        dismissals = 0;
        offered = RevenueLevelBarUI::OnPromotionAvailable.Subscribe([this] { ++offers; });
        dismissed = PromotionAvailableCanvas::OnPopupDismissed.Subscribe([this] { ++dismissals; });
    }
    bool PopupShown() { return Shown(OVERLAY + Content::PROMOTION_POPUP_CONTAINER); }
    // Continue appears within 1.2 seconds of a promotion and the screen is gone 1.4 seconds after
    // the tap, so two seconds on each side leave room.
    void DismissLevelupScreen() {
        RunSeconds(2.0f);
        Tap(OVERLAY + Content::LEVELUP_CONTINUE);
        RunSeconds(2.0f);
    }

    int offers = 0;
    int dismissals = 0;
    Platform::Subscription offered;
    Platform::Subscription dismissed;
};

TEST_F(RevenueLevelBarUITest, TheTargetMetOffersThePopupOnceAndLaterLeavesTheButtonOnTheBar) {
    Start();
    RevenueLevelBarUI& bar = Bar();
    EXPECT_FALSE(bar.PromotionTextShown());
    EXPECT_TRUE(bar.NextJobTitleShown());
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(bar.View().nextJobTitle->GetText(), GameData().economy.GetJobTitle(1));
    EXPECT_EQ(bar.View().currentTitle->GetText(),
              GameData().economy.CurrentJobTitle(1) + " <size=75%><alpha=#AA>LVL1");

    // A fatal failure inside a helper only returns from that helper; this wrapper ends the test as
    // well, so the checks below do not run on a revenue that was not reached.
    ASSERT_NO_FATAL_FAILURE(RaiseRevenueTo(1.2f));
    EXPECT_TRUE(bar.PromotionTextShown());
    EXPECT_FALSE(bar.NextJobTitleShown());
    EXPECT_FALSE(bar.UpgradeButtonShown()) << "the pop-up makes the offer first";
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(LastOffered(), 1) << "saved as offered at level 1";

    // Further checks at the same level raise the offer again, but the pop-up does not come back.
    RunSeconds(1.5f);
    Tap(OVERLAY + Content::PROMOTION_POPUP_LATER);
    RunSeconds(1.5f);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(bar.UpgradeButtonShown()) << "later leaves the offer on the bar";
    // Compared with a running count, because the steps so far may have raised the offer more than
    // once.
    const int offersBefore = offers;
    bar.CheckForLevelUp();
    EXPECT_EQ(offers, offersBefore + 1);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(PlayerStats::Instance().CurrentLevel(), 1);

    // A low need would block a new offer, but the offer already made at this level stands.
    SetEveryNeed(0.2f);
    // The level equals the saved one, so the check offers before it looks at the target or the
    // needs.
    bar.CheckForLevelUp();
    EXPECT_TRUE(bar.PromotionTextShown());
    EXPECT_TRUE(bar.UpgradeButtonShown());
    // The needs are filled again so that the offer's withdrawal after the promotion is down to the
    // new job's target and not to a low need.
    SetEveryNeed(1.0f);

    Tap(std::string("IdleCanvas/") + Content::REVENUE_BAR_UPGRADE);
    EXPECT_EQ(PlayerStats::Instance().CurrentLevel(), 2) << "the bar's button promotes";
    // The new job's target is not met: the offer goes at once, so the button cannot promote again.
    EXPECT_FALSE(bar.UpgradeButtonShown());
    EXPECT_FALSE(bar.PromotionTextShown());
    EXPECT_TRUE(bar.NextJobTitleShown());
    EXPECT_EQ(bar.View().nextJobTitle->GetText(), GameData().economy.GetJobTitle(2));
    DismissLevelupScreen();
    // Closing the screen must not promote a second time.
    EXPECT_EQ(PlayerStats::Instance().CurrentLevel(), 2);
}

TEST_F(RevenueLevelBarUITest, AcceptingInThePopupPromotesWithoutLeavingAButton) {
    Start();
    ASSERT_NO_FATAL_FAILURE(RaiseRevenueTo(1.2f));
    ASSERT_TRUE(PopupShown());
    RunSeconds(1.5f);
    Tap(OVERLAY + Content::PROMOTION_POPUP_ACCEPT);
    EXPECT_EQ(PlayerStats::Instance().CurrentLevel(), 2);
    RunSeconds(1.5f);
    EXPECT_FALSE(PopupShown());
    // The bar's button is shown in answer to a dismissal, so an accept that also counted as one
    // would leave a button behind for the level just gained.
    EXPECT_EQ(dismissals, 0) << "accepting is no postponement";
    EXPECT_FALSE(Bar().UpgradeButtonShown());
}

TEST_F(RevenueLevelBarUITest, AnOfferMadeBeforeARestartStaysOnTheBarWithoutANewPopup) {
    Start();
    ASSERT_NO_FATAL_FAILURE(RaiseRevenueTo(1.2f));
    RunSeconds(1.5f);
    Tap(OVERLAY + Content::PROMOTION_POPUP_LATER);
    RunSeconds(1.5f);
    // Written out before the second start, which has to find the offered level in the store.
    app->GetEngine().Store().Save();

    Start();
    ASSERT_EQ(LastOffered(), 1);
    SetEveryNeed(0.1f);  // revenue has dropped since
    // With needs at 0.1 the target rule cannot be met, so an offer here can only come from the
    // saved level.
    Bar().CheckForLevelUp();
    RunSeconds(1.5f);
    EXPECT_TRUE(Bar().PromotionTextShown());
    EXPECT_TRUE(Bar().UpgradeButtonShown());
    EXPECT_FALSE(PopupShown());
}

TEST_F(RevenueLevelBarUITest, TheTopJobOffersNothingEvenWhenItsLevelWasSavedAsOffered) {
    Start();
    PlayerStats& stats = PlayerStats::Instance();
    while (stats.CurrentLevel() < PlayerStats::MAX_LEVEL) stats.LevelUp();
    // Makes the saved level equal the current one, the very case in which the bar would offer if
    // it did not test for the top level first.
    app->GetEngine().Store().SetInt(SaveLoadManager::LAST_OFFERED_PROMOTION, PlayerStats::MAX_LEVEL);
    ASSERT_NO_FATAL_FAILURE(RaiseRevenueTo(2.0f));
    const int offersBefore = offers;
    Bar().CheckForLevelUp();
    // The ways to an offer are tried one after another: the check, the button, the pop-up's
    // dismissal and the offer event itself. Only the last may move the count, since the test
    // raises it directly.
    Bar().EnableUpgradeButton();
    PromotionAvailableCanvas::OnPopupDismissed();
    RevenueLevelBarUI::OnPromotionAvailable();
    RunSeconds(1.5f);
    EXPECT_EQ(offers, offersBefore + 1) << "only the offer raised by hand";
    EXPECT_FALSE(Bar().PromotionTextShown());
    EXPECT_FALSE(Bar().UpgradeButtonShown());
    EXPECT_TRUE(Bar().NextJobTitleShown());
    EXPECT_FALSE(PopupShown());
    const std::string& top = GameData().economy.CurrentJobTitle(PlayerStats::MAX_LEVEL);
    EXPECT_EQ(Bar().View().nextJobTitle->GetText(), top) << "the top job, with nothing beyond";
}

TEST_F(RevenueLevelBarUITest, TheLevelupScreenShowsTheNewJobAndIsDismissedAsItStartsToShrink) {
    Start();
    int screenDismissed = 0;
    Platform::Subscription listen = LevelupScreen::OnLevelupScreenDismissed.Subscribe([&] { ++screenDismissed; });
    const std::string layer = OVERLAY + Content::LEVELUP_SCREEN_LAYER;
    EXPECT_FALSE(Shown(layer));
    // Two rounds show that the screen can come back after it has been dismissed. The expected
    // count before the dismissal is level - 2, so 0 and then 1, and one more after it.
    for (int32_t level : {2, 3}) {
        SCOPED_TRACE(level);
        PlayerStats::Instance().LevelUp();
        EXPECT_TRUE(Shown(layer));
        EXPECT_EQ(Find(OVERLAY + Content::LEVELUP_LEVEL).GetComponent<Platform::Text>()->GetText(),
                  std::to_string(level));
        EXPECT_EQ(Find(OVERLAY + Content::LEVELUP_JOB_TITLE).GetComponent<Platform::Text>()->GetText(),
                  GameData().economy.CurrentJobTitle(level));
        EXPECT_FALSE(Shown(OVERLAY + Content::LEVELUP_CONTINUE)) << "continue waits for the show";
        RunSeconds(1.2f);
        ASSERT_TRUE(Shown(OVERLAY + Content::LEVELUP_CONTINUE));
        Tap(OVERLAY + Content::LEVELUP_CONTINUE);
        // The dismissal has to fall between 0.2 and 0.3 seconds after the tap, while the layer
        // stays visible until the shrinking ends, at most 1.4 seconds after it.
        RunSeconds(0.2f);
        EXPECT_EQ(screenDismissed, level - 2) << "the pulse comes first";
        RunSeconds(0.1f);
        EXPECT_EQ(screenDismissed, level - 1);
        EXPECT_TRUE(Shown(layer)) << "still shrinking";
        RunSeconds(1.1f);
        EXPECT_FALSE(Shown(layer));
        EXPECT_EQ(screenDismissed, level - 1);
    }
}

}  // namespace

namespace {

// The bar rebuilds its text only when this key moves, so the key must move exactly when the text does.
TEST(RevenueTextKeyTest, ChangesExactlyWhenTheShortHandTextChanges) {
    // Chosen in pairs around rounding edges: 0.1249 and 0.1251 give keys 12 and 13, while 0.12 and
    // 0.1249 share 12. In the same way 1049 gives 10 tenths and 1051 gives 11, and 999951 rounds
    // up to 10000 tenths without becoming a million's key.
    const double values[] = {0.0, 0.004, 0.006, 0.12, 0.1249, 0.1251, 1.5, 999.99, 999.996, 1000.0,
                             1049.0, 1051.0, 1234.5, 999949.0, 999951.0, 1.5e6, 2.26e9, 2.24e9};
    for (double a : values) {
        for (double b : values) {
            const bool sameText = BigNumberHelper::ShortHand(a, "0.00") == BigNumberHelper::ShortHand(b, "0.00");
            // Compares two equalities, so it fails both when the key misses a change of text and
            // when it moves without one.
            EXPECT_EQ(RevenueTextKey(a) == RevenueTextKey(b), sameText) << a << " and " << b;
        }
    }
}

}  // namespace
