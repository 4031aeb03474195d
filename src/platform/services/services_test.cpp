/*
 * Drives the service registry through a headless app or a bare engine and checks what comes out.
 * Calls go in through the service accessors, and the results are read back from the recorder, a
 * local backend or the log file. Notices arrive only when the app steps, so the tests on them look
 * at the state between steps. The last test goes to the scheduler directly, to pin down order,
 * reposting and dropped owners.
 */
#include "platform/services/services.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/services/local_app_analytics_service.h"
#include "platform/services/local_attribution_service.h"
#include "platform/services/local_crash_report_service.h"
#include "platform/services/local_game_analytics_service.h"
#include "platform/services/local_push_messaging_service.h"
#include "platform/services/local_rewarded_ad_service.h"
#include "platform/store/store_test_files.h"

using namespace Platform;

namespace {

// Counts design events and nothing else: what a test puts in place of the local backend.
class CountingAnalytics final : public GameAnalyticsService {
public:
    explicit CountingAnalytics(int& designs) : designs_(designs) {}
    void Initialize() override {}
    bool IsInitialized() const override { return true; }
    void SetVerboseLog(bool) override {}
    void EndSession() override {}
    void SubscribeToAdImpressions(RewardedAdService&) override {}
    void DesignEvent(std::string_view, std::optional<float>) override { ++designs_; }
    void ProgressionEvent(AnalyticsProgression, std::string_view, int32_t) override {}
    void ResourceEvent(ResourceFlow, std::string_view, float, std::string_view, std::string_view) override {}
    void AdEvent(AdAction, AdType, std::string_view, std::string_view, std::optional<AdErrorKind>) override {}

private:
    // The counter belongs to the test, so it can still be read once the registry has destroyed the
    // backend.
    int& designs_;
};

// Parsing throws on a line that is not complete JSON, a blank one included, so a malformed log
// fails the test here. A final newline adds no extra entry, and empty text gives an empty list.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The tests that count calls build their own app or engine, and with it a new registry, so counts
// from one test don't leak into the next.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() { Log::SetEcho(false); }
    Services& Of(HeadlessApp& app) { return app.GetEngine().Services(); }
};

TEST_F(ServicesTest, EveryKindStartsWithItsLocalBackendAndCanBeReplaced) {
    HeadlessApp app;
    Services& services = Of(app);
    EXPECT_NE(services.LocalRewardedAds(), nullptr);
    EXPECT_NE(services.LocalRemoteConfig(), nullptr);
    EXPECT_NE(services.LocalGameAnalytics(), nullptr);
    EXPECT_NE(services.LocalAppAnalytics(), nullptr);
    EXPECT_NE(services.LocalCrashReports(), nullptr);
    EXPECT_NE(services.LocalPushMessaging(), nullptr);
    EXPECT_NE(services.LocalAttribution(), nullptr);

    int designs = 0;
    services.SetGameAnalytics(std::make_unique<CountingAnalytics>(designs));
    EXPECT_EQ(services.LocalGameAnalytics(), nullptr);
    services.GameAnalytics().DesignEvent("Pressed2XRewards", 0.0f);
    EXPECT_EQ(designs, 1);
    // Recording is done by the local backends, not by the registry, so a call to the replacement
    // leaves no trace here.
    EXPECT_EQ(services.Recorder().Count("gameAnalytics"), 0u);

    services.SetGameAnalytics(nullptr);
    ASSERT_NE(services.LocalGameAnalytics(), nullptr);
    services.GameAnalytics().DesignEvent("Pressed2XRewards", 0.0f);
    // One, not two: the fresh local backend writes to the same recorder, but the first event went
    // to the replacement.
    EXPECT_EQ(services.Recorder().Count("gameAnalytics", "design", "Pressed2XRewards"), 1u);
}

TEST_F(ServicesTest, TheRecorderKeepsKindNameValueFieldsAndTime) {
    HeadlessApp app;
    // Moves the clock off zero, so that the time check below can tell a real time stamp from one
    // left at zero.
    app.Step(4);
    Services& services = Of(app);
    services.GameAnalytics().ResourceEvent(ResourceFlow::Sink, "Money", 250, "Furniture", "Desk");
    services.GameAnalytics().AdEvent(AdAction::FailedShow, AdType::RewardedVideo, "Applovin",
                                     "0123456789abcdef", AdErrorKind::NoFill);
    // The same key is set twice on purpose: the recorder keeps both calls as history, while the
    // local backend holds only the latest value.
    services.CrashReports().SetCustomKey("LastAd", "Double Rewards");
    services.CrashReports().SetCustomKey("LastAd", "Furniture Unlock");

    const ServiceCall* resource = services.Recorder().Last("gameAnalytics", "resource");
    ASSERT_NE(resource, nullptr);
    // The item's id becomes the name and the amount the value; the flow, currency and item type go
    // into the fields.
    EXPECT_EQ(resource->name, "Desk");
    EXPECT_EQ(resource->value, 250.0);
    EXPECT_EQ(resource->Field("flow"), "Sink");
    EXPECT_EQ(resource->Field("currency"), "Money");
    EXPECT_EQ(resource->Field("itemType"), "Furniture");
    EXPECT_NEAR(resource->time, 4.0 / 60.0, 1e-6);  // four frames of the default 1/60 s

    const ServiceCall* ad = services.Recorder().Last("gameAnalytics", "ad", "FailedShow");
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->Field("network"), "Applovin");
    EXPECT_EQ(ad->Field("placement"), "0123456789abcdef");
    EXPECT_EQ(ad->Field("adType"), "RewardedVideo");
    EXPECT_EQ(ad->Field("error"), "NoFill");

    EXPECT_EQ(services.Recorder().Count("crash", "key", "LastAd"), 2u);
    EXPECT_EQ(services.Recorder().Last("crash", "key", "LastAd")->Field("value"), "Furniture Unlock");
    EXPECT_EQ(services.LocalCrashReports()->Value("LastAd"), "Furniture Unlock");
}

TEST_F(ServicesTest, AnalyticsGoToTheLogBesideTheSaveAsOneJsonLineEach) {
    StoreTest::TempFolder folder;
    ASSERT_TRUE(folder.Valid());
    const std::string logPath = folder.File(ServiceRecorder::LOG_FILE_NAME);
    {
        // The engine lives only in this block, so the log is read after its services are gone, as
        // a finished run leaves it.
        EngineSettings settings;
        settings.dataFolder = folder.Path();
        Engine engine(std::move(settings));
        Services& services = engine.Services();
        EXPECT_EQ(services.Recorder().LogFile(), logPath);
        services.GameAnalytics().DesignEvent("ShowedErrorScreen", 0.0f);
        services.GameAnalytics().ProgressionEvent(AnalyticsProgression::Complete, "LevelUp004", 4);
        services.AppAnalytics().LogEvent("level_end", {AnalyticsParameter::Text("level_name", "LevelUp004"),
                                                       AnalyticsParameter::Text("success", "true")});
        services.CrashReports().SetCustomKey("LastMinigame", "Coffee");  // not analytics: not in the log
        AttributionConfig config;
        config.appToken = "tokenvalue01";
        services.Attribution().Start(config);
    }
    const std::string text = StoreTest::ReadBytes(logPath);
    // Searches the raw text rather than parsed fields, so the token would be found under any key.
    // It is plain letters and digits, which JSON writes unescaped.
    EXPECT_EQ(text.find("tokenvalue01"), std::string::npos) << "tokens never reach the log";
    const std::vector<nlohmann::json> lines = JsonLines(text);
    // Five calls were made but the crash key is left out, which leaves design, progression,
    // level_end and the attribution start, in call order. The assertion stops the test before the
    // indexing below can run past the end.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["service"], "gameAnalytics");
    EXPECT_EQ(lines[0]["kind"], "design");
    EXPECT_EQ(lines[0]["name"], "ShowedErrorScreen");
    EXPECT_EQ(lines[0]["value"], 0.0);
    EXPECT_EQ(lines[1]["kind"], "progression");
    EXPECT_EQ(lines[1]["name"], "LevelUp004");
    EXPECT_EQ(lines[1]["value"], 4.0);
    EXPECT_EQ(lines[1]["fields"]["status"], "Complete");
    EXPECT_EQ(lines[2]["service"], "appAnalytics");
    EXPECT_EQ(lines[2]["name"], "level_end");
    EXPECT_EQ(lines[2]["fields"]["level_name"], "LevelUp004");
    EXPECT_EQ(lines[2]["fields"]["success"], "true");
    EXPECT_EQ(lines[3]["service"], "attribution");
    EXPECT_EQ(lines[3]["kind"], "start");
}

TEST_F(ServicesTest, WithoutADataFolderNoLogIsWritten) {
    HeadlessApp app;  // a memory save, as every test has
    EXPECT_TRUE(Of(app).Recorder().LogFile().empty());
    Of(app).GameAnalytics().DesignEvent("Pressed2XRewards", 0.0f);
    // The recorder keeps its calls in memory whether or not there is a log file.
    EXPECT_EQ(Of(app).Recorder().Count("gameAnalytics", "design"), 1u);
}

TEST_F(ServicesTest, AJsonLineIsOneLineEvenForAwkwardText) {
    ServiceCall call;
    call.service = "gameAnalytics";
    call.kind = "design";
    // A line break would split the entry in two, the quotes need escaping, and the byte 0xff is
    // not valid UTF-8, which the JSON library refuses to write by default.
    call.name = "line\nbreak \"quoted\" \xff";
    const std::string line = ServiceRecorder::ToJsonLine(call);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const nlohmann::json parsed = nlohmann::json::parse(line);
    // Ten characters are "line", the line break and "break". The rest is not compared, so the test
    // leaves open how the invalid byte is written.
    EXPECT_EQ(parsed["name"].get<std::string>().substr(0, 10), "line\nbreak");
}

TEST_F(ServicesTest, PushTokensReachTheirListenersInALaterFrame) {
    HeadlessApp app;
    std::string token;
    Subscription s =
        Of(app).PushMessaging().OnTokenReceived.Subscribe([&token](const std::string& t) { token = t; });
    // Delivery only queues the notice, so the token is still empty on the next line and arrives
    // with the step.
    Of(app).LocalPushMessaging()->DeliverToken("device-token");
    EXPECT_TRUE(token.empty());
    app.Step();
    EXPECT_EQ(token, "device-token");
    EXPECT_EQ(Of(app).Recorder().Count("push", "token"), 1u);
}

TEST(ServiceSchedulerTest, RunsDueItemsInOrderAndDropsThoseOfAGoneOwner) {
    HeadlessApp app;
    ServiceScheduler& scheduler = app.GetEngine().Services().Scheduler();
    std::vector<int> ran;
    auto alive = std::make_shared<int>(0);
    auto gone = std::make_shared<int>(0);
    // Posted first but due last, so running in posting order would fail the test.
    scheduler.Post(0.1f, alive, [&ran] { ran.push_back(2); });
    scheduler.Post(0.0f, alive, [&ran, &scheduler, alive] {
        ran.push_back(1);
        scheduler.Post(0.0f, alive, [&ran] { ran.push_back(3); });  // waits for the next frame
    });
    scheduler.Post(0.0f, gone, [&ran] { ran.push_back(99); });
    // The scheduler holds only a weak reference, so dropping the last owner here expires the guard
    // before the item falls due.
    gone.reset();
    app.Step();
    // Item 3 was posted while the batch ran, after the due items had been taken out of the queue,
    // so it is still waiting.
    EXPECT_EQ(ran, std::vector<int>{1});
    app.Step(6);  // 0.1 s at 60 frames a second
    // Item 3 had no delay and runs in the second frame; item 2 waits for 0.1 s, which is six
    // frames of 1/60 s.
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 2}));
    // Zero also covers the item of the gone owner: it leaves the queue when due, before its guard
    // is checked.
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

}  // namespace
