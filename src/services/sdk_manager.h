#pragma once
// The game's one front to its outside services: rewarded ads, remote values, analytics events and
// crash-report keys. The services themselves sit behind the platform's service interfaces; the local
// backends record every call.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/scene/component.h"

enum class ProgressionStatus : int32_t {
    Start = 0,
    Complete = 1,
    Fail = 2,
};

class SDKManager : public Platform::Component {
public:
    static SDKManager* instance;

    // The instance, made on a new "SDKManager" object that survives scene loads when there is none.
    static SDKManager& Instance();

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

    // (The implementation adds its protected hooks and private state below.)
};
