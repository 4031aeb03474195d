#include "platform/time/clock.h"

#include <chrono>
#include <ctime>

#include "platform/log/log.h"

namespace Platform {
namespace {

// 0001-01-01 to 1970-01-01.
constexpr int64_t UNIX_EPOCH_TICKS = 719'162 * DateTime::TICKS_PER_DAY;

Clock* currentClock = nullptr;

SystemClock& TheSystemClock() {
    static SystemClock clock;
    return clock;
}

// How many minutes the local time zone is ahead of UTC at that instant, from the local calendar fields
// alone: the zone's name and its offset field are not available the same way on every C library.
int32_t LocalOffsetMinutes(std::time_t seconds) {
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    const auto wall =
        DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, 0, 0);
    if (!wall) return 0;
    const int64_t wallSeconds = (wall->ticks - UNIX_EPOCH_TICKS) / DateTime::TICKS_PER_SECOND;
    const int64_t aheadSeconds = wallSeconds - static_cast<int64_t>(seconds);
    // Historic zones had offsets in seconds; the record keeps whole minutes.
    const int64_t minutes = (aheadSeconds + (aheadSeconds < 0 ? -30 : 30)) / 60;
    if (minutes < -DateTime::MAX_OFFSET_MINUTES || minutes > DateTime::MAX_OFFSET_MINUTES) return 0;
    return static_cast<int32_t>(minutes);
}

}  // namespace

DateTime Clock::UtcNow() const {
    const DateTime now = Now();
    return DateTime{now.UtcTicks(), 0};
}

DateTime SystemClock::Now() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::TICKS_PER_SECOND>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t unixTicks = std::chrono::floor<Ticks>(sinceEpoch).count();
    const auto unixSeconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch).count();
    const int32_t offsetMinutes = LocalOffsetMinutes(static_cast<std::time_t>(unixSeconds));
    if (auto now = DateTime::FromUtcTicks(UNIX_EPOCH_TICKS + unixTicks, offsetMinutes)) return *now;
    Log::Error("The system clock reads outside years 1-9999");
    return DateTime{UNIX_EPOCH_TICKS, 0};
}

ManualClock::ManualClock() : now_(*DateTime::FromParts(2026, 1, 1, 0, 0, 0, 0, 0)) {}

Clock& CurrentClock() {
    return currentClock != nullptr ? *currentClock : TheSystemClock();
}

void SetCurrentClock(Clock* clock) {
    currentClock = clock;
}

}  // namespace Platform
