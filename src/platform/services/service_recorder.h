#pragma once
// Keeps every call the local service backends receive, so tests (and the debug menu) can see exactly
// what the game sent. Calls marked for the journal are also appended to a log file as one JSON line
// each, when a file is set: the desktop game keeps "analytics.log" beside its save, tests keep none.
#include <cstddef>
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

    // The kept calls, oldest first.
    class CallRange {
    public:
        class Iterator {
        public:
            const ServiceCall& operator*() const { return (*calls_)[(start_ + i_) % calls_->size()]; }
            const ServiceCall* operator->() const { return &**this; }
            Iterator& operator++() {
                ++i_;
                return *this;
            }
            bool operator==(const Iterator& other) const { return i_ == other.i_; }

        private:
            friend class CallRange;
            Iterator(const std::vector<ServiceCall>* calls, size_t start, size_t i)
                : calls_(calls), start_(start), i_(i) {}
            const std::vector<ServiceCall>* calls_;
            size_t start_;
            size_t i_;
        };
        Iterator begin() const { return {calls_, start_, 0}; }
        Iterator end() const { return {calls_, start_, calls_->size()}; }
        size_t size() const { return calls_->size(); }
        bool empty() const { return calls_->empty(); }

    private:
        friend class ServiceRecorder;
        CallRange(const std::vector<ServiceCall>* calls, size_t start) : calls_(calls), start_(start) {}
        const std::vector<ServiceCall>* calls_;
        size_t start_;
    };
    CallRange Calls() const { return {&calls_, start_}; }
    // Calls of a service, narrowed by kind and name when those are not empty, oldest first.
    std::vector<const ServiceCall*> Find(std::string_view service, std::string_view kind = {},
                                         std::string_view name = {}) const;
    const ServiceCall* Last(std::string_view service, std::string_view kind = {},
                            std::string_view name = {}) const;
    size_t Count(std::string_view service, std::string_view kind = {}, std::string_view name = {}) const;
    void Clear() {
        calls_.clear();
        start_ = 0;
    }

    // {"service":..,"kind":..,"name":..,"value":..,"fields":{..},"time":..} without whitespace.
    static std::string ToJsonLine(const ServiceCall& call);

private:
    void Append(const ServiceCall& call);

    // A ring: room for MAX_CALLS is taken at the first call, then the oldest slot is written over
    // once full, its texts keeping their capacity. Recording a short call allocates nothing.
    std::vector<ServiceCall> calls_;
    size_t start_ = 0;  // the oldest call, once the ring is full
    std::string logFile_;
    bool writeFailed_ = false;  // reported once, not at every event
};

}  // namespace Platform
