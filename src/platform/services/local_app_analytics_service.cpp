/*
 * Keeps the collection switch and the user properties in memory and turns each setter or event
 * call into a ServiceCall for the recorder. The setters update their member first and record
 * afterwards, while UserProperty reads the map alone.
 */
#include "platform/services/local_app_analytics_service.h"

#include "platform/services/service_recorder.h"
#include "platform/text/culture.h"

namespace Platform {
namespace {
constexpr const char* SERVICE = "appAnalytics";
}  // namespace

void LocalAppAnalyticsService::SetCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    recorder_.Record(MakeServiceCall(SERVICE, "collection", {}, enabled ? 1 : 0), true);
}

void LocalAppAnalyticsService::LogEvent(std::string_view name,
                                        const std::vector<AnalyticsParameter>& parameters) {
    ServiceCall call = MakeServiceCall(SERVICE, "event", name);
    for (const AnalyticsParameter& p : parameters) {
        // Fields hold text, so a numeric parameter is formatted here. They keep the parameters'
        // order, and a repeated name gives a repeated field.
        call.fields.emplace_back(p.name, p.isNumber ? FormatShortest(p.number) : p.text);
    }
    recorder_.Record(std::move(call), true);
}

void LocalAppAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    userProperties_[std::string(name)] = std::string(value);
    ServiceCall call = MakeServiceCall(SERVICE, "userProperty", name);
    call.fields = {{"value", std::string(value)}};
    recorder_.Record(std::move(call), true);
}

std::string LocalAppAnalyticsService::UserProperty(std::string_view name) const {
    // The map's std::less<> lets find take the string_view without building a std::string.
    auto found = userProperties_.find(name);
    return found != userProperties_.end() ? found->second : std::string();
}

}  // namespace Platform
