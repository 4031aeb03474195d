/*
 * Drives the local ad backend inside a headless app, one fixed-length frame at a time, and checks
 * which notices come out and in what order. The fixture subscribes to most of the service's events
 * and turns each notice into a short text in seen, which the tests compare as a whole list.
 * Because notices wait for a later frame, a test makes its calls, steps the app, and then looks at
 * seen. A screen for the ads exists just in the tests that call Present.
 */
#include "platform/services/local_rewarded_ad_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/services/services.h"

using namespace Platform;

namespace {

constexpr float FRAME = 1.0f / 16.0f;  // a power of two, so delays add up exactly
constexpr const char* UNIT = "0123456789abcdef";

HeadlessSettings Settings() {
    HeadlessSettings settings;
    settings.frameTime = FRAME;
    return settings;
}

// The handlers capture this and write to seen. Members are destroyed in reverse order, so the
// subscriptions go before app, whose engine supplies the service they listen to.
class LocalRewardedAdsTest : public ::testing::Test {
protected:
    LocalRewardedAdsTest() {
        Log::SetEcho(false);
        ads = app.GetEngine().Services().LocalRewardedAds();
        subscriptions.push_back(ads->OnLoaded.Subscribe([this](const AdInfo&) { seen.push_back("loaded"); }));
        subscriptions.push_back(ads->OnLoadFailed.Subscribe([this](const std::string&, const AdError& e) {
            seen.push_back("loadFailed " + std::to_string(e.code));
        }));
        subscriptions.push_back(
            ads->OnDisplayed.Subscribe([this](const AdInfo&) { seen.push_back("displayed"); }));
        subscriptions.push_back(ads->OnDisplayFailed.Subscribe([this](const AdInfo&, const AdError& e) {
            seen.push_back("displayFailed " + std::to_string(e.code));
        }));
        subscriptions.push_back(
            ads->OnRewardReceived.Subscribe([this](const AdInfo&) { seen.push_back("reward"); }));
        subscriptions.push_back(ads->OnHidden.Subscribe([this](const AdInfo&) { seen.push_back("hidden"); }));
    }

    // Stands in for the ad screen: without a handler on OnPresent, ShowRewardedAd reports a
    // display failure.
    void Present() {
        subscriptions.push_back(
            ads->OnPresent.Subscribe([this](const AdInfo&) { seen.push_back("present"); }));
    }
    // Even with a delay of zero the result waits for a frame, hence the step. The "loaded" entry
    // is cleared so that tests list just what follows. A failing ASSERT leaves this helper, not
    // the test that called it.
    void LoadNow() {
        ads->SetLoadDelay(0.0f);
        ads->LoadRewardedAd(UNIT);
        app.Step();
        ASSERT_TRUE(ads->IsRewardedAdReady(UNIT));
        seen.clear();
    }

    HeadlessApp app{Settings()};
    LocalRewardedAdService* ads = nullptr;
    std::vector<Subscription> subscriptions;
    std::vector<std::string> seen;
};

TEST_F(LocalRewardedAdsTest, IsTheDefaultBackend) {
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(&app.GetEngine().Services().RewardedAds(), ads);
}

TEST_F(LocalRewardedAdsTest, InitialisingAnswersInALaterFrameAndNeverRecordsTheKey) {
    int initialised = 0;
    // Declared after the counter that its handler captures by reference, so it is destroyed first.
    Subscription s = ads->OnInitialized.Subscribe([&initialised] { ++initialised; });
    ads->Initialize("secret-key-value");
    EXPECT_EQ(initialised, 0) << "notices never come from inside the call";
    app.Step();
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(ads->IsInitialized());
    // Looks through the name and the fields of each recorded call, since a key could end up in
    // either.
    for (const ServiceCall& call : app.GetEngine().Services().Recorder().Calls()) {
        EXPECT_EQ(call.name.find("secret"), std::string::npos);
        for (const auto& field : call.fields) EXPECT_EQ(field.second.find("secret"), std::string::npos);
    }
}

TEST_F(LocalRewardedAdsTest, ALoadSucceedsAfterTheSimulatedDelay) {
    ads->SetLoadDelay(0.5f);
    ads->LoadRewardedAd(UNIT);
    // Seven frames make 0.4375 s, still short of the 0.5 s delay.
    app.Step(7);
    EXPECT_FALSE(ads->IsRewardedAdReady(UNIT));
    EXPECT_TRUE(seen.empty());
    app.Step();  // 8 frames of 1/16 s
    EXPECT_EQ(seen, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ads->IsRewardedAdReady(UNIT));
    EXPECT_FALSE(ads->IsRewardedAdReady("another unit"));
}

// seen is not cleared between the two loads, so the second comparison holds both results. It also
// shows that a failed load leaves the service free to start another.
TEST_F(LocalRewardedAdsTest, TheForcedFailureSettingIsReadAtEveryLoad) {
    ads->SetLoadDelay(0.0f);
    app.GetEngine().Store().SetInt(LocalRewardedAdService::FORCE_FAILURE_KEY, 1);
    ads->LoadRewardedAd(UNIT);
    app.Step();
    EXPECT_EQ(seen, std::vector<std::string>{"loadFailed 204"});
    EXPECT_FALSE(ads->IsRewardedAdReady(UNIT));

    app.GetEngine().Store().SetInt(LocalRewardedAdService::FORCE_FAILURE_KEY, 0);
    ads->LoadRewardedAd(UNIT);
    app.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"loadFailed 204", "loaded"}));
}

TEST_F(LocalRewardedAdsTest, QueuedFailuresFailTheNextLoadsInOrder) {
    ads->SetLoadDelay(0.0f);
    ads->FailNextLoad(RewardedAdService::ERROR_OFFLINE);
    ads->FailNextLoad(500);
    // The step inside the loop matters: a load requested while another is under way returns early
    // and would take no code from the queue. The third load finds the queue empty and succeeds.
    for (int i = 0; i < 3; ++i) {
        ads->LoadRewardedAd(UNIT);
        app.Step();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"loadFailed -1009", "loadFailed 500", "loaded"}));
}

// Present is left out on purpose here. The service refuses before it clears the loaded unit, so
// the ad is still ready afterwards.
TEST_F(LocalRewardedAdsTest, ShowingWithNoScreenToShowItOnFailsAndKeepsTheAd) {
    LoadNow();
    ads->ShowRewardedAd(UNIT);
    app.Step();
    EXPECT_EQ(seen, std::vector<std::string>{"displayFailed -1"});
    EXPECT_TRUE(ads->IsRewardedAdReady(UNIT));
}

TEST_F(LocalRewardedAdsTest, ShowingNothingLoadedFails) {
    // With a screen present, the missing ad is the one reason left to fail; both failures carry
    // the code -1 and could not be told apart here.
    Present();
    ads->ShowRewardedAd(UNIT);
    app.Step();
    EXPECT_EQ(seen, std::vector<std::string>{"displayFailed -1"});
}

TEST_F(LocalRewardedAdsTest, AWatchedAdPaysOnceThenCloses) {
    Present();
    LoadNow();
    ads->ShowRewardedAd(UNIT);
    EXPECT_FALSE(ads->IsRewardedAdReady(UNIT)) << "the ad is used up by showing it";
    app.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"displayed", "present"}));
    EXPECT_TRUE(ads->Showing());

    // The doubled report must yield a single "reward". Nothing is added to seen until the step, so
    // its size is still 2 after all three reports.
    ads->ReportRewardReceived();
    ads->ReportRewardReceived();
    ads->ReportHidden();
    EXPECT_EQ(seen.size(), 2u);
    app.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"displayed", "present", "reward", "hidden"}));
    EXPECT_FALSE(ads->Showing());
}

TEST_F(LocalRewardedAdsTest, AnAdClosedEarlyOnlyCloses) {
    Present();
    LoadNow();
    ads->ShowRewardedAd(UNIT);
    app.Step();
    ads->ReportHidden();
    ads->ReportRewardReceived();  // too late: the ad is gone
    app.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"displayed", "present", "hidden"}));
}

TEST_F(LocalRewardedAdsTest, AReplacedBackendNeverCallsBack) {
    ads->SetLoadDelay(0.0f);
    ads->LoadRewardedAd(UNIT);
    // Dropped while the service whose events they belong to still exists. After the next line ads
    // points to a freed object, so the last check asks the engine for the current backend.
    subscriptions.clear();
    app.GetEngine().Services().SetRewardedAds(nullptr);  // a fresh local backend; the old one is freed
    app.Step();  // the old load's notice is dropped, not run on freed memory
    EXPECT_FALSE(app.GetEngine().Services().RewardedAds().IsRewardedAdReady(UNIT));
}

}  // namespace
