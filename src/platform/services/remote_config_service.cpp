/*
 * Turns remote values, which are held as text whatever type they were made from, into numbers and
 * booleans when they are read. Text that does not fit the requested type gives 0 or false instead
 * of an error, so a caller who must know where a value came from has to look at its source.
 */
#include "platform/services/remote_config_service.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/text/culture.h"

namespace Platform {

// The switch has no default case, so compilers that check enum switches can point out a missing
// enumerator. The last return covers a value outside the enum.
const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

RemoteValue RemoteValue::Number(double value, RemoteValueSource source) {
    RemoteValue v;
    v.text_ = FormatShortest(value);
    v.source_ = source;
    return v;
}

RemoteValue RemoteValue::Text(std::string value, RemoteValueSource source) {
    RemoteValue v;
    v.text_ = std::move(value);
    v.source_ = source;
    return v;
}

RemoteValue RemoteValue::Boolean(bool value, RemoteValueSource source) {
    return Text(value ? "true" : "false", source);
}

RemoteValue RemoteValue::WithSource(RemoteValueSource source) const {
    RemoteValue v = *this;
    v.source_ = source;
    return v;
}

double RemoteValue::DoubleValue() const {
    // The C library reads '.' as the point here: the game never changes the C locale.
    const char* begin = text_.c_str();
    while (*begin != '\0' && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    if (*begin == '\0') return 0.0;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    while (end != nullptr && *end != '\0' && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // The whole text must be one finite number, apart from whitespace around it: " 12 " gives 12,
    // while "12px", "inf" and the overflowing "1e999" give 0.
    if (end == begin || (end != nullptr && *end != '\0') || !std::isfinite(value)) return 0.0;
    return value;
}

int64_t RemoteValue::LongValue() const {
    // Goes through a double, so "-3.7" gives -3, "1e19" gives the largest 64-bit value, and whole
    // numbers beyond 2^53 may lose their last digits.
    const double value = std::trunc(DoubleValue());
    constexpr double LIMIT = 9.2e18;  // inside the 64-bit range, so the cast below is defined
    if (value >= LIMIT) return std::numeric_limits<int64_t>::max();
    if (value <= -LIMIT) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// Whitespace is not trimmed here, unlike in DoubleValue: "YES" is true, but " yes" and "2" are
// false.
bool RemoteValue::BooleanValue() const {
    std::string lower;
    for (char c : text_) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower == "true" || lower == "1" || lower == "yes" || lower == "on";
}

}  // namespace Platform
