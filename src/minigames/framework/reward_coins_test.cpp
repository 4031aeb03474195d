#include "minigames/framework/reward_coins.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/service_recorder.h"
#include "minigames/framework/win_lose_ui_test_scene.h"

using namespace Platform;
using namespace Velmora;
using namespace Velmora::Testing;

namespace {

// Through the result screen that drives the coins, as the game does.
using RewardCoinsTest = ResultScreenScene;

TEST_F(RewardCoinsTest, CoinsPayExactlyWhatTheResultShows) {
    struct Case {
        int32_t earned;
        bool doubled;
        int coins;
    };
    const Case cases[] = {
        {1, false, 1}, {19, false, 1}, {20, false, 1}, {1000, false, 20}, {1013, false, 20},
        {1, true, 1},  {19, true, 1},  {20, true, 2},  {1000, true, 20},  {1013, true, 20},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.earned) + (c.doubled ? " doubled" : ""));
        GradedMinigame& game = MakeMinigame("Paying", c.earned, 3);
        GameManager::OnMinigameComplete(&game, false);
        ASSERT_TRUE(ButtonsUp());
        const int32_t before = Money();
        const int dismissedBefore = dismissed;
        payments.clear();
        if (c.doubled) {
            // What the ads front calls once the player has earned the reward.
            ui->HandleDoubleRewardComplete();
        } else {
            Tap(Velmora::WIN_LOSE_CONTINUE);
        }
        EXPECT_FALSE(Shown(Velmora::WIN_LOSE_CONTINUE));
        EXPECT_FALSE(Shown(Velmora::WIN_LOSE_DOUBLE));
        ASSERT_TRUE(RunUntilSettled());
        const int32_t total = c.doubled ? 2 * c.earned : c.earned;
        EXPECT_EQ(Money() - before, total);
        EXPECT_EQ(ui->moneyEarned, total);
        // One payment per coin: equal shares, the last with what the split leaves over.
        ASSERT_EQ(static_cast<int>(payments.size()), c.coins);
        const int32_t share = total / c.coins;
        for (int i = 0; i + 1 < c.coins; ++i) EXPECT_EQ(payments[static_cast<size_t>(i)], share) << i;
        EXPECT_EQ(payments.back(), total - share * (c.coins - 1));
        EXPECT_EQ(dismissed, dismissedBefore + 1);
        const ServiceCall* earned = Recorder().Last("gameAnalytics", "resource", "MinigameWin_Paying");
        ASSERT_NE(earned, nullptr);
        EXPECT_EQ(earned->value, total);
        EXPECT_EQ(earned->Field("itemType"), "MinigameWin");
        Recorder().Clear();
    }
}

TEST_F(RewardCoinsTest, MoneyStillArrivesWhenTheScreenGoesMidFlight) {
    struct Case {
        int32_t earned;
        bool doubled;
        double secondsAfterCollecting;  // when the canvas (screen, counter and coins) is destroyed
    };
    const Case cases[] = {
        {1013, false, 0.05},  // the first coin has just left
        {1013, false, 1.30},  // some landed, some flying, some not made yet
        {1013, true, 0.70},   // during the doubling count-up, before any coin
        {1013, true, 3.50},   // doubled, coins under way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.secondsAfterCollecting) + (c.doubled ? " doubled" : ""));
        if (manager == nullptr) {
            Build();
        } else if (canvas == nullptr) {
            BuildInterface();
        }
        GradedMinigame& game = MakeMinigame("Interrupted", c.earned, 3);
        GameManager::OnMinigameComplete(&game, false);
        ASSERT_TRUE(ButtonsUp());
        const int32_t before = Money();
        if (c.doubled) {
            ui->HandleDoubleRewardComplete();
        } else {
            Tap(Velmora::WIN_LOSE_CONTINUE);
        }
        app->RunSeconds(c.secondsAfterCollecting);
        Destroy(*canvas);
        app->Step(2);
        canvas = nullptr;
        EXPECT_EQ(Money() - before, c.doubled ? 2 * c.earned : c.earned);
        app->RunSeconds(5.0);
        EXPECT_EQ(Money() - before, c.doubled ? 2 * c.earned : c.earned) << "nothing paid twice";
    }
}

}  // namespace
