#pragma once
// Shared checks for the authored data files: one error line naming the file, the field and the reason,
// and a whole-file read that refuses a record with any member of the wrong type, since authored data
// must never load half-read.
#include <cmath>
#include <string>
#include <string_view>

#include "platform/json/json_utility.h"
#include "platform/log/log.h"

namespace Velmora {

// Logs "file: field: reason" as an error; always false, so a check can return it.
bool DataFail(std::string_view file, const std::string& field, std::string_view reason);

inline bool DataInRange(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

template <class T>
bool ReadDataRecord(std::string_view text, std::string_view file, T& record) {
    const size_t warningsBefore = Platform::Log::Count(Platform::LogLevel::Warning);
    if (!Platform::JsonUtility::FromJsonOverwrite(text, record))
        return DataFail(file, "(root)", "not a JSON object");
    if (Platform::Log::Count(Platform::LogLevel::Warning) != warningsBefore) {
        return DataFail(file, "(members)", "a member has the wrong type (see the warning above)");
    }
    return true;
}

}  // namespace Velmora
