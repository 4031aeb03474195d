#pragma once
// The ad-mediation service, as far as the game uses it: rewarded advertisements with load and show,
// the consent flags, and the notices the service sends back. Notices always arrive in a later frame
// on the main thread, never from inside the call that caused them.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/events/event.h"

namespace Platform {

// What the service tells about one advertisement.
struct AdInfo {
    std::string adUnitId;
    std::string adFormat = "REWARDED";
    std::string networkName;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0.0;  // in US dollars, for revenue notices
};

struct AdError {
    int32_t code = 0;
    std::string message;
};

class RewardedAdService {
public:
    // Error codes the game tells apart.
    static constexpr int32_t ERROR_NO_FILL = 204;
    static constexpr int32_t ERROR_OFFLINE = -1009;
    static constexpr int32_t ERROR_UNSPECIFIED = -1;

    virtual ~RewardedAdService() = default;

    // Starts the service with the account's SDK key; OnInitialized follows.
    virtual void Initialize(std::string_view sdkKey) = 0;
    virtual bool IsInitialized() const = 0;
    // 0 unknown, 1 the data-protection rules apply, 2 they do not (as the service's consent dialog says).
    virtual int32_t ConsentDialogState() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;

    virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
    virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
    virtual void ShowRewardedAd(std::string_view adUnitId) = 0;

    Event<> OnInitialized;
    Event<const AdInfo&> OnLoaded;
    Event<const std::string&, const AdError&> OnLoadFailed;  // ad unit, error
    Event<const AdInfo&> OnDisplayed;
    Event<const AdInfo&, const AdError&> OnDisplayFailed;
    Event<const AdInfo&> OnClicked;
    Event<const AdInfo&> OnRevenuePaid;
    Event<const AdInfo&> OnRewardReceived;
    Event<const AdInfo&> OnHidden;
};

}  // namespace Platform
