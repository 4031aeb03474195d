/*
 * Owns one backend per kind of service and ties the local ones to a shared recorder and, where
 * they take it, a shared scheduler. The constructor and the setters follow one path: a null
 * backend becomes a fresh local one, which keeps the pointers non-null for the accessors that
 * dereference them. BeginFrame then runs the notices that have collected in the scheduler.
 */
#include "platform/services/services.h"

#include "platform/services/local_app_analytics_service.h"
#include "platform/services/local_attribution_service.h"
#include "platform/services/local_crash_report_service.h"
#include "platform/services/local_game_analytics_service.h"
#include "platform/services/local_push_messaging_service.h"
#include "platform/services/local_remote_config_service.h"
#include "platform/services/local_rewarded_ad_service.h"
#include "platform/services/local_social_service.h"
#include "platform/time/time.h"

namespace Platform {

Services::Services(const std::string& dataFolder) {
    // Set before the backends are built, so the log is in place from their first recorded call. An
    // empty folder skips the call: joining it would give a path at the root of the disk.
    if (!dataFolder.empty()) recorder_.SetLogFile(dataFolder + "/" + ServiceRecorder::LOG_FILE_NAME);
    // The accessors dereference their pointers unchecked, so each of the eight kinds needs its
    // setter called here; a new kind needs one too.
    SetRewardedAds(nullptr);
    SetRemoteConfig(nullptr);
    SetGameAnalytics(nullptr);
    SetAppAnalytics(nullptr);
    SetCrashReports(nullptr);
    SetSocial(nullptr);
    SetPushMessaging(nullptr);
    SetAttribution(nullptr);
}

// Backends go before the recorder and scheduler they point at (members are destroyed in reverse).
Services::~Services() = default;

void Services::BeginFrame() {
    // The scheduler also keeps this time, as the base for posts made while no engine exists.
    scheduler_.RunDue(Time::UnscaledTime());
}

void Services::SetRewardedAds(std::unique_ptr<RewardedAdService> backend) {
    // The assignment destroys the previous backend, so references and pointers taken from
    // RewardedAds() or LocalRewardedAds() must be fetched again. The same holds for the other
    // setters.
    rewardedAds_ =
        backend ? std::move(backend) : std::make_unique<LocalRewardedAdService>(scheduler_, recorder_);
}
void Services::SetRemoteConfig(std::unique_ptr<RemoteConfigService> backend) {
    remoteConfig_ =
        backend ? std::move(backend) : std::make_unique<LocalRemoteConfigService>(scheduler_, recorder_);
}
void Services::SetGameAnalytics(std::unique_ptr<GameAnalyticsService> backend) {
    gameAnalytics_ = backend ? std::move(backend) : std::make_unique<LocalGameAnalyticsService>(recorder_);
}
void Services::SetAppAnalytics(std::unique_ptr<AppAnalyticsService> backend) {
    appAnalytics_ = backend ? std::move(backend) : std::make_unique<LocalAppAnalyticsService>(recorder_);
}
void Services::SetCrashReports(std::unique_ptr<CrashReportService> backend) {
    crashReports_ = backend ? std::move(backend) : std::make_unique<LocalCrashReportService>(recorder_);
}
void Services::SetSocial(std::unique_ptr<SocialService> backend) {
    social_ = backend ? std::move(backend) : std::make_unique<LocalSocialService>(recorder_);
}
void Services::SetPushMessaging(std::unique_ptr<PushMessagingService> backend) {
    pushMessaging_ =
        backend ? std::move(backend) : std::make_unique<LocalPushMessagingService>(scheduler_, recorder_);
}
void Services::SetAttribution(std::unique_ptr<AttributionService> backend) {
    attribution_ = backend ? std::move(backend) : std::make_unique<LocalAttributionService>(recorder_);
}

LocalRewardedAdService* Services::LocalRewardedAds() {
    // The cast looks at the object's real type, so a replacement gives null, while a class derived
    // from the local one would still match.
    return dynamic_cast<LocalRewardedAdService*>(rewardedAds_.get());
}
LocalRemoteConfigService* Services::LocalRemoteConfig() {
    return dynamic_cast<LocalRemoteConfigService*>(remoteConfig_.get());
}
LocalGameAnalyticsService* Services::LocalGameAnalytics() {
    return dynamic_cast<LocalGameAnalyticsService*>(gameAnalytics_.get());
}
LocalAppAnalyticsService* Services::LocalAppAnalytics() {
    return dynamic_cast<LocalAppAnalyticsService*>(appAnalytics_.get());
}
LocalCrashReportService* Services::LocalCrashReports() {
    return dynamic_cast<LocalCrashReportService*>(crashReports_.get());
}
LocalPushMessagingService* Services::LocalPushMessaging() {
    return dynamic_cast<LocalPushMessagingService*>(pushMessaging_.get());
}
LocalAttributionService* Services::LocalAttribution() {
    return dynamic_cast<LocalAttributionService*>(attribution_.get());
}

}  // namespace Platform
