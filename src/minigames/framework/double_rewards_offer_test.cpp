/*
 * Plays the double-rewards offer through the real result screen, once with an ad that fails and
 * once with one watched to its reward. Each test completes a minigame worth 200, taps the offer,
 * waits for the ad's outcome, and compares the money with the balance taken before the tap. Both
 * also check which overlay is up and that the result is dismissed exactly once.
 */
#include "minigames/framework/double_rewards_offer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/local_rewarded_ad_service.h"
#include "services/placeholder_ad_screen.h"
#include "minigames/framework/win_lose_ui_test_scene.h"

using namespace Platform;
using namespace Velmora;
using namespace Velmora::Testing;

namespace {

// Through the result screen that makes the offer, as the game does.
using DoubleRewardsOfferTest = ResultScreenScene;

TEST_F(DoubleRewardsOfferTest, AFailedAdLeavesContinueAndPaysSingle) {
    // Every ad load fails.
    app->GetEngine().Store().SetInt(LocalRewardedAdService::FORCE_FAILURE_KEY, 1);
    Build();
    GradedMinigame& game = MakeMinigame("Unlucky", 200, 3);
    GameManager::OnMinigameComplete(&game, false);
    ASSERT_TRUE(ButtonsUp());
    const int32_t before = Money();

    Tap(Velmora::WIN_LOSE_DOUBLE);
    EXPECT_EQ(Recorder().Count("gameAnalytics", "design", "Pressed2XRewards"), 1u);
    // Both buttons go while the ad is awaited, so the player can neither continue nor ask twice.
    EXPECT_FALSE(Shown(Velmora::WIN_LOSE_CONTINUE));
    EXPECT_FALSE(Shown(Velmora::WIN_LOSE_DOUBLE));
    EXPECT_TRUE(AdShown(Velmora::AD_LOADING_SCREEN));
    ASSERT_TRUE(RunUntil([] { return Shown(Velmora::WIN_LOSE_CONTINUE); }, 15.0));
    // Only Continue returns after a failure; the offer is not made again.
    EXPECT_FALSE(Shown(Velmora::WIN_LOSE_DOUBLE));
    EXPECT_TRUE(AdShown(Velmora::AD_ERROR_SCREEN));
    EXPECT_FALSE(AdShown(Velmora::AD_LOADING_SCREEN));
    EXPECT_EQ(Money(), before) << "nothing paid before continuing";

    Tap(Velmora::AD_ERROR_CLOSE_BUTTON);
    Tap(Velmora::WIN_LOSE_CONTINUE);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Money() - before, 200) << "nothing doubled";
    EXPECT_EQ(dismissed, 1);
}

TEST_F(DoubleRewardsOfferTest, AWatchedAdDoublesThroughTheAdsFront) {
    Build();
    GradedMinigame& game = MakeMinigame("Lucky", 200, 3);
    GameManager::OnMinigameComplete(&game, false);
    ASSERT_TRUE(ButtonsUp());
    const int32_t before = Money();

    Tap(Velmora::WIN_LOSE_DOUBLE);
    ASSERT_TRUE(RunUntil([] { return AdShown(Velmora::PLACEHOLDER_AD_SCREEN); }, 10.0));
    const ServiceCall* lastAd = Recorder().Last("crash", "key", "LastAd");
    ASSERT_NE(lastAd, nullptr);
    EXPECT_EQ(lastAd->Field("value"), "Double Rewards");
    ASSERT_NE(PlaceholderAdScreen::Find(), nullptr);
    // The ad is closed only after the reward is earned, since this test is about a paid-out ad.
    ASSERT_TRUE(RunUntil([] { return PlaceholderAdScreen::Instance().RewardEarned(); }, 60.0));
    Tap(Velmora::PLACEHOLDER_AD_CLOSE_BUTTON);
    // Twice the 200 of the result. The balance itself is compared only after the screen has
    // settled.
    ASSERT_TRUE(RunUntil([this] { return ui->moneyEarned == 400; }, 5.0));
    EXPECT_FALSE(AdShown(Velmora::AD_LOADING_SCREEN));
    EXPECT_FALSE(AdShown(Velmora::AD_ERROR_SCREEN));
    EXPECT_FALSE(Shown(Velmora::WIN_LOSE_CONTINUE));
    // Continue is never tapped here: after doubling, the screen finishes and dismisses itself.
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Money() - before, 400);
    EXPECT_EQ(dismissed, 1);
}

}  // namespace
