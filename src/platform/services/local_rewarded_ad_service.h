#pragma once
// The local rewarded-ad backend: an honest stand-in for an ad network. A load succeeds after a short
// simulated delay; showing hands the ad to whoever listens on OnPresent (the game's placeholder ad
// screen), which then reports what the player did: the reward earned, and the screen closed.
//
// Failures can be provoked: FailNextLoad queues failures for the next loads, and the saved integer
// "DEBUG_ForceAdFailure" (read at every load; 1 = on, set from the debug menu) makes every load fail
// with "no fill". Every call is recorded as service "ads".
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/rewarded_ad_service.h"

namespace Platform {

class ServiceRecorder;
class ServiceScheduler;

class LocalRewardedAdService final : public RewardedAdService {
public:
    static constexpr const char* FORCE_FAILURE_KEY = "DEBUG_ForceAdFailure";
    static constexpr const char* NETWORK_NAME = "Local placeholder";
    static constexpr float DEFAULT_LOAD_DELAY = 1.0f;

    LocalRewardedAdService(ServiceScheduler& scheduler, ServiceRecorder& recorder);

    void Initialize(std::string_view sdkKey) override;
    bool IsInitialized() const override { return initialized_; }
    int32_t ConsentDialogState() const override { return consentDialogState_; }
    void SetHasUserConsent(bool consent) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void LoadRewardedAd(std::string_view adUnitId) override;
    bool IsRewardedAdReady(std::string_view adUnitId) const override;
    void ShowRewardedAd(std::string_view adUnitId) override;

    // Raised (in a later frame) when an ad is shown; with no listener the show fails instead.
    Event<const AdInfo&> OnPresent;
    // What the presenting screen reports back. The notices follow in a later frame, in call order.
    void ReportClicked();
    void ReportRewardReceived();
    void ReportHidden();

    // Unscaled seconds from a load request to its result.
    void SetLoadDelay(float seconds);
    float LoadDelay() const { return loadDelay_; }
    // The next load (then the one after, for each call) fails with this code.
    void FailNextLoad(int32_t code = ERROR_NO_FILL);
    void SetConsentDialogState(int32_t state) { consentDialogState_ = state; }

    bool Loading() const { return loading_; }
    bool Showing() const { return showing_; }
    bool HasUserConsent() const { return hasUserConsent_; }
    bool IsAgeRestrictedUser() const { return ageRestricted_; }

private:
    AdInfo Info(std::string_view adUnitId) const;
    void Deliver(std::function<void()> notice, float delay = 0.0f);
    void Record(const char* kind, std::string_view name, double value = 0.0);

    ServiceScheduler& scheduler_;
    ServiceRecorder& recorder_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::deque<int32_t> failNext_;
    std::string readyUnit_;  // the unit whose ad is loaded; empty when none is
    std::string showingUnit_;
    float loadDelay_ = DEFAULT_LOAD_DELAY;
    int32_t consentDialogState_ = 0;
    int impressions_ = 0;
    bool initialized_ = false;
    bool loading_ = false;
    bool showing_ = false;
    bool rewarded_ = false;  // the ad on screen has paid its reward
    bool hasUserConsent_ = false;
    bool ageRestricted_ = false;
};

}  // namespace Platform
