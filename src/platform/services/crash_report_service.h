#pragma once
// The crash reporter: custom keys that travel with the next crash report.
#include <string_view>

namespace Platform {

class CrashReportService {
public:
    virtual ~CrashReportService() = default;
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
};

}  // namespace Platform
