#pragma once
// The local app-analytics backend: events and user properties go to the service recorder (service
// "appAnalytics") and to the local analytics log, whether collection is switched on or not (the log
// stays on the device; the switch is recorded too).
#include <map>
#include <string>

#include "platform/services/app_analytics_service.h"

namespace Platform {

class ServiceRecorder;

class LocalAppAnalyticsService final : public AppAnalyticsService {
public:
    explicit LocalAppAnalyticsService(ServiceRecorder& recorder) : recorder_(recorder) {}

    void SetCollectionEnabled(bool enabled) override;
    bool IsCollectionEnabled() const override { return collectionEnabled_; }
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    // The property's value, or empty when it was never set.
    std::string UserProperty(std::string_view name) const;

private:
    ServiceRecorder& recorder_;
    std::map<std::string, std::string, std::less<>> userProperties_;
    bool collectionEnabled_ = false;
};

}  // namespace Platform
