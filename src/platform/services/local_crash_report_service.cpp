/*
 * Holds the custom keys in a map that Value reads, and records each call, so a key set twice
 * leaves two records.
 */
#include "platform/services/local_crash_report_service.h"

#include "platform/services/service_recorder.h"

namespace Platform {

void LocalCrashReportService::SetCustomKey(std::string_view key, std::string_view value) {
    keys_[std::string(key)] = std::string(value);
    ServiceCall call = MakeServiceCall("crash", "key", key);
    call.fields = {{"value", std::string(value)}};
    recorder_.Record(std::move(call));
}

std::string LocalCrashReportService::Value(std::string_view key) const {
    auto found = keys_.find(key);
    // An unset key and one set to empty text look the same here; Keys tells them apart.
    return found != keys_.end() ? found->second : std::string();
}

}  // namespace Platform
