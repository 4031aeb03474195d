// Coming back to the idle game after time away: the popup offers what was earned, capped at the
// job's limit, and pays it only when the player continues. A glance away offers nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/idle_earnings_view.h"
#include "content/idle_screen.h"
#include "data/economy_balance.h"
#include "data/economy_data.h"
#include "core/idle_earnings.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "needs/needs_manager.h"
#include "platform/services/service_recorder.h"
#include "platform/services/services.h"
#include "platform/text/culture.h"
#include "platform/ui/text.h"
#include "support/main_scene_fixture.h"
#include "util/big_number_helper.h"

using namespace Platform;
using namespace Velmora;

namespace {

const DateTime START = *DateTime::FromParts(2026, 1, 5, 9, 0, 0, 0, 0);  // even seconds: the idle group
const std::string POPUP = std::string(Content::OVERLAY_CANVAS) + "/" + Content::IDLE_EARNINGS + "/";

class OfflinePopupScenario : public Testing::MainSceneFixture {
protected:
    // A first session of a minute, then the game is closed; the next launch comes this much later.
    void PlayAMinuteAndComeBackAfter(double seconds) {
        Launch(START);
        RunSeconds(60.0f);
        moneyAtQuit = PlayerStats::Instance().Money();
        app->Quit();
        const std::optional<DateTime> quit =
            ParseDateG(app->GetEngine().Store().GetString(SaveLoadManager::TIME_SUSPENDED, ""), 0);
        ASSERT_TRUE(quit.has_value());
        Launch(quit->AddSeconds(seconds));
        RunSeconds(1.5f);  // the popup's opening
    }
    std::string TextAt(const char* path) { return Find(POPUP + path).GetComponent<Text>()->GetText(); }

    int32_t moneyAtQuit = 0;
    std::vector<int32_t> offered;
    Subscription listen;
    void Started() override {
        listen = IdleEarnings::OnIdleMoneyEarned.Subscribe([this](int32_t m) { offered.push_back(m); });
    }
};

TEST_F(OfflinePopupScenario, ThreeDaysAwayOfferTheCappedAmountAndPayOnContinue) {
    PlayAMinuteAndComeBackAfter(3.0 * 86400.0);
    // Start-up loads twice (the main scene's loaded notice, then the manager's start); the absence
    // is offered once.
    ASSERT_EQ(offered.size(), 1u);
    const int32_t cap = EconomyBalance::MaxOfflineEarnings(1);
    const int32_t capped = std::min(offered[0], cap);
    EXPECT_EQ(offered[0], cap) << "three days at level 1 earn more than the cap, and are cut to it";
    ASSERT_TRUE(Shown(POPUP + Content::IDLE_EARNINGS_CONTAINER));
    EXPECT_EQ(TextAt(Content::IDLE_EARNINGS_MONEY), "$" + BigNumberHelper::ShortHand(capped));
    EXPECT_EQ(TextAt(Content::IDLE_EARNINGS_MAX), "Max Idle Earnings\n" +
                                                      GameData().economy.CurrentJobTitle(1) + ": $" +
                                                      BigNumberHelper::ShortHand(cap));

    // Nothing is paid while the player looks at it, however long.
    PlayerStats& stats = PlayerStats::Instance();
    EXPECT_EQ(stats.Money(), moneyAtQuit);
    RunSeconds(5.0f);
    // The popup covers the room: a tap on the desk behind it pays nothing and tires nobody.
    const float focus = NeedsManager::Instance().GetNeedResources().front().GetCurrentValue();
    const int32_t beforeTap = stats.Money();
    Tap(Content::WORK_AREA);
    EXPECT_EQ(stats.Money(), beforeTap);
    EXPECT_LE(NeedsManager::Instance().GetNeedResources().front().GetCurrentValue(), focus);
    EXPECT_GT(NeedsManager::Instance().GetNeedResources().front().GetCurrentValue(), focus - 0.01f);
    const int32_t beforeContinue = stats.Money();  // the work tasks earn on meanwhile
    Tap(POPUP + Content::IDLE_EARNINGS_CONTINUE);
    EXPECT_EQ(stats.Money(), beforeContinue + capped);
    const ServiceCall* paid = app->GetEngine().Services().Recorder().Last(
        "gameAnalytics", "resource", "IdleEarnings_" + GameData().economy.CurrentJobTitle(1));
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->value, static_cast<double>(capped));
    RunSeconds(1.0f);
    EXPECT_FALSE(Shown(POPUP + Content::IDLE_EARNINGS_CONTAINER));
    // A second tap where the button was pays nothing more.
    Tap(POPUP + Content::IDLE_EARNINGS_CONTINUE);
    EXPECT_EQ(stats.Money(), beforeContinue + capped);
}

TEST_F(OfflinePopupScenario, AGlanceAwayOffersNothing) {
    PlayAMinuteAndComeBackAfter(5.0);
    EXPECT_TRUE(offered.empty());
    EXPECT_FALSE(Shown(POPUP + Content::IDLE_EARNINGS_CONTAINER));
}

}  // namespace
