#pragma once
// The outside services of the game, one per kind, reached through the engine:
//
//     Platform::Engine::Current().Services().GameAnalytics().DesignEvent("Pressed2XRewards", 0.0f);
//
// Every kind starts with its local backend (see the local_*.h headers): honest stand-ins that record
// each call in Recorder(), append the analytics ones to the local analytics log (when the engine was
// given a data folder), and deliver their notices on the main thread through the frame loop. A test
// or tool may replace any backend with its own; do that before anything subscribes to the old one
// (subscriptions to a replaced backend simply fall silent).
//
// The registry is an engine system: at the start of every frame it runs the service notices that
// have fallen due (in unscaled time).
#include <memory>
#include <string>

#include "platform/app/engine_system.h"
#include "platform/services/app_analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/crash_report_service.h"
#include "platform/services/game_analytics_service.h"
#include "platform/services/push_messaging_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/rewarded_ad_service.h"
#include "platform/services/service_recorder.h"
#include "platform/services/service_scheduler.h"
#include "platform/services/social_service.h"

namespace Platform {

class LocalAppAnalyticsService;
class LocalAttributionService;
class LocalCrashReportService;
class LocalGameAnalyticsService;
class LocalPushMessagingService;
class LocalRemoteConfigService;
class LocalRewardedAdService;

class Services final : public EngineSystem {
public:
    // `dataFolder`: where the analytics log is kept; empty keeps none.
    explicit Services(const std::string& dataFolder = {});
    ~Services() override;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    RewardedAdService& RewardedAds() { return *rewardedAds_; }
    RemoteConfigService& RemoteConfig() { return *remoteConfig_; }
    GameAnalyticsService& GameAnalytics() { return *gameAnalytics_; }
    AppAnalyticsService& AppAnalytics() { return *appAnalytics_; }
    CrashReportService& CrashReports() { return *crashReports_; }
    SocialService& Social() { return *social_; }
    PushMessagingService& PushMessaging() { return *pushMessaging_; }
    AttributionService& Attribution() { return *attribution_; }

    // Replace a backend; null puts a fresh local one back.
    void SetRewardedAds(std::unique_ptr<RewardedAdService> backend);
    void SetRemoteConfig(std::unique_ptr<RemoteConfigService> backend);
    void SetGameAnalytics(std::unique_ptr<GameAnalyticsService> backend);
    void SetAppAnalytics(std::unique_ptr<AppAnalyticsService> backend);
    void SetCrashReports(std::unique_ptr<CrashReportService> backend);
    void SetSocial(std::unique_ptr<SocialService> backend);
    void SetPushMessaging(std::unique_ptr<PushMessagingService> backend);
    void SetAttribution(std::unique_ptr<AttributionService> backend);

    // The local backend of a kind while it is the one in use, else null: the handles for provoking
    // failures, developer overrides and tokens, and for reading what was passed.
    LocalRewardedAdService* LocalRewardedAds();
    LocalRemoteConfigService* LocalRemoteConfig();
    LocalGameAnalyticsService* LocalGameAnalytics();
    LocalAppAnalyticsService* LocalAppAnalytics();
    LocalCrashReportService* LocalCrashReports();
    LocalPushMessagingService* LocalPushMessaging();
    LocalAttributionService* LocalAttribution();

    // Every call the local backends received, for tests and the debug menu.
    ServiceRecorder& Recorder() { return recorder_; }
    // Where backends post their notices.
    ServiceScheduler& Scheduler() { return scheduler_; }

    void BeginFrame() override;

private:
    ServiceRecorder recorder_;
    ServiceScheduler scheduler_;
    std::unique_ptr<RewardedAdService> rewardedAds_;
    std::unique_ptr<RemoteConfigService> remoteConfig_;
    std::unique_ptr<GameAnalyticsService> gameAnalytics_;
    std::unique_ptr<AppAnalyticsService> appAnalytics_;
    std::unique_ptr<CrashReportService> crashReports_;
    std::unique_ptr<SocialService> social_;
    std::unique_ptr<PushMessagingService> pushMessaging_;
    std::unique_ptr<AttributionService> attribution_;
};

}  // namespace Platform
