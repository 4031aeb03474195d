#pragma once
// The game's one front to its outside services: rewarded ads, remote values, analytics events and
// crash-report keys. The services themselves sit behind the platform's service interfaces
// (platform/services/services.h); the local backends record every call. The front starts them in
// order and answers for consent; each service's own work is in rewarded_ads.h, remote_values.h and
// analytics_events.h.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/events/static_event.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "services/analytics_events.h"
#include "services/remote_values.h"
#include "services/rewarded_ads.h"
#include "platform/scene/single_instance.h"

namespace Quorvane::GDPR {
struct ConsentInfo;
}
namespace Platform {
enum class DependencyStatus;
}  // namespace Platform

class SDKManager : public Platform::Component, public Platform::SingleInstance<SDKManager> {
public:
    // Remote values, with the local defaults registered before every fetch.
    static constexpr const char* KEY_AD_DELAY = RemoteValues::KEY_AD_DELAY;
    static constexpr const char* KEY_PHONE_BONUS = RemoteValues::KEY_PHONE_BONUS;
    static constexpr const char* KEY_PHONE_COOLDOWN = RemoteValues::KEY_PHONE_COOLDOWN;
    static constexpr const char* KEY_PHONE_DURATION = RemoteValues::KEY_PHONE_DURATION;
    static constexpr int32_t DEFAULT_AD_DELAY = RemoteValues::DEFAULT_AD_DELAY;
    static constexpr float DEFAULT_PHONE_BONUS = RemoteValues::DEFAULT_PHONE_BONUS;
    static constexpr float DEFAULT_PHONE_COOLDOWN = RemoteValues::DEFAULT_PHONE_COOLDOWN;
    static constexpr float DEFAULT_PHONE_DURATION = RemoteValues::DEFAULT_PHONE_DURATION;
    static constexpr double FETCH_CACHE_EXPIRATION_SECONDS = RemoteValues::FETCH_CACHE_EXPIRATION_SECONDS;
    // The version saved for players from before the first installed version was kept.
    static constexpr const char* LEGACY_FIRST_VERSION = "2021.4.4";
    static constexpr const char* AD_NETWORK_NAME = AnalyticsEvents::AD_NETWORK_NAME;
    static constexpr int REWARDED_AD_CHECKS = RewardedAds::REWARDED_AD_CHECKS;

    // Raised three seconds after an analytics consent when the SDK report of this version is still
    // to be sent (the saved "GASDKDetailsEntry" differs from the running version); the SDK reporter
    // listens and sends it.
    static Platform::StaticEvent<> OnSdkReportDue;

    // Makes the instance on a new "SDKManager" object that survives scene loads, awake at once.
    static SDKManager& Create();

    // At most one of the two runs: the reward when it is earned, otherwise the failure. A later
    // request replaces a pending pair, whose actions then never run.
    void ShowRewardedAd(std::function<void()> rewardedAdCallback, std::function<void()> failCallback);
    void LoadRewardedAd();

    void SendDesignEvent(std::string_view eventName, float eventValue);
    void SendProgressionEvent(ProgressionStatus status, std::string_view levelName, int32_t score);
    void SendPurchaseEvent(std::string_view item, int32_t cost, std::string_view id);
    void SendCurencyEarnedEvent(std::string_view item, int32_t cost, std::string_view id);
    void SetCrashlyticsKey(std::string_view key, std::string_view value);

    int32_t GetPhoneBonusMoney();
    float GetPhoneCooldown();
    float GetPhoneRingTimer();

    // Called whenever minigame rewards are paid; asks for nothing.
    void TryNativeReviewNag() {}

    // Seconds before the next load after `attempt` failures in a row: 2^min(attempt, 6).
    static float RewardedAdRetryDelay(int32_t attempt);

    bool IsFirebaseAvailable() const { return isFirebaseAvailable; }
    bool HasGAInitialized() const { return hasGAInitialized; }
    bool IsGDPRVerified() const { return isGDPRVerified; }
    int32_t RewardedAdRetryAttempt() const { return rewardedAds.RewardedAdRetryAttempt(); }
    // A request's pair of actions is waiting for its ad.
    bool HasPendingRewardedAd() const { return rewardedAds.HasPendingRewardedAd(); }

    SDKManager();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // Services exist only with an engine.
    bool HasServices() const;
    void OnDependenciesChecked(Platform::DependencyStatus status);
    void OnConsentVerified(const Quorvane::GDPR::ConsentInfo& info);
    void StartAttribution();

    Platform::Routine CheckSdkReport();

    // Declared before the ads, which send their events through it.
    AnalyticsEvents analytics;
    RewardedAds rewardedAds{*this, analytics};
    RemoteValues remoteValues{*this};

    bool isFirebaseAvailable = false;
    bool hasGAInitialized = false;
    bool isGDPRVerified = false;

    bool started = false;         // the instance's start-up ran (once, however often it is enabled)
    bool firstVersionJustSet = false;

    Platform::Subscription consentVerified;
    Platform::Subscription pushToken;
};
