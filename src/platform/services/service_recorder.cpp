/*
 * Stamps incoming service calls with a time, writes those marked for the journal to the log file,
 * and keeps the latest ones in a ring that the queries search. Once the ring is full, start_ marks
 * the oldest call, so the readers count from there and wrap round.
 */
#include "platform/services/service_recorder.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

namespace Platform {
namespace {
// An empty kind or name matches anything, but the service is compared as it stands.
bool Matches(const ServiceCall& call, std::string_view service, std::string_view kind,
             std::string_view name) {
    return call.service == service && (kind.empty() || call.kind == kind) &&
           (name.empty() || call.name == name);
}
}  // namespace

void ServiceRecorder::SetLogFile(std::string path) {
    logFile_ = std::move(path);
    // A new path starts afresh, so its first failure is logged even if the old path had failed.
    writeFailed_ = false;
}

void ServiceRecorder::Record(ServiceCall call, bool journal) {
    call.time = Engine::Exists() ? Time::UnscaledTime() : 0.0;
    // Has to come before the call is moved into the ring, which would leave its texts unspecified.
    if (journal && !logFile_.empty()) Append(call);
    if (calls_.size() < MAX_CALLS) {
        if (calls_.capacity() < MAX_CALLS) calls_.reserve(MAX_CALLS);
        calls_.push_back(std::move(call));
        return;
    }
    // When full, the oldest slot is replaced: call 5001 lands in slot 0 and start_ becomes 1. A
    // pointer from Find or Last to that slot then sees the new call.
    calls_[start_] = std::move(call);
    start_ = (start_ + 1) % MAX_CALLS;
}

std::vector<const ServiceCall*> ServiceRecorder::Find(std::string_view service, std::string_view kind,
                                                      std::string_view name) const {
    std::vector<const ServiceCall*> found;
    for (const ServiceCall& call : Calls()) {
        if (Matches(call, service, kind, name)) found.push_back(&call);
    }
    return found;
}

const ServiceCall* ServiceRecorder::Last(std::string_view service, std::string_view kind,
                                         std::string_view name) const {
    // Walks from newest to oldest. With a full ring and start_ at 3, the first index is (3 + 4999)
    // % 5000 = 2, the slot written last. An empty ring skips the loop, and with it the division by
    // zero.
    for (size_t i = calls_.size(); i-- > 0;) {
        const ServiceCall& call = calls_[(start_ + i) % calls_.size()];
        if (Matches(call, service, kind, name)) return &call;
    }
    return nullptr;
}

size_t ServiceRecorder::Count(std::string_view service, std::string_view kind, std::string_view name) const {
    size_t n = 0;
    for (const ServiceCall& call : Calls()) n += Matches(call, service, kind, name) ? 1 : 0;
    return n;
}

std::string ServiceRecorder::ToJsonLine(const ServiceCall& call) {
    // An ordered object, so every line reads the same way round.
    nlohmann::ordered_json line;
    line["service"] = call.service;
    line["kind"] = call.kind;
    line["name"] = call.name;
    line["value"] = call.value;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    // A repeated key keeps its last value in the JSON, whereas ServiceCall::Field returns the
    // first.
    for (const auto& [key, value] : call.fields) fields[key] = value;
    line["fields"] = std::move(fields);
    line["time"] = call.time;
    // Replace, not throw, on text that is not UTF-8: an event name must never stop the game.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void ServiceRecorder::Append(const ServiceCall& call) {
    std::ofstream out(logFile_, std::ios::app | std::ios::binary);
    if (out) out << ToJsonLine(call) << '\n';
    if (!out) {
        if (!writeFailed_) Log::Error("Services: cannot append to the analytics log " + logFile_);
        writeFailed_ = true;
        return;
    }
    // A success re-arms the error message, so a run of failures logs one error and a later run
    // logs another.
    writeFailed_ = false;
}

}  // namespace Platform
