#pragma once
// The local game-analytics backend: every event goes to the service recorder (service
// "gameAnalytics") and to the local analytics log. It records from the first call, before any
// consent: the log never leaves the device.
#include <string>

#include "platform/events/event.h"
#include "platform/services/game_analytics_service.h"

namespace Platform {

class ServiceRecorder;

class LocalGameAnalyticsService final : public GameAnalyticsService {
public:
    explicit LocalGameAnalyticsService(ServiceRecorder& recorder) : recorder_(recorder) {}

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void SetVerboseLog(bool verbose) override;
    void EndSession() override;
    void SubscribeToAdImpressions(RewardedAdService& ads) override;

    void DesignEvent(std::string_view eventName, std::optional<float> value) override;
    void ProgressionEvent(AnalyticsProgression status, std::string_view levelName, int32_t score) override;
    void ResourceEvent(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
                       std::string_view itemId) override;
    void AdEvent(AdAction action, AdType type, std::string_view networkName, std::string_view placement,
                 std::optional<AdErrorKind> error) override;

    bool VerboseLog() const { return verbose_; }
    int SessionsEnded() const { return sessionsEnded_; }

private:
    ServiceRecorder& recorder_;
    Subscription impressions_;
    int sessionsEnded_ = 0;
    bool initialized_ = false;
    bool verbose_ = false;
};

}  // namespace Platform
