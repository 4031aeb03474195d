/*
 * Stores what it is given and records that the call took place. Start does not look for an earlier
 * one: a second call replaces the config and adds another record.
 */
#include "platform/services/local_attribution_service.h"

#include "platform/services/service_recorder.h"

namespace Platform {

void LocalAttributionService::Start(const AttributionConfig& config) {
    config_ = config;
    started_ = true;
    ServiceCall call = MakeServiceCall("attribution", "start");
    call.fields = {{"environment", AttributionEnvironmentName(config.environment)},
                   {"logLevel", AttributionLogLevelName(config.logLevel)},
                   {"sendInBackground", config.sendInBackground ? "true" : "false"}};
    recorder_.Record(std::move(call), true);
}

void LocalAttributionService::SetDeviceToken(std::string_view token) {
    deviceToken_ = std::string(token);
    // Neither a name nor a field is filled in, so the record shows only that a token came.
    recorder_.Record(MakeServiceCall("attribution", "deviceToken"), true);
}

}  // namespace Platform
