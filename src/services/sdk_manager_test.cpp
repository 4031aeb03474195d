/*
 * Runs the front against the local service backends in a headless app and checks it through
 * recorded calls, log lines and saved values. The fixture's Start() builds settings, store, app
 * and front in that order, and each test then steps simulated time to let loads, waits and notices
 * happen. What a player does with an ad is reported by hand through the local ad service. Timed
 * tests look just before and just after the expected moment.
 */
#include "services/sdk_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/services/local_app_analytics_service.h"
#include "platform/services/local_attribution_service.h"
#include "platform/services/local_game_analytics_service.h"
#include "platform/services/local_push_messaging_service.h"
#include "platform/services/local_remote_config_service.h"
#include "platform/services/local_rewarded_ad_service.h"
#include "platform/services/services.h"
#include "platform/store/open_store.h"
#include "platform/store/store_test_files.h"
#include "platform/time/time.h"
#include "services/gdpr_consent_manager.h"
#include "services/service_settings.h"

using namespace Platform;

namespace {

constexpr float FRAME = 1.0f / 16.0f;  // a power of two, so waits and delays add up exactly
// Far below one frame (0.0625 s), so an event that comes a single frame early or late still fails
// the check.
constexpr double TIME_TOLERANCE = 1e-4;

// What a test may change about a start. The two hooks run at different moments: `saved` before the
// app exists, `prepare` once its services exist but the front does not.
struct Launch {
    // How long the local ad service takes to answer a load; tests use 100 to keep any ad from
    // arriving while they run.
    float loadSeconds = 0.5f;
    // Runs on the fresh services before the front starts (failures to provoke, overrides).
    std::function<void(Services&)> prepare;
    // Runs on the saved game before the front starts.
    std::function<void(KeyValueStore&)> saved;
};

class SDKManagerTest : public ::testing::Test {
protected:
    // The log and the settings live outside the app, so both are put back here before each test.
    // Start() does not clear the log, so a test that starts several times should not take an old
    // line for a new one.
    SDKManagerTest() {
        Log::SetEcho(false);
        Log::Clear();
        Velmora::ReloadServiceSettings();
    }
    // The app goes first, while the settings it ran with are still in place; the reload then gives
    // the next test the shipped ones.
    ~SDKManagerTest() override {
        app.reset();
        Velmora::ReloadServiceSettings();
    }

    // May be called several times in one test: the previous app is destroyed first, and each call
    // gets a new store and a new front. The counters are not reset.
    void Start(const Launch& launch = {}) {
        app.reset();
        Velmora::ReloadServiceSettings();
        // Copied after the reload, so changes from an earlier start do not carry over.
        Velmora::ServiceSettings settings = Velmora::CurrentServiceSettings();
        ASSERT_TRUE(settings.adsAvailable) << "the shipped service settings must be usable";
        settings.placeholderAdLoadSeconds = launch.loadSeconds;
        Velmora::SetServiceSettings(settings);
        unit = settings.rewardedAdUnitId;

        HeadlessSettings headless;
        headless.frameTime = FRAME;
        headless.store = OpenMemoryStore();
        // The store has to be filled here, before it moves into the app on the next line.
        if (launch.saved) launch.saved(*headless.store);
        app = std::make_unique<HeadlessApp>(std::move(headless));
        // Failures queued now already apply to the first load the front asks for.
        if (launch.prepare) launch.prepare(Svc());
        manager = &SDKManager::Create();
    }

    Services& Svc() { return app->GetEngine().Services(); }
    ServiceRecorder& Recorder() { return Svc().Recorder(); }
    LocalRewardedAdService& Ads() { return *Svc().LocalRewardedAds(); }
    KeyValueStore& Store() { return app->GetEngine().Store(); }

    // Stands in for the placeholder screen: shows every ad it is handed.
    void AcceptPresents() {
        // Without a listener here a show fails, as the display failure test relies on. The
        // subscription belongs to the current app's ad service, so it has to be made again after
        // each Start(). It only counts; reward and close are reported by the test.
        presenter = Ads().OnPresent.Subscribe([this](const AdInfo&) { ++presented; });
    }
    // At most 200 frames, 12.5 s at 16 frames a second, so a load that never succeeds fails the
    // test instead of hanging it.
    void RunUntilLoaded() {
        for (int i = 0; i < 200 && !Ads().IsRewardedAdReady(unit); ++i) app->Step();
        ASSERT_TRUE(Ads().IsRewardedAdReady(unit));
    }
    void Request() {
        manager->ShowRewardedAd([this] { ++rewards; }, [this] { ++fails; });
    }

    std::vector<std::string> AdActions() const {
        std::vector<std::string> names;
        for (const ServiceCall* call : app->GetEngine().Services().Recorder().Find("gameAnalytics", "ad")) {
            names.push_back(call->name);
        }
        return names;
    }
    // The front sends one "Request" event for each load it asks for, so these times show when
    // loads and retries began.
    std::vector<double> RequestTimes() {
        std::vector<double> times;
        for (const ServiceCall* call : Recorder().Find("gameAnalytics", "ad", "Request"))
            times.push_back(call->time);
        return times;
    }
    // Index of the first line that equals the message in full, or -1. As the order check starts
    // from -1 and wants a greater index, a missing line fails it too.
    static int LogIndex(const std::string& message) {
        const auto& lines = Log::Lines();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].message == message) return static_cast<int>(i);
        }
        return -1;
    }

    std::unique_ptr<HeadlessApp> app;
    SDKManager* manager = nullptr;
    std::string unit;
    Subscription presenter;
    int presented = 0;
    int rewards = 0;
    int fails = 0;
};

// ---- start-up and remote values ----

TEST_F(SDKManagerTest, InstanceMakesOneFrontThatSurvivesSceneLoads) {
    Start();
    // Instance() has to find the front that Start() made instead of making another.
    SDKManager& again = SDKManager::Instance();
    EXPECT_EQ(&again, manager);
    EXPECT_EQ(SDKManager::Find(), manager);
    EXPECT_EQ(manager->gameObject().Name(), "SDKManager");
    EXPECT_TRUE(manager->gameObject().Scene().persistent);

    GameObject::Create("Stray").AddComponent<SDKManager>();  // a second front starts nothing
    // Two frames give the stray its chance to start; the counts of one below show that it was
    // turned back.
    app->Step(2);
    EXPECT_EQ(SDKManager::Find(), manager);
    EXPECT_EQ(Recorder().Count("gameAnalytics", "initialize"), 1u);
    EXPECT_EQ(Recorder().Count("ads", "initialize"), 1u);
}

// Two seconds are enough for the dependency check, the half-second wait of a fresh install and the
// fetch. Each line must come strictly after the one before it, though other lines may lie between.
// The 4 matches the four remote keys the front names.
TEST_F(SDKManagerTest, StartsItsServicesInOrderAndNeverLogsTheKey) {
    Start();
    app->RunSeconds(2.0);
    const std::vector<std::string> order = {
        "GameAnalytics Initialized!",    "Facebook Initialized!",
        "Starting Firebase Init!",       "Firebase : App Version :: " + Application::Version(),
        "FIREBASE AVAILABLE!",           "Fetching data...",
        "Remote Config fetch complete!", "Firebase : Count 4",
    };
    int previous = -1;
    for (const std::string& line : order) {
        const int at = LogIndex(line);
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
    // The ads answer in their own time, so their lines are ordered only against each other and not
    // against the list above.
    EXPECT_GE(LogIndex("APPLOVIN INITIALIZED!"), 0);
    EXPECT_LT(LogIndex("APPLOVIN INITIALIZED!"), LogIndex("Starting to load rewarded ads!"));
    EXPECT_TRUE(manager->IsFirebaseAvailable());
    EXPECT_TRUE(Svc().AppAnalytics().IsCollectionEnabled());

    const std::string key = Velmora::CurrentServiceSettings().adSdkKey;
    // Searches inside each message, so the key may not turn up as part of a longer line either.
    for (const LogLine& line : Log::Lines())
        EXPECT_EQ(line.message.find(key), std::string::npos) << line.message;
}

// No frame has run after Start(), so the dependency check has not answered yet. Fallbacks and
// registered defaults are the same numbers (200, 120, 10), so the values cannot show where they
// came from; the log lines tell the two apart.
TEST_F(SDKManagerTest, BeforeTheDependencyCheckTheSmartphoneValuesAreTheFallbacks) {
    Start();
    EXPECT_FALSE(manager->IsFirebaseAvailable());
    EXPECT_EQ(manager->GetPhoneBonusMoney(), 200);
    EXPECT_EQ(manager->GetPhoneCooldown(), 120.0f);
    EXPECT_EQ(manager->GetPhoneRingTimer(), 10.0f);
    EXPECT_TRUE(Log::Contains("Firebase not read, returning default value"));
    EXPECT_TRUE(Log::Contains("Firebase not ready, returning default value"));
    EXPECT_FALSE(Log::Contains("Firebase is available!"));

    app->RunSeconds(2.0);  // now from the service: its registered defaults
    EXPECT_EQ(manager->GetPhoneBonusMoney(), 200);
    EXPECT_EQ(manager->GetPhoneCooldown(), 120.0f);
    EXPECT_EQ(manager->GetPhoneRingTimer(), 10.0f);
    EXPECT_TRUE(Log::Contains("Firebase is available! Attempting to load firebase value...."));
}

// The override of 999 is there to be noticed: reading 200 proves the service was not asked. The
// early return also skips the fetch and the saving of the first version.
TEST_F(SDKManagerTest, MissingDependenciesKeepTheFallbacksForTheWholeRun) {
    Start({.prepare = [](Services& s) {
        s.LocalRemoteConfig()->SetDependencyStatus(DependencyStatus::UnavailableMissing);
        s.LocalRemoteConfig()->SetDeveloperOverride(SDKManager::KEY_PHONE_BONUS, RemoteValue::Number(999));
    }});
    app->RunSeconds(5.0);
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(manager->IsFirebaseAvailable());
    EXPECT_EQ(Recorder().Count("remoteConfig", "fetch"), 0u);
    EXPECT_FALSE(Store().HasKey("first_installed_version"));
    EXPECT_EQ(manager->GetPhoneBonusMoney(), 200);
    EXPECT_EQ(manager->GetPhoneRingTimer(), 10.0f);
}

// Ring time and bonus are cut, not rounded: 12.7 gives 12 and 350.9 gives 350. The cooldown keeps
// its fraction, 95.5.
TEST_F(SDKManagerTest, RemoteValuesAreTruncatedWhereTheGameWantsWholeNumbers) {
    Start({.prepare = [](Services& s) {
        LocalRemoteConfigService& remote = *s.LocalRemoteConfig();
        remote.SetDeveloperOverride(SDKManager::KEY_PHONE_DURATION, RemoteValue::Text("12.7"));
        remote.SetDeveloperOverride(SDKManager::KEY_PHONE_BONUS, RemoteValue::Text("350.9"));
        remote.SetDeveloperOverride(SDKManager::KEY_PHONE_COOLDOWN, RemoteValue::Text("95.5"));
        remote.SetDeveloperOverride(SDKManager::KEY_AD_DELAY, RemoteValue::Text("30"));
    }});
    app->RunSeconds(2.0);
    EXPECT_EQ(manager->GetPhoneRingTimer(), 12.0f);
    EXPECT_EQ(manager->GetPhoneBonusMoney(), 350);
    EXPECT_EQ(manager->GetPhoneCooldown(), 95.5f);
    // The fetch writes the ad delay into the saved game; the -1 would show that it did not.
    EXPECT_EQ(Store().GetFloat("int_ad_delay", -1.0f), 30.0f);
    EXPECT_TRUE(Log::Contains("Firebase : int_phoneRingDuration : Firebase Value : 12.7"));
    const ServiceCall* fetch = Recorder().Last("remoteConfig", "fetch");
    ASSERT_NE(fetch, nullptr);
    EXPECT_EQ(fetch->value, 2 * 3600.0) << "cache expiry of two hours";
}

// The "fetch complete" line is logged for a failed fetch as well, so the missing count line is
// what marks the failure. The override of 999 never takes effect, and no ad delay is saved.
TEST_F(SDKManagerTest, AFailedFetchLeavesTheDefaultsInForce) {
    Start({.prepare = [](Services& s) {
        s.LocalRemoteConfig()->SetDeveloperOverride(SDKManager::KEY_PHONE_BONUS, RemoteValue::Number(999));
        s.LocalRemoteConfig()->SetNextFetchStatus(FetchStatus::Failure);
    }});
    app->RunSeconds(2.0);
    EXPECT_TRUE(Log::Contains("Remote Config fetch complete!"));
    EXPECT_FALSE(Log::Contains("Firebase : Count"));
    EXPECT_EQ(manager->GetPhoneBonusMoney(), 200);
    EXPECT_FALSE(Store().HasKey("int_ad_delay"));
}

TEST_F(SDKManagerTest, TheFirstInstalledVersionIsKeptOnceAndTheFetchWaitsForItsProperty) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> saved;
        std::string expected;
        bool propertySet;
    };
    // The three ways into the version check: nothing saved gives the running version, a saved ad
    // delay without a version gives "2021.4.4", and a saved version stays as it is with no
    // property sent.
    const Case cases[] = {
        {"fresh install", nullptr, Application::Version(), true},
        {"player from before versions were kept", [](KeyValueStore& s) { s.SetFloat("int_ad_delay", 25.0f); },
         SDKManager::LEGACY_FIRST_VERSION, true},
        {"version already kept", [](KeyValueStore& s) { s.SetString("first_installed_version", "2023.1.0"); },
         "2023.1.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({.saved = c.saved});
        app->RunSeconds(2.0);
        EXPECT_EQ(Store().GetString("first_installed_version"), c.expected);
        // A property that was never set reads as an empty string.
        EXPECT_EQ(Svc().LocalAppAnalytics()->UserProperty("first_installed_version"),
                  c.propertySet ? c.expected : "");
        const ServiceCall* collection = Recorder().Last("appAnalytics", "collection");
        const ServiceCall* fetch = Recorder().Last("remoteConfig", "fetch");
        ASSERT_NE(collection, nullptr);
        ASSERT_NE(fetch, nullptr);
        // Collection is switched on in the same callback that sets the property, so it serves as
        // the start of the wait: half a second when the property was just set, no time at all when
        // the version was already kept.
        EXPECT_NEAR(fetch->time - collection->time, c.propertySet ? 0.5 : 0.0, TIME_TOLERANCE);
    }
}

// ---- rewarded ads ----

TEST_F(SDKManagerTest, AReadyAdShowsAtOnceAndRewardsOnce) {
    // The plain path of an ad: loaded, shown, rewarded, closed, and the next one requested.
    Start();
    AcceptPresents();
    RunUntilLoaded();
    Request();
    EXPECT_TRUE(Log::Contains("Attempting to show rewarded ad!!"));
    EXPECT_TRUE(Log::Contains("Rewarded ready, showing rewarded ad."));
    EXPECT_EQ(Recorder().Count("ads", "show"), 1u) << "shown in the same call";
    app->Step();
    EXPECT_EQ(presented, 1);

    // The reward comes before the close, as both are delivered in the next step. It has to clear
    // the waiting pair, because a close that still finds one runs the failure action.
    Ads().ReportRewardReceived();
    Ads().ReportHidden();
    // Taken before the step that delivers the close, so the load that follows it is counted as
    // new.
    const size_t requestsBefore = RequestTimes().size();
    app->Step();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(fails, 0) << "the closing notice after a reward runs nothing";
    EXPECT_FALSE(manager->HasPendingRewardedAd());
    EXPECT_TRUE(Log::Contains("Ad Reward Complete!"));
    EXPECT_TRUE(Log::Contains("Ad dismissed!"));
    EXPECT_EQ(RequestTimes().size(), requestsBefore + 1) << "the next ad is loaded after the close";
    EXPECT_EQ(AdActions(),
              (std::vector<std::string>{"Request", "Loaded", "Show", "RewardReceived", "Request"}));

    // Longer than the five-second wait for an ad, so a wait left running would show up as a
    // failure.
    app->RunSeconds(10.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(fails, 0);
}

// The load takes 100 s, so all five one-second checks find nothing. The failure is due at 5.0 s:
// the test looks at 4.9 s and again at 5.1 s, then runs on to see that it does not repeat.
TEST_F(SDKManagerTest, NothingLoadedForFiveSecondsFailsOnce) {
    Start({.loadSeconds = 100.0f});
    app->Step(2);
    Request();
    app->RunSeconds(4.9);
    EXPECT_EQ(fails, 0);
    EXPECT_TRUE(manager->HasPendingRewardedAd());
    app->RunSeconds(0.2);
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(manager->HasPendingRewardedAd());
    app->RunSeconds(10.0);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Recorder().Count("ads", "show"), 0u);
}

// The checks fall 1, 2 and 3 s after the request. The ad is ready at about 2.5 s, so the second
// check misses it and the third shows it at 3.0 s, not at the moment it loads.
TEST_F(SDKManagerTest, AnAdLoadedInTheThirdSecondShowsAtTheThirdCheck) {
    Start({.loadSeconds = 2.5f});
    AcceptPresents();
    app->Step();  // the first load is asked for now and answers 2.5 s later
    Request();
    const double requestedAt = Time::UnscaledTime();
    app->RunSeconds(2.9);
    EXPECT_EQ(Recorder().Count("ads", "show"), 0u);
    app->RunSeconds(0.2);
    const ServiceCall* show = Recorder().Last("ads", "show");
    ASSERT_NE(show, nullptr);
    EXPECT_NEAR(show->time - requestedAt, 3.0, TIME_TOLERANCE);
    app->Step();
    EXPECT_EQ(presented, 1);
    Ads().ReportRewardReceived();
    Ads().ReportHidden();
    // Runs past the five-second limit, to show that the wait ended with the show.
    app->RunSeconds(6.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(fails, 0);
}

// The first request would fail at 5 s, but the second replaces it at 2 s and begins a wait of its
// own, which ends at about 7 s. The first pair must stay silent throughout.
TEST_F(SDKManagerTest, OnlyTheLaterOfTwoRequestsCanRun) {
    Start({.loadSeconds = 100.0f});
    app->Step(2);
    int firstFails = 0;
    int firstRewards = 0;
    manager->ShowRewardedAd([&firstRewards] { ++firstRewards; }, [&firstFails] { ++firstFails; });
    app->RunSeconds(2.0);
    Request();
    app->RunSeconds(10.0);
    EXPECT_EQ(firstFails, 0);
    EXPECT_EQ(firstRewards, 0);
    EXPECT_EQ(fails, 1) << "the later request's own five seconds";

    // Both with an ad ready: the reward of the one on screen pays the later pair.
    Start();
    AcceptPresents();
    RunUntilLoaded();
    // The first half left `fails` at one, and Start() does not reset the counters.
    firstFails = firstRewards = rewards = fails = 0;
    manager->ShowRewardedAd([&firstRewards] { ++firstRewards; }, [&firstFails] { ++firstFails; });
    Request();
    app->Step();
    Ads().ReportRewardReceived();
    Ads().ReportHidden();
    app->RunSeconds(10.0);
    EXPECT_EQ(firstRewards + firstFails, 0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(fails, 0);
}

// Three loads fail and the fourth succeeds. The waits are 2, 4 and 8 s and each failure notice
// adds a frame, so the fourth request comes 14.1875 s after the first, well within the 20 s run.
TEST_F(SDKManagerTest, FailedLoadsBackOffAndASuccessResetsTheSequence) {
    Start({.loadSeconds = 0.0f, .prepare = [](Services& s) {
               for (int i = 0; i < 3; ++i)
                   s.LocalRewardedAds()->FailNextLoad(RewardedAdService::ERROR_NO_FILL);
           }});
    AcceptPresents();
    app->RunSeconds(20.0);
    std::vector<double> times = RequestTimes();
    ASSERT_EQ(times.size(), 4u);
    // Each retry waits 2^n seconds from the failure notice, which comes a frame after its request.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_NEAR(times[n] - times[n - 1], FRAME + SDKManager::RewardedAdRetryDelay(n), TIME_TOLERANCE)
            << n;
        EXPECT_TRUE(Log::Contains("Failed to load rewarded ad!! " + std::to_string(n)));
    }
    EXPECT_NEAR(times[3] - times[0], 3 * FRAME + 2 + 4 + 8, TIME_TOLERANCE);
    // The successful load sets the count back to zero, which is why the next failure waits 2 s
    // again and not 16.
    EXPECT_EQ(manager->RewardedAdRetryAttempt(), 0);
    ASSERT_TRUE(Ads().IsRewardedAdReady(unit));

    // Watch the ad; the load after it fails once: back to a two-second wait.
    Ads().FailNextLoad(RewardedAdService::ERROR_NO_FILL);
    Request();
    app->Step();
    Ads().ReportHidden();
    app->RunSeconds(5.0);
    times = RequestTimes();
    // Four from the first run, one for the load after the close and one for its retry.
    ASSERT_EQ(times.size(), 6u);
    EXPECT_NEAR(times[5] - times[4], FRAME + 2.0, TIME_TOLERANCE);
    EXPECT_EQ(fails, 1) << "closed without a reward";
}

// Needs no app, as the function is static and works from its argument alone. Exponents stop at 6,
// so the longest wait is 64 s, and a thousand failures in a row give no more than six do. Powers
// of two are exact in a float, so plain equality is enough.
TEST(SDKManagerRetryTest, TheRetryDelayDoublesUpToAMinute) {
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(SDKManager::RewardedAdRetryDelay(n), expected[n - 1]) << n;
    EXPECT_EQ(SDKManager::RewardedAdRetryDelay(1000), 64.0f);
}

TEST_F(SDKManagerTest, LoadFailuresAreReportedWithTheirErrorKind) {
    struct Case {
        int32_t code;
        const char* kind;
    };
    // Each code stands for one kind of error; 500 takes the "Unknown" kind, which differs from the
    // "Undefined" of -1.
    const Case cases[] = {{204, "NoFill"}, {-1009, "Offline"}, {-1, "Undefined"}, {500, "Unknown"}};
    Start({.loadSeconds = 0.0f, .prepare = [&cases](Services& s) {
               for (const Case& c : cases) s.LocalRewardedAds()->FailNextLoad(c.code);
           }});
    // The failures are spaced by waits of 2, 4 and 8 s, so the fourth comes just after 14 s. The
    // next retry is 16 s later and stays outside the run.
    app->RunSeconds(16.0);
    // A failed load is sent under the same "FailedShow" action as a failed display.
    const std::vector<const ServiceCall*> failed = Recorder().Find("gameAnalytics", "ad", "FailedShow");
    ASSERT_EQ(failed.size(), 4u);
    for (size_t i = 0; i < failed.size(); ++i) {
        EXPECT_EQ(failed[i]->Field("error"), cases[i].kind) << cases[i].code;
        EXPECT_EQ(failed[i]->Field("network"), "Applovin");
        EXPECT_EQ(failed[i]->Field("placement"), unit);
        EXPECT_EQ(failed[i]->Field("adType"), "RewardedVideo");
    }
}

// AcceptPresents() is left out on purpose. The failure action and the new load both happen within
// the one step after the request, so a failed display does not wait for the back-off.
TEST_F(SDKManagerTest, ADisplayFailureRunsTheFailActionAndLoadsAgain) {
    Start();
    RunUntilLoaded();  // no screen to show it on: the show fails
    const size_t requests = RequestTimes().size();
    Request();
    app->Step();
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(Log::Contains("Failed to display rewarded ad!! 0"));
    EXPECT_EQ(RequestTimes().size(), requests + 1);
    const ServiceCall* failed = Recorder().Last("gameAnalytics", "ad", "FailedShow");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->Field("error"), "Undefined");
    app->RunSeconds(10.0);
    EXPECT_EQ(fails, 1);
}

TEST_F(SDKManagerTest, TheForcedFailureSettingMakesEveryLoadFail) {
    // The switch is read from the saved game, so it goes in through the `saved` hook.
    Start({.saved = [](KeyValueStore& s) { s.SetInt(LocalRewardedAdService::FORCE_FAILURE_KEY, 1); }});
    app->RunSeconds(1.0);
    EXPECT_TRUE(Log::Contains("Failed to load rewarded ad!! 1"));
    const ServiceCall* failed = Recorder().Last("gameAnalytics", "ad", "FailedShow");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->Field("error"), "NoFill");
    Request();
    // The retries keep failing too, so the request runs through all its checks and ends in the
    // failure action.
    app->RunSeconds(5.1);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(rewards, 0);
}

// Start() cannot be used for the second app, since it reloads the shipped settings and insists on
// usable ads. The changed settings go in after the old app is gone and before the new front
// starts.
TEST_F(SDKManagerTest, BadAdSettingsLeaveAdsUnavailableWithoutACrash) {
    Start();
    app.reset();
    // A tool may run with ads switched off; the shipped file never parses so.
    Velmora::ServiceSettings bad = Velmora::CurrentServiceSettings();
    bad.rewardedAdUnitId = "NOT-HEX";
    bad.adSdkKey = "short";
    bad.adsAvailable = false;
    Velmora::SetServiceSettings(bad);
    app = std::make_unique<HeadlessApp>();
    manager = &SDKManager::Create();
    app->RunSeconds(1.0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Rewarded ads are unavailable this run"));
    EXPECT_EQ(Recorder().Count("ads"), 0u);
    // Neither an explicit load nor a request may reach the ad service, yet the request still ends
    // in its failure action after the usual five seconds, so the caller is not left waiting.
    manager->LoadRewardedAd();
    Request();
    app->RunSeconds(5.1);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(Recorder().Count("ads"), 0u);
    EXPECT_TRUE(manager->IsFirebaseAvailable()) << "the rest of the front runs as usual";
}

// ---- analytics and crash keys ----

TEST_F(SDKManagerTest, AnalyticsEventsCarryTheirExactNamesAndFields) {
    Start();
    // No frame is run after these calls: each is recorded within the call itself.
    manager->SendDesignEvent("Coffee_Win", 3.0f);
    manager->SendPurchaseEvent("Furniture", 500, "Desk");
    manager->SendCurencyEarnedEvent("TapToEarn", 5, "TapToEarn");
    manager->SetCrashlyticsKey("LastAd", "Double Rewards");

    const ServiceCall* design = Recorder().Last("gameAnalytics", "design", "Coffee_Win");
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->value, 3.0);
    // Spending is a "Sink" and earning a "Source". The item becomes the item type, while the id
    // becomes the name the record is found under.
    const ServiceCall* sink = Recorder().Last("gameAnalytics", "resource", "Desk");
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->Field("flow"), "Sink");
    EXPECT_EQ(sink->Field("currency"), "Money");
    EXPECT_EQ(sink->Field("itemType"), "Furniture");
    EXPECT_EQ(sink->value, 500.0);
    const ServiceCall* source = Recorder().Last("gameAnalytics", "resource", "TapToEarn");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Field("flow"), "Source");
    EXPECT_EQ(source->Field("itemType"), "TapToEarn");
    EXPECT_EQ(Recorder().Last("crash", "key", "LastAd")->Field("value"), "Double Rewards");
}

// Each status gives two app events: the start or end of the level, and then a "level_up", which is
// sent even for a failed level. Complete and Fail share "level_end" and differ in the success
// field.
TEST_F(SDKManagerTest, ProgressionEventsAreMirroredAsStandardLevelEvents) {
    struct Case {
        ProgressionStatus status;
        const char* gameStatus;
        std::vector<std::string> appEvents;  // name and the fields, in order
    };
    const Case cases[] = {
        {ProgressionStatus::Complete,
         "Complete",
         {"level_end level_name=LevelUp004 success=true", "level_up level=LevelUp004"}},
        {ProgressionStatus::Fail,
         "Fail",
         {"level_end level_name=LevelUp004 success=false", "level_up level=LevelUp004"}},
        {ProgressionStatus::Start,
         "Start",
         {"level_start level_name=LevelUp004", "level_up level=LevelUp004"}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameStatus);
        // Removes the records of start-up and of the case before, so that the comparison sees this
        // call's events alone.
        Recorder().Clear();
        manager->SendProgressionEvent(c.status, "LevelUp004", 4);
        const ServiceCall* progression = Recorder().Last("gameAnalytics", "progression", "LevelUp004");
        ASSERT_NE(progression, nullptr);
        EXPECT_EQ(progression->Field("status"), c.gameStatus);
        EXPECT_EQ(progression->value, 4.0);
        std::vector<std::string> appEvents;
        for (const ServiceCall* call : Recorder().Find("appAnalytics", "event")) {
            std::string text = call->name;
            for (const auto& [k, v] : call->fields) text += " " + k + "=" + v;
            appEvents.push_back(text);
        }
        EXPECT_EQ(appEvents, c.appEvents);
    }
}

// Uses a bare engine with a data folder, because the fixture's app keeps its store in memory.
TEST_F(SDKManagerTest, AnalyticsAreAppendedToTheLogBesideTheSave) {
    StoreTest::TempFolder folder;
    ASSERT_TRUE(folder.Valid());
    {
        // The inner block ends the engine before the log file is read.
        EngineSettings settings;
        settings.dataFolder = folder.Path();
        Engine engine(std::move(settings));
        SDKManager::Create().SendDesignEvent("ShowedErrorScreen", 0.0f);
        for (int i = 0; i < 4; ++i) engine.RunFrame(FRAME);  // the first ad is asked for
    }
    std::vector<nlohmann::json> lines;
    std::istringstream in(StoreTest::ReadBytes(folder.File("analytics.log")));
    // The log holds one JSON object a line; a broken line makes parse throw, which fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    auto has = [&lines](const char* kind, const char* name) {
        for (const nlohmann::json& line : lines) {
            if (line["service"] == "gameAnalytics" && line["kind"] == kind && line["name"] == name)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has("initialize", ""));
    EXPECT_TRUE(has("design", "ShowedErrorScreen"));
    EXPECT_TRUE(has("ad", "Request"));
}

// ---- consent ----

TEST_F(SDKManagerTest, AnAnalyticsConsentStartsAnalyticsAttributionAndTheSdkReport) {
    // The saved version decides whether a report is due: none saved asks for one, the running
    // version asks for none.
    struct Case {
        const char* name;
        std::string reportedVersion;
        int reportsDue;
    };
    const Case cases[] = {{"not reported for this version", "", 1},
                          {"reported already", Application::Version(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({.saved = [&c](KeyValueStore& s) {
            if (!c.reportedVersion.empty()) s.SetString("GASDKDetailsEntry", c.reportedVersion);
        }});
        int reports = 0;
        // The event is static and outlives each app, so the subscription is held per case and
        // counts only that case's reports.
        Subscription due = SDKManager::OnSdkReportDue.Subscribe([&reports] { ++reports; });
        app->RunSeconds(1.0);
        using Quorvane::GDPR::ConsentInfo;
        using Quorvane::GDPR::ConsentState;
        // Raises the consent event directly in place of the player's answer: analytics accepted,
        // personalised ads refused.
        Quorvane::GDPR::GDPRConsentManager::OnGDPRConsentVerified.Invoke(
            ConsentInfo(ConsentState::Applies, true, true, false));
        EXPECT_FALSE(Ads().HasUserConsent()) << "the player refused personalised ads";
        EXPECT_EQ(Recorder().Count("ads", "consent", "isAgeRestrictedUser"), 1u);
        // Once at start-up and once more on consent.
        EXPECT_EQ(Recorder().Count("gameAnalytics", "initialize"), 2u);
        EXPECT_EQ(Recorder().Count("social", "initialize"), 2u);
        EXPECT_TRUE(Svc().LocalGameAnalytics()->VerboseLog()) << "a development build";
        ASSERT_TRUE(Svc().Attribution().IsStarted());
        EXPECT_EQ(Svc().LocalAttribution()->LastConfig().environment, AttributionEnvironment::Sandbox);
        EXPECT_EQ(Svc().LocalAttribution()->LastConfig().appToken,
                  Velmora::CurrentServiceSettings().attributionAppToken);
        EXPECT_TRUE(manager->HasGAInitialized());
        EXPECT_TRUE(manager->IsGDPRVerified());
        // The report is due 3 s after the consent, so it is looked for at 2.9 s and at 3.1 s.
        app->RunSeconds(2.9);
        EXPECT_EQ(reports, 0);
        app->RunSeconds(0.2);
        EXPECT_EQ(reports, c.reportsDue);
    }
}

// The reverse answer: personalised ads accepted, analytics refused. The one "initialize" comes
// from start-up, and the consent still counts as verified because an answer was given.
TEST_F(SDKManagerTest, WithoutAnalyticsConsentTheSessionEndsAndNothingMoreStarts) {
    Start();
    app->RunSeconds(1.0);
    using Quorvane::GDPR::ConsentInfo;
    Quorvane::GDPR::GDPRConsentManager::OnGDPRConsentVerified.Invoke(
        ConsentInfo(Quorvane::GDPR::ConsentState::Applies, true, false, true));
    EXPECT_TRUE(Ads().HasUserConsent());
    EXPECT_EQ(Svc().LocalGameAnalytics()->SessionsEnded(), 1);
    EXPECT_EQ(Recorder().Count("gameAnalytics", "initialize"), 1u);
    EXPECT_FALSE(Svc().Attribution().IsStarted());
    EXPECT_FALSE(manager->HasGAInitialized());
    EXPECT_TRUE(manager->IsGDPRVerified());
}

TEST_F(SDKManagerTest, APushTokenBecomesTheAttributionDeviceToken) {
    Start();
    // The front listens for tokens only after the dependency check has passed, so a token
    // delivered at once would come before the subscription.
    app->RunSeconds(1.0);
    Svc().LocalPushMessaging()->DeliverToken("push-token-1");
    app->Step();
    EXPECT_EQ(Svc().LocalAttribution()->DeviceToken(), "push-token-1");
}

}  // namespace
