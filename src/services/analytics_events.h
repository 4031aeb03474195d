#pragma once
// The game's analytics events (design, progression, resource and ad events) and crash-report keys,
// as the service front sends them. It reaches the services only when the front has them.
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {
struct AdError;
enum class AdAction;
}  // namespace Platform

enum class ProgressionStatus : int32_t {
    Start = 0,
    Complete = 1,
    Fail = 2,
};

class AnalyticsEvents {
public:
    static constexpr const char* AD_NETWORK_NAME = "Applovin";

    void SendDesignEvent(std::string_view eventName, float eventValue);
    void SendProgressionEvent(ProgressionStatus status, std::string_view levelName, int32_t score);
    void SendPurchaseEvent(std::string_view item, int32_t cost, std::string_view id);
    void SendCurencyEarnedEvent(std::string_view item, int32_t cost, std::string_view id);
    void SetCrashlyticsKey(std::string_view key, std::string_view value);
    void SendAdEvent(Platform::AdAction action, const std::string& rewardedAdUnitId,
                     const Platform::AdError* error = nullptr);
};
