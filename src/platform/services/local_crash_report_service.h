#pragma once
// The local crash reporter: keeps the keys (the latest value of each) and records every call as
// service "crash", kind "key", the key as name and the value as field "value".
#include <map>
#include <string>

#include "platform/services/crash_report_service.h"

namespace Platform {

class ServiceRecorder;

class LocalCrashReportService final : public CrashReportService {
public:
    explicit LocalCrashReportService(ServiceRecorder& recorder) : recorder_(recorder) {}

    void SetCustomKey(std::string_view key, std::string_view value) override;

    // The key's latest value, or empty when it was never set.
    std::string Value(std::string_view key) const;
    const std::map<std::string, std::string, std::less<>>& Keys() const { return keys_; }

private:
    ServiceRecorder& recorder_;
    std::map<std::string, std::string, std::less<>> keys_;
};

}  // namespace Platform
