/*
 * Reports data file faults as one log line each and lets a caller keep the first. Recorders form a
 * per-thread stack linked through outer. The watch listens to the log during a JSON read and takes
 * the member and the reason out of the first warning's text.
 */
#include "data/data_file.h"

namespace Velmora {

namespace {
thread_local DataFaultRecorder* innermostRecorder = nullptr;
constexpr std::string_view JSON_TAG = "JsonUtility: ";
}  // namespace

bool DataFail(std::string_view file, const std::string& field, std::string_view reason) {
    const std::string line = std::string(file) + ": " + field + ": " + std::string(reason);
    // Later faults are still logged but do not replace the first.
    if (innermostRecorder != nullptr && innermostRecorder->first.empty()) innermostRecorder->first = line;
    Platform::Log::Error(line);
    return false;
}

DataFaultRecorder::DataFaultRecorder() : outer(innermostRecorder) {
    innermostRecorder = this;
}

DataFaultRecorder::~DataFaultRecorder() {
    // Correct only if recorders end in the reverse order of their creation, as local variables do.
    innermostRecorder = outer;
}

namespace detail {

JsonWarningWatch::JsonWarningWatch()
    : subscription(Platform::Log::OnLine().Subscribe([this](const Platform::LogLine& line) {
          if (first.empty() && line.level == Platform::LogLevel::Warning) first = line.message;
      })) {}

std::string JsonWarningWatch::Field() const {
    const size_t open = first.find('"');
    const size_t close = open == std::string::npos ? open : first.find('"', open + 1);
    if (close == std::string::npos || close == open + 1) return "(members)";
    return first.substr(open + 1, close - open - 1);
}

// A warning such as JsonUtility: "needs[0].maxValue" is no number; kept the current value comes
// out as: is no number.
std::string JsonWarningWatch::Reason() const {
    std::string reason = first.starts_with(JSON_TAG) ? first.substr(JSON_TAG.size()) : first;
    const std::string quoted = "\"" + Field() + "\" ";
    if (reason.starts_with(quoted)) reason.erase(0, quoted.size());
    // What JsonUtility did about it ("; kept the current value") does not apply: the file is refused.
    const size_t aftermath = reason.rfind("; ");
    if (aftermath != std::string::npos) reason.erase(aftermath);
    return reason;
}

}  // namespace detail

}  // namespace Velmora
