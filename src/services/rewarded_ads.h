#pragma once
// The service front's rewarded ads: starts the ad-mediation service, keeps one ad loading (retrying
// with a growing back-off), shows it on request (waiting up to five one-second checks for one to
// load) and runs the request's pair of actions: the reward when it is earned, otherwise the failure.
//
// Its routines run on the front's own component, so they stop with it.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/events/event.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"

namespace Platform {
struct AdError;
struct AdInfo;
enum class AdAction;
}  // namespace Platform

class AnalyticsEvents;

class RewardedAds {
public:
    static constexpr int REWARDED_AD_CHECKS = 5;  // one a second after a request with nothing loaded

    RewardedAds(Platform::Component& owner, AnalyticsEvents& analytics);

    void InitializeAdService();
    // Enabled again: takes up the notices that were dropped while disabled.
    void TakeUpNotices();
    void DropNotices();

    void ShowRewardedAd(std::function<void()> rewardedAdCallback, std::function<void()> failCallback);
    void LoadRewardedAd();

    // Seconds before the next load after `attempt` failures in a row: 2^min(attempt, 6).
    static float RewardedAdRetryDelay(int32_t attempt);

    int32_t RewardedAdRetryAttempt() const { return rewardedAdRetryAttempt; }
    // A request's pair of actions is waiting for its ad.
    bool HasPendingRewardedAd() const { return rewardedAdCallback != nullptr || failCallback != nullptr; }

private:
    void SubscribeAdNotices();
    void OnAdServiceInitialized();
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

    Platform::Routine WaitForRewardedAd();
    Platform::Routine LoadRewardedAdAfter(float seconds);

    Platform::Component& owner;
    AnalyticsEvents& analytics;

    std::string rewardedAdUnitId;
    int32_t rewardedAdRetryAttempt = 0;
    std::function<void()> rewardedAdCallback;
    std::function<void()> failCallback;
    Platform::RoutineHandle waitForRewardedAd;

    Platform::RoutineHandle retryLoad;
    bool adsAvailable = false;    // the ad settings are well formed
    bool adServiceReady = false;  // the ad-mediation service reported it is initialised

    Platform::Subscription adServiceInitialized;
    Platform::Subscription adLoaded;
    Platform::Subscription adLoadFailed;
    Platform::Subscription adDisplayed;
    Platform::Subscription adDisplayFailed;
    Platform::Subscription adClicked;
    Platform::Subscription adRevenuePaid;
    Platform::Subscription adRewardReceived;
    Platform::Subscription adHidden;
};
