#pragma once
// The game's one front to its outside services: rewarded ads, remote values, analytics events and
// crash-report keys. The services themselves sit behind the platform's service interfaces
// (platform/services/services.h); the local backends record every call.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/events/static_event.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

namespace Quorvane::GDPR {
struct ConsentInfo;
}
namespace Platform {
struct AdError;
struct AdInfo;
enum class AdAction;
enum class DependencyStatus;
enum class FetchStatus;
}  // namespace Platform

enum class ProgressionStatus : int32_t {
    Start = 0,
    Complete = 1,
    Fail = 2,
};

class SDKManager : public Platform::Component, public Platform::SingleInstance<SDKManager> {
public:
    // Remote values, with the local defaults registered before every fetch.
    static constexpr const char* KEY_AD_DELAY = "int_ad_delay_and";
    static constexpr const char* KEY_PHONE_BONUS = "int_phoneBonusEarnings";
    static constexpr const char* KEY_PHONE_COOLDOWN = "int_phoneRingCooldown";
    static constexpr const char* KEY_PHONE_DURATION = "int_phoneRingDuration";
    static constexpr int32_t DEFAULT_AD_DELAY = 25;
    static constexpr float DEFAULT_PHONE_BONUS = 200.0f;
    static constexpr float DEFAULT_PHONE_COOLDOWN = 120.0f;
    static constexpr float DEFAULT_PHONE_DURATION = 10.0f;
    static constexpr double FETCH_CACHE_EXPIRATION_SECONDS = 2 * 3600.0;
    // The version saved for players from before the first installed version was kept.
    static constexpr const char* LEGACY_FIRST_VERSION = "2021.4.4";
    static constexpr const char* AD_NETWORK_NAME = "Applovin";
    static constexpr int REWARDED_AD_CHECKS = 5;  // one a second after a request with nothing loaded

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
    int32_t RewardedAdRetryAttempt() const { return rewardedAdRetryAttempt; }
    // A request's pair of actions is waiting for its ad.
    bool HasPendingRewardedAd() const { return rewardedAdCallback != nullptr || failCallback != nullptr; }

    SDKManager();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // Services exist only with an engine.
    bool HasServices() const;
    void InitializeAdService();
    void SubscribeAdNotices();
    void OnAdServiceInitialized();
    void OnDependenciesChecked(Platform::DependencyStatus status);
    void OnFetchComplete(Platform::FetchStatus status);
    void OnConsentVerified(const Quorvane::GDPR::ConsentInfo& info);
    void StartAttribution();
    void SendAdEvent(Platform::AdAction action, const Platform::AdError* error = nullptr);
    void ClearCallbacks();
    void StopWaitForRewardedAd();

    void OnRewardedAdLoaded(const Platform::AdInfo& info);
    void OnRewardedAdLoadFailed(const std::string& adUnitId, const Platform::AdError& error);
    void OnRewardedAdDisplayed(const Platform::AdInfo& info);
    void OnRewardedAdDisplayFailed(const Platform::AdInfo& info, const Platform::AdError& error);
    void OnRewardedAdClicked(const Platform::AdInfo& info);
    void OnRewardedAdRewardReceived(const Platform::AdInfo& info);
    void OnRewardedAdHidden(const Platform::AdInfo& info);

    Platform::Routine FetchDataAsync();
    Platform::Routine WaitForRewardedAd();
    Platform::Routine LoadRewardedAdAfter(float seconds);
    Platform::Routine CheckSdkReport();

    bool isFirebaseAvailable = false;
    std::string rewardedAdUnitId;
    int32_t rewardedAdRetryAttempt = 0;
    bool hasGAInitialized = false;
    bool isGDPRVerified = false;
    std::function<void()> rewardedAdCallback;
    std::function<void()> failCallback;
    Platform::RoutineHandle waitForRewardedAd;

    Platform::RoutineHandle retryLoad;
    bool adsAvailable = false;    // the ad settings are well formed
    bool started = false;         // the instance's start-up ran (once, however often it is enabled)
    bool adServiceReady = false;  // the ad-mediation service reported it is initialised
    bool firstVersionJustSet = false;

    Platform::Subscription consentVerified;
    Platform::Subscription adServiceInitialized;
    Platform::Subscription adLoaded;
    Platform::Subscription adLoadFailed;
    Platform::Subscription adDisplayed;
    Platform::Subscription adDisplayFailed;
    Platform::Subscription adClicked;
    Platform::Subscription adRevenuePaid;
    Platform::Subscription adRewardReceived;
    Platform::Subscription adHidden;
    Platform::Subscription pushToken;
};
