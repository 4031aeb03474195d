// Each absence is paid once, and only absences are paid: a start offers the time away once, a run that
// ends before the player continues leaves the offer waiting for the next start (not the absence to be
// paid again), and time spent playing is never offered as time away, however the run ends.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/idle_earnings_view.h"
#include "content/idle_screen.h"
#include "core/idle_earnings.h"
#include "data/economy_balance.h"
#include "data/save_load_manager.h"
#include "platform/text/culture.h"
#include "progression/player_stats.h"
#include "support/main_scene_fixture.h"

using namespace Platform;
using namespace Velmora;

namespace {

const DateTime START = *DateTime::FromParts(2026, 1, 5, 9, 0, 0, 0, 0);  // even seconds: the idle group
const std::string POPUP_ROOT = std::string(Content::OVERLAY_CANVAS) + "/" + Content::IDLE_EARNINGS;
const std::string POPUP = POPUP_ROOT + "/";

class OfflineAbsenceScenario : public Testing::MainSceneFixture {
protected:
    // A first session of a minute, closed the ordinary way; the next launch comes this much later.
    void PlayAMinuteAndComeBackAfter(double seconds) {
        Launch(START);
        RunSeconds(60.0f);
        app->Quit();
        const std::optional<DateTime> quit =
            ParseDateG(app->GetEngine().Store().GetString(SaveLoadManager::TIME_SUSPENDED, ""), 0);
        ASSERT_TRUE(quit.has_value());
        offered.clear();
        Launch(quit->AddSeconds(seconds));
        RunSeconds(1.5f);  // the popup's opening
    }
    // The run ends with no suspend and no quit notice; the game is started again this much later.
    void CrashAndRestartAfter(double seconds) {
        const DateTime now = app->Clock().Now();
        offered.clear();
        Launch(now.AddSeconds(seconds));  // the old engine goes without a word to the game
        RunSeconds(1.5f);
    }
    IdleEarnings& Popup() { return *Find(POPUP_ROOT).GetComponent<IdleEarnings>(); }
    bool PopupShown() { return Shown(POPUP + Content::IDLE_EARNINGS_CONTAINER); }
    void Continue() {
        Tap(POPUP + Content::IDLE_EARNINGS_CONTINUE);
        RunSeconds(1.0f);
    }

    std::vector<int32_t> offered;
    Subscription listen;
    void Started() override {
        listen = IdleEarnings::OnIdleMoneyEarned.Subscribe([this](int32_t m) { offered.push_back(m); });
    }
};

// Ten minutes away, short of the cap, so an offer raised twice would show as twice the money.
TEST_F(OfflineAbsenceScenario, OneStartOffersTheAbsenceOnce) {
    PlayAMinuteAndComeBackAfter(600.0);
    ASSERT_EQ(offered.size(), 1u);
    ASSERT_GT(offered[0], 0);
    ASSERT_LT(offered[0] * 2, EconomyBalance::MaxOfflineEarnings(1));
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Popup().moneyEarned, offered[0]);
    const int32_t before = PlayerStats::Instance().Money();
    Continue();
    const int32_t paid = PlayerStats::Instance().Money() - before;
    EXPECT_GE(paid, offered[0]);
    EXPECT_LT(paid, offered[0] + 5) << "the offer once, and a second's task pay at most";
}

TEST_F(OfflineAbsenceScenario, ARunEndingBeforeContinueKeepsTheOfferAndPaysTheAbsenceOnce) {
    PlayAMinuteAndComeBackAfter(2.0 * 3600.0);
    ASSERT_EQ(offered.size(), 1u);
    const int32_t offer = Popup().moneyEarned;
    ASSERT_GT(offer, 0);

    // Ended with the popup open: the next start shows the same offer and offers no absence again.
    CrashAndRestartAfter(3600.0);
    EXPECT_TRUE(offered.empty()) << "the absence was caught up with already";
    ASSERT_TRUE(PopupShown()) << "the unpaid offer waits";
    EXPECT_EQ(Popup().moneyEarned, offer);
    const int32_t before = PlayerStats::Instance().Money();
    Continue();
    const int32_t paid = PlayerStats::Instance().Money() - before;
    EXPECT_GE(paid, offer);
    EXPECT_LT(paid, offer + 5) << "the offer, and a second's task pay at most";

    // Paid, then ended again: nothing is offered or shown, and the money stays paid.
    const int32_t money = PlayerStats::Instance().Money();
    CrashAndRestartAfter(3600.0);
    EXPECT_TRUE(offered.empty());
    EXPECT_FALSE(PopupShown());
    EXPECT_GE(PlayerStats::Instance().Money(), money);
    EXPECT_LT(PlayerStats::Instance().Money(), money + 5);
}

// An hour of play after a return, then a run that ends without a suspend: the next start finds no
// absence, whether the return was a glance or hours away.
TEST_F(OfflineAbsenceScenario, TimeSpentPlayingIsNeverPaidAsTimeAway) {
    for (double away : {5.0, 2.0 * 3600.0}) {
        SCOPED_TRACE(away);
        disk = std::make_shared<MemoryStoreDisk>();
        PlayAMinuteAndComeBackAfter(away);
        if (!offered.empty()) Continue();
        // An hour at the desk: a minute of frames, and the clock an hour on by the end of it.
        RunSeconds(60.0f);
        app->Clock().AdvanceSeconds(3540.0);
        RunSeconds(1.0f);
        CrashAndRestartAfter(600.0);
        EXPECT_TRUE(offered.empty());
        EXPECT_FALSE(PopupShown());
    }
}

}  // namespace
