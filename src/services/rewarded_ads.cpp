/*
 * Runs the rewarded-ad cycle: initialize the service, load an ad, show it on request, run the
 * caller's reward or fail action, then load the next. Service notices drive most steps, and each
 * handler also reports to analytics. One pair of actions is held at a time, and handlers move an
 * action out and clear the pair before running it, so a single request does not both pay and fail.
 * Two routines on the owner component cover the gaps: one waits for an ad that is not ready, the
 * other retries a failed load. InitializeAdService comes first; DropNotices and TakeUpNotices then
 * pause and resume listening.
 */
#include "services/rewarded_ads.h"

#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/services/local_rewarded_ad_service.h"
#include "platform/services/services.h"
#include "services/analytics_events.h"
#include "services/service_settings.h"

using Platform::Log;

namespace {
Platform::Services& Services() {
    return Platform::Engine::Current().Services();
}
}  // namespace

// Availability is decided once, here. The unit id is copied only when ads are available, so code
// that loads or shows an ad checks adsAvailable first.
RewardedAds::RewardedAds(Platform::Component& owner, AnalyticsEvents& analytics)
    : owner(owner), analytics(analytics) {
    const Velmora::ServiceSettings& settings = Velmora::CurrentServiceSettings();
    adsAvailable = settings.adsAvailable;
    if (adsAvailable) rewardedAdUnitId = settings.rewardedAdUnitId;
}

// Doubles with each failure and levels off: attempt 1 waits 2 seconds, attempt 3 waits 8, and
// attempt 6 or later waits 64. The clamp also turns a negative attempt into 1 second.
float RewardedAds::RewardedAdRetryDelay(int32_t attempt) {
    return std::ldexp(1.0f, std::clamp(attempt, 0, 6));
}

void RewardedAds::InitializeAdService() {
    if (!adsAvailable) {
        Log::Error("Rewarded ads are unavailable this run: the ad settings are not usable (see above)");
        return;
    }
    const Velmora::ServiceSettings& settings = Velmora::CurrentServiceSettings();
    Platform::RewardedAdService& ads = Services().RewardedAds();
    // The delay must be set before Initialize, since the initialized notice starts the first load.
    if (Platform::LocalRewardedAdService* local = Services().LocalRewardedAds()) {
        local->SetLoadDelay(settings.placeholderAdLoadSeconds);
    }
    // Subscribed before Initialize, so a notice raised during that call is not missed.
    adServiceInitialized = ads.OnInitialized.Subscribe([this] { OnAdServiceInitialized(); });
    ads.Initialize(settings.adSdkKey);
}

void RewardedAds::OnAdServiceInitialized() {
    // Initialization is handled once; a later notice must not subscribe and load again.
    adServiceInitialized.Reset();
    adServiceReady = true;
    Log::Info("APPLOVIN INITIALIZED!");
    SubscribeAdNotices();
    LoadRewardedAd();
}

void RewardedAds::SubscribeAdNotices() {
    Platform::RewardedAdService& ads = Services().RewardedAds();
    adLoaded = ads.OnLoaded.Subscribe([this](const Platform::AdInfo& info) { OnRewardedAdLoaded(info); });
    adLoadFailed =
        ads.OnLoadFailed.Subscribe([this](const std::string& unit, const Platform::AdError& error) {
            OnRewardedAdLoadFailed(unit, error);
        });
    adDisplayed =
        ads.OnDisplayed.Subscribe([this](const Platform::AdInfo& info) { OnRewardedAdDisplayed(info); });
    adDisplayFailed =
        ads.OnDisplayFailed.Subscribe([this](const Platform::AdInfo& info, const Platform::AdError& error) {
            OnRewardedAdDisplayFailed(info, error);
        });
    adClicked = ads.OnClicked.Subscribe([this](const Platform::AdInfo& info) { OnRewardedAdClicked(info); });
    // Impression revenue is reported by the revenue tracker, which listens on its own.
    adRevenuePaid = ads.OnRevenuePaid.Subscribe([](const Platform::AdInfo&) {});
    adRewardReceived = ads.OnRewardReceived.Subscribe(
        [this](const Platform::AdInfo& info) { OnRewardedAdRewardReceived(info); });
    adHidden = ads.OnHidden.Subscribe([this](const Platform::AdInfo& info) { OnRewardedAdHidden(info); });
}

// Resumes listening according to how far setup got. If it had finished, only the notices are
// renewed, with no extra load. If the service became initialized while nobody listened, the missed
// setup runs now, first load included. Otherwise it waits for the initialized notice, without
// starting initialization itself.
void RewardedAds::TakeUpNotices() {
    if (adServiceReady) {
        SubscribeAdNotices();
    } else if (adsAvailable && Services().RewardedAds().IsInitialized()) {
        OnAdServiceInitialized();
    } else if (adsAvailable) {
        adServiceInitialized =
            Services().RewardedAds().OnInitialized.Subscribe([this] { OnAdServiceInitialized(); });
    }
}

// Ends the subscriptions only. The held actions, the retry count, adServiceReady and running
// routines stay as they are, which lets TakeUpNotices carry on from there.
void RewardedAds::DropNotices() {
    adServiceInitialized.Reset();
    adLoaded.Reset();
    adLoadFailed.Reset();
    adDisplayed.Reset();
    adDisplayFailed.Reset();
    adClicked.Reset();
    adRevenuePaid.Reset();
    adRewardReceived.Reset();
    adHidden.Reset();
}

// Retries come through here too, so each attempt to load counts as a Request in analytics.
void RewardedAds::LoadRewardedAd() {
    if (!adsAvailable) {
        Log::Warning("Rewarded ads are unavailable this run; nothing to load");
        return;
    }
    Log::Info("Starting to load rewarded ads!");
    Services().RewardedAds().LoadRewardedAd(rewardedAdUnitId);
    SendAdEvent(Platform::AdAction::Request);
}

void RewardedAds::ShowRewardedAd(std::function<void()> rewardedCallback,
                                 std::function<void()> failedCallback) {
    Log::Info("Attempting to show rewarded ad!!");
    // An earlier request's wait goes in every case: its checks would otherwise end this request.
    StopWaitForRewardedAd();
    Platform::RewardedAdService& ads = Services().RewardedAds();
    if (adsAvailable && ads.IsRewardedAdReady(rewardedAdUnitId)) {
        Log::Info("Rewarded ready, showing rewarded ad.");
        ads.ShowRewardedAd(rewardedAdUnitId);
    } else {
        waitForRewardedAd = owner.StartRoutine(WaitForRewardedAd());
    }
    // The new pair replaces one still held from an earlier request, whose actions are then not
    // run.
    rewardedAdCallback = std::move(rewardedCallback);
    failCallback = std::move(failedCallback);
}

// Looks for a ready ad once a second, up to REWARDED_AD_CHECKS times. The pause comes first
// because ShowRewardedAd has just checked. If no ad turns up, the request ends with its fail
// action.
Platform::Routine RewardedAds::WaitForRewardedAd() {
    for (int check = 0; check < REWARDED_AD_CHECKS; ++check) {
        co_await Platform::Seconds(1.0f);
        Platform::RewardedAdService& ads = Services().RewardedAds();
        if (adsAvailable && ads.IsRewardedAdReady(rewardedAdUnitId)) {
            // The handle is cleared before showing, so a handler that calls StopWaitForRewardedAd
            // finds nothing to stop and cannot stop this routine while it runs.
            waitForRewardedAd = {};
            ads.ShowRewardedAd(rewardedAdUnitId);
            co_return;
        }
    }
    // Cleared before the fail action, which may call ShowRewardedAd again: that would otherwise
    // stop this routine from within, and clearing afterwards would lose the new wait.
    waitForRewardedAd = {};
    std::function<void()> failed = std::move(failCallback);
    ClearCallbacks();
    if (failed) failed();
}

Platform::Routine RewardedAds::LoadRewardedAdAfter(float seconds) {
    co_await Platform::Seconds(seconds);
    // This retry is no longer pending. Were the handle kept, a load failure reported during the
    // call below would stop the routine that is making it.
    retryLoad = {};
    LoadRewardedAd();
}

void RewardedAds::StopWaitForRewardedAd() {
    if (waitForRewardedAd.IsEmpty()) return;
    owner.StopRoutine(waitForRewardedAd);
    waitForRewardedAd = {};
}

// Needed even after an action was moved out, because a moved-from std::function is left in an
// unspecified state and need not be empty.
void RewardedAds::ClearCallbacks() {
    rewardedAdCallback = nullptr;
    failCallback = nullptr;
}

void RewardedAds::OnRewardedAdLoaded(const Platform::AdInfo& info) {
    if (info.adUnitId != rewardedAdUnitId) return;
    // A success ends the run of failures, so the next failure waits 2 seconds again.
    rewardedAdRetryAttempt = 0;
    SendAdEvent(Platform::AdAction::Loaded);
}

// The count goes up before the delay is worked out, so the first failure in a row waits 2 seconds
// and the second 4.
void RewardedAds::OnRewardedAdLoadFailed(const std::string& adUnitId, const Platform::AdError& error) {
    if (adUnitId != rewardedAdUnitId) return;
    ++rewardedAdRetryAttempt;
    // A retry still pending is replaced, which keeps at most one scheduled load.
    if (!retryLoad.IsEmpty()) owner.StopRoutine(retryLoad);
    retryLoad = owner.StartRoutine(LoadRewardedAdAfter(RewardedAdRetryDelay(rewardedAdRetryAttempt)));
    Log::Info("Failed to load rewarded ad!! " + std::to_string(rewardedAdRetryAttempt));
    SendAdEvent(Platform::AdAction::FailedShow, &error);
}

void RewardedAds::OnRewardedAdDisplayed(const Platform::AdInfo& info) {
    if (info.adUnitId != rewardedAdUnitId) return;
    SendAdEvent(Platform::AdAction::Show);
}

void RewardedAds::OnRewardedAdClicked(const Platform::AdInfo& info) {
    if (info.adUnitId != rewardedAdUnitId) return;
    SendAdEvent(Platform::AdAction::Clicked);
}

// The actions are taken out before they run, so an action that asks for the next ad keeps its pair.
void RewardedAds::OnRewardedAdRewardReceived(const Platform::AdInfo& info) {
    if (info.adUnitId != rewardedAdUnitId) return;
    StopWaitForRewardedAd();
    Log::Info("Ad Reward Complete!");
    std::function<void()> rewarded = std::move(rewardedAdCallback);
    ClearCallbacks();
    if (rewarded) rewarded();
    SendAdEvent(Platform::AdAction::RewardReceived);
}

void RewardedAds::OnRewardedAdHidden(const Platform::AdInfo& info) {
    if (info.adUnitId != rewardedAdUnitId) return;
    StopWaitForRewardedAd();
    Log::Info("Ad dismissed!");
    // After a reward the pair is already cleared: only a close without one counts as failed.
    std::function<void()> failed = std::move(failCallback);
    ClearCallbacks();
    if (failed) failed();
    // Comes after the fail action, so a new request made there waits for the ad this load brings.
    LoadRewardedAd();
}

// Ends the request like an unpaid close and loads again at once. The retry delay and its count
// belong to failed loads, so neither changes here.
void RewardedAds::OnRewardedAdDisplayFailed(const Platform::AdInfo& info, const Platform::AdError& error) {
    if (info.adUnitId != rewardedAdUnitId) return;
    StopWaitForRewardedAd();
    Log::Info("Failed to display rewarded ad!! " + std::to_string(rewardedAdRetryAttempt));
    std::function<void()> failed = std::move(failCallback);
    ClearCallbacks();
    if (failed) failed();
    LoadRewardedAd();
    SendAdEvent(Platform::AdAction::FailedShow, &error);
}

// `error` is null for notices that report no failure.
void RewardedAds::SendAdEvent(Platform::AdAction action, const Platform::AdError* error) {
    analytics.SendAdEvent(action, rewardedAdUnitId, error);
}
