/*
 * Simulates loading and showing rewarded ads by changing a few flags and posting the resulting
 * notices to the scheduler. A load that succeeds puts its unit in readyUnit_; a show moves it on
 * to showingUnit_ and sets showing_, and the Report methods act while that flag is set. Load
 * results take effect inside the posted notice, whereas a show or a report changes state during
 * the call, which blocks repeats before the next frame.
 */
#include "platform/services/local_rewarded_ad_service.h"

#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"
#include "platform/services/service_recorder.h"
#include "platform/services/service_scheduler.h"

namespace Platform {

LocalRewardedAdService::LocalRewardedAdService(ServiceScheduler& scheduler, ServiceRecorder& recorder)
    : scheduler_(scheduler), recorder_(recorder) {}

void LocalRewardedAdService::Record(const char* kind, std::string_view name, double value) {
    recorder_.Record(MakeServiceCall("ads", kind, name, value));
}

// alive_ goes along as the lifetime token: the notices capture this, so one still waiting when the
// service is destroyed must be dropped, not run.
void LocalRewardedAdService::Deliver(std::function<void()> notice, float delay) {
    scheduler_.Post(delay, alive_, std::move(notice));
}

AdInfo LocalRewardedAdService::Info(std::string_view adUnitId) const {
    AdInfo info;
    info.adUnitId = std::string(adUnitId);
    info.networkName = NETWORK_NAME;
    info.creativeIdentifier = "placeholder-" + std::to_string(impressions_);
    return info;
}

void LocalRewardedAdService::Initialize(std::string_view) {
    Record("initialize", {});  // never the key itself
    Deliver([this] {
        // Set in the notice, not in the call, so IsInitialized turns true just before the handlers
        // run.
        initialized_ = true;
        OnInitialized.Invoke();
    });
}

void LocalRewardedAdService::SetHasUserConsent(bool consent) {
    hasUserConsent_ = consent;
    Record("consent", "hasUserConsent", consent ? 1 : 0);
}

void LocalRewardedAdService::SetIsAgeRestrictedUser(bool restricted) {
    ageRestricted_ = restricted;
    Record("consent", "isAgeRestrictedUser", restricted ? 1 : 0);
}

void LocalRewardedAdService::SetLoadDelay(float seconds) {
    // A delay of -2 becomes 0, while NaN or an infinity falls back to the default of 1 second.
    loadDelay_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : DEFAULT_LOAD_DELAY;
}

void LocalRewardedAdService::FailNextLoad(int32_t code) {
    failNext_.push_back(code);
}

void LocalRewardedAdService::LoadRewardedAd(std::string_view adUnitId) {
    Record("load", adUnitId);
    if (loading_) return;  // the load under way answers this request too
    const std::string unit(adUnitId);
    // A unit that is already loaded is answered without the load delay, and no queued failure is
    // used up.
    if (readyUnit_ == unit) {
        Deliver([this, unit] { OnLoaded.Invoke(Info(unit)); });
        return;
    }
    // The development switch is read at every load, so flipping it in the debug menu works at once.
    int32_t failure = 0;
    // The switch wins over the queue and leaves it untouched, so queued codes wait for a load made
    // with the switch off.
    if (Engine::Exists() && Engine::Current().Store().GetInt(FORCE_FAILURE_KEY, 0) == 1) {
        failure = ERROR_NO_FILL;
    } else if (!failNext_.empty()) {
        failure = failNext_.front();
        failNext_.pop_front();
    }
    loading_ = true;
    Deliver(
        [this, unit, failure] {
            // Cleared before the handlers run, so one of them can start the next load; with the
            // flag still set, that load would return early.
            loading_ = false;
            if (failure != 0) {
                OnLoadFailed.Invoke(unit,
                                    AdError{failure, "the local ad backend was told to fail this load"});
                return;
            }
            readyUnit_ = unit;
            OnLoaded.Invoke(Info(unit));
        },
        loadDelay_);
}

bool LocalRewardedAdService::IsRewardedAdReady(std::string_view adUnitId) const {
    return !showing_ && !readyUnit_.empty() && readyUnit_ == adUnitId;
}

void LocalRewardedAdService::ShowRewardedAd(std::string_view adUnitId) {
    Record("show", adUnitId);
    AdInfo info = Info(adUnitId);
    if (!IsRewardedAdReady(adUnitId)) {
        Deliver([this, info] {
            OnDisplayFailed.Invoke(info, AdError{ERROR_UNSPECIFIED, "no ad is loaded"});
        });
        return;
    }
    if (OnPresent.HandlerCount() == 0) {
        // The ad stays loaded: a scene with a placeholder screen can still show it.
        Deliver([this, info] {
            OnDisplayFailed.Invoke(info,
                                   AdError{ERROR_UNSPECIFIED, "no placeholder ad screen in this scene"});
        });
        return;
    }
    // info was built before this increment, so its identifier is made again: the first show
    // carries "placeholder-1", not "placeholder-0".
    ++impressions_;
    info.creativeIdentifier = "placeholder-" + std::to_string(impressions_);
    // The ad is used up during the call, so a second show before the next frame is refused as not
    // ready.
    readyUnit_.clear();
    showingUnit_ = info.adUnitId;
    showing_ = true;
    rewarded_ = false;
    Deliver([this, info] {
        if (OnPresent.HandlerCount() == 0) {  // the screen went away in the meantime
            showing_ = false;
            OnDisplayFailed.Invoke(info, AdError{ERROR_UNSPECIFIED, "the placeholder ad screen is gone"});
            return;
        }
        OnDisplayed.Invoke(info);
        AdInfo paid = info;
        paid.revenue = 0.0;  // a placeholder earns nothing, and says so
        OnRevenuePaid.Invoke(paid);
        OnPresent.Invoke(info);
    });
}

void LocalRewardedAdService::ReportClicked() {
    if (!showing_) return;
    Record("report", "clicked");
    AdInfo info = Info(showingUnit_);
    Deliver([this, info] { OnClicked.Invoke(info); });
}

void LocalRewardedAdService::ReportRewardReceived() {
    if (!showing_ || rewarded_) return;
    // Set before the notice is posted, so a second report in the same frame pays nothing more.
    rewarded_ = true;
    Record("report", "rewardReceived");
    AdInfo info = Info(showingUnit_);
    Deliver([this, info] { OnRewardReceived.Invoke(info); });
}

void LocalRewardedAdService::ReportHidden() {
    if (!showing_) return;
    // From here on a late click or reward report is ignored. showingUnit_ keeps its value, which
    // Info still needs below.
    showing_ = false;
    Record("report", "hidden");
    AdInfo info = Info(showingUnit_);
    Deliver([this, info] { OnHidden.Invoke(info); });
}

}  // namespace Platform
