#pragma once
// The app-analytics service that comes with remote configuration: standard app events with
// parameters, user properties, and a switch for collection.
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The service's standard events and parameters.
namespace AppAnalyticsNames {
constexpr const char* EVENT_LEVEL_START = "level_start";
constexpr const char* EVENT_LEVEL_END = "level_end";
constexpr const char* EVENT_LEVEL_UP = "level_up";
constexpr const char* EVENT_AD_IMPRESSION = "ad_impression";
constexpr const char* PARAMETER_LEVEL_NAME = "level_name";
constexpr const char* PARAMETER_SUCCESS = "success";
constexpr const char* PARAMETER_LEVEL = "level";
}  // namespace AppAnalyticsNames

struct AnalyticsParameter {
    std::string name;
    std::string text;
    double number = 0.0;
    bool isNumber = false;

    static AnalyticsParameter Text(std::string name, std::string value) {
        return AnalyticsParameter{std::move(name), std::move(value), 0.0, false};
    }
    static AnalyticsParameter Number(std::string name, double value) {
        return AnalyticsParameter{std::move(name), {}, value, true};
    }
};

class AppAnalyticsService {
public:
    virtual ~AppAnalyticsService() = default;

    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool IsCollectionEnabled() const = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

}  // namespace Platform
