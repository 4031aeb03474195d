/*
 * Plays the placeholder ad from request to close through the SDK manager and the local ad backend,
 * with simulated time and taps. The fixture counts reward actions, fail actions and presses that
 * reach a button under the ad, and the tests compare these with the screen's text and the recorded
 * analytics. Each test starts with an ad already loaded, so Request shows it without waiting.
 */
#include "services/placeholder_ad_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/local_rewarded_ad_service.h"
#include "platform/services/services.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ad_screens_test_scene.h"
#include "services/sdk_manager.h"

using namespace Platform;
using namespace Velmora;

namespace {

class PlaceholderAdScreenTest : public AdScreensScene {
protected:
    // Order matters here: the button is built before the ad screens so that it lies beneath them,
    // and the screens exist before the manager is created.
    PlaceholderAdScreenTest() {
        canvas = &MakeCanvas("MainCanvas");
        // Something pressable under the ad, built first, as the game's own screens are.
        GameObject& under = GameObject::CreateWith<RectTransform>("Under", &canvas->transform());
        static_cast<RectTransform&>(under.transform()).Stretch();
        under.AddComponent<Image>();
        underClicks = under.AddComponent<Button>().onClick.Subscribe([this] { ++pressedUnder; });
        BuildAdScreens(canvas->transform());
        manager = &SDKManager::Create();
        app->RunSeconds(1.0);  // the first ad has loaded
    }

    // Both actions only count, so a test can tell a paid close from an unpaid one and notice an
    // action that runs twice.
    void Request() {
        manager->ShowRewardedAd([this] { ++rewards; }, [this] { ++fails; });
        app->Step(2);  // shown, and its notices delivered
    }
    std::string Countdown() {
        return At(PLACEHOLDER_AD_SCREEN + std::string("/Countdown")).GetComponent<Text>()->GetText();
    }
    // Counts recorded game analytics ad events by action name, such as "Show" or "Request".
    size_t Count(const char* action) { return Services().Recorder().Count("gameAnalytics", "ad", action); }
    Platform::Services& Services() { return app->GetEngine().Services(); }

    SDKManager* manager = nullptr;
    Subscription underClicks;
    int pressedUnder = 0;
    int rewards = 0;
    int fails = 0;
};

TEST_F(PlaceholderAdScreenTest, ShowsAClearAdvertisementOverEverything) {
    ASSERT_NE(PlaceholderAdScreen::Find(), nullptr);
    EXPECT_FALSE(Shown(PLACEHOLDER_AD_SCREEN));
    Request();
    EXPECT_TRUE(Shown(PLACEHOLDER_AD_SCREEN));
    EXPECT_TRUE(PlaceholderAdScreen::Instance().Showing());
    EXPECT_EQ(At(PLACEHOLDER_AD_SCREEN + std::string("/Badge/Label")).GetComponent<Text>()->GetText(),
              "Advertisement");
    EXPECT_EQ(Countdown(), "Reward in 3 seconds");
    EXPECT_EQ(Count("Show"), 1u);

    // The button underneath fills its parent, so a tap that passed through the card would raise
    // pressedUnder.
    Tap(PLACEHOLDER_AD_SCREEN + std::string("/Card"));  // the ad covers the game: the tap stops at it
    EXPECT_EQ(pressedUnder, 0);
}

TEST_F(PlaceholderAdScreenTest, ClosedEarlyItPaysNothingAndTheFailActionRuns) {
    Request();
    app->RunSeconds(1.0);
    // About 2 of the 3 seconds are left, and the label rounds up.
    EXPECT_EQ(Countdown(), "Reward in 2 seconds");
    Tap(PLACEHOLDER_AD_CLOSE_BUTTON);
    EXPECT_FALSE(Shown(PLACEHOLDER_AD_SCREEN));
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Count("RewardReceived"), 0u);
    // Runs well past the end of the countdown to show that a closed ad neither pays late nor fails
    // a second time.
    app->RunSeconds(5.0);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(PlaceholderAdScreenTest, WatchedToTheEndItPaysWhenClosed) {
    Request();
    // Slightly longer than the 3-second countdown, so frame steps cannot leave it just short of
    // the end.
    app->RunSeconds(3.1);
    EXPECT_TRUE(PlaceholderAdScreen::Instance().RewardEarned());
    EXPECT_NE(Countdown().find("Reward earned"), std::string::npos);
    EXPECT_EQ(rewards, 0) << "the reward comes with the close";
    // Taken before the close, because closing makes RewardedAds load the next ad and send one more
    // request.
    const size_t requests = Count("Request");
    Tap(PLACEHOLDER_AD_CLOSE_BUTTON);
    EXPECT_FALSE(Shown(PLACEHOLDER_AD_SCREEN));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(Count("RewardReceived"), 1u);
    EXPECT_EQ(Count("Request"), requests + 1) << "the next ad is on its way";
}

TEST_F(PlaceholderAdScreenTest, CountsRealSecondsWhileTheGameIsPaused) {
    // At scale zero, scaled time stands still, so the countdown can finish only on unscaled time.
    // The ad was loaded by the fixture before the pause.
    Time::SetTimeScale(0.0f);
    Request();
    app->RunSeconds(3.1);
    EXPECT_TRUE(PlaceholderAdScreen::Instance().RewardEarned());
    Tap(PLACEHOLDER_AD_CLOSE_BUTTON);
    // The scale is set through a static call, so it is put back for later code. A failed EXPECT
    // does not end the test, so this line is still reached.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(rewards, 1);
}

TEST_F(PlaceholderAdScreenTest, AnAdLeftOnScreenWhenItsScreenGoesCountsAsClosed) {
    Request();
    // Switches off the object that holds the component, not just its Screen child, so OnDisable
    // runs and closes the ad. No reward was earned, hence one fail.
    At("AdScreens/PlaceholderAd").SetActive(false);
    app->Step(2);
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(Services().LocalRewardedAds()->Showing());
}

}  // namespace
