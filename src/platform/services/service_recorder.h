#pragma once
// Keeps every call the local service backends receive, so tests (and the debug menu) can see exactly
// what the game sent. Calls marked for the journal are also appended to a log file as one JSON line
// each, when a file is set: the desktop game keeps "analytics.log" beside its save, tests keep none.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/service_call.h"

namespace Platform {

class ServiceRecorder {
public:
    // Oldest calls are dropped beyond this, so a long session cannot grow the list without end.
    static constexpr size_t MAX_CALLS = 5000;
    static constexpr const char* LOG_FILE_NAME = "analytics.log";

    // Where journal calls are appended; empty (the default) writes nothing.
    void SetLogFile(std::string path);
    const std::string& LogFile() const { return logFile_; }

    // Stamps the call with the engine's unscaled time (when an engine exists) and keeps it.
    void Record(ServiceCall call, bool journal = false);

    const std::deque<ServiceCall>& Calls() const { return calls_; }
    // Calls of a service, narrowed by kind and name when those are not empty, oldest first.
    std::vector<const ServiceCall*> Find(std::string_view service, std::string_view kind = {},
                                         std::string_view name = {}) const;
    const ServiceCall* Last(std::string_view service, std::string_view kind = {},
                            std::string_view name = {}) const;
    size_t Count(std::string_view service, std::string_view kind = {}, std::string_view name = {}) const;
    void Clear() { calls_.clear(); }

    // {"service":..,"kind":..,"name":..,"value":..,"fields":{..},"time":..} without whitespace.
    static std::string ToJsonLine(const ServiceCall& call);

private:
    void Append(const ServiceCall& call);

    std::deque<ServiceCall> calls_;
    std::string logFile_;
    bool writeFailed_ = false;  // reported once, not at every event
};

}  // namespace Platform
