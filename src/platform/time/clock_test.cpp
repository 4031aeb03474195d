/*
 * Checks the clocks against values worked out another way: the system clock against std::chrono
 * and against offsets forced through the TZ variable, the manual clock against dates built from
 * parts. The last test swaps the process-wide current clock, so it has to put the system clock
 * back before it ends.
 */
#include "platform/time/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Platform {
namespace {

// Added to chrono's count, which starts at 1970, to put it on DateTime's tick scale.
constexpr int64_t UNIX_EPOCH_TICKS = 719'162 * DateTime::TICKS_PER_DAY;

int64_t ChronoUtcTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::TICKS_PER_SECOND>>;
    // Rounding down keeps an earlier reading from landing a tick above a later one.
    return UNIX_EPOCH_TICKS +
           std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Sets the process's time zone for one test, and puts the old one back.
class ZoneOverride {
public:
    explicit ZoneOverride(const char* zone) {
        // Copied into a string because setenv may invalidate the pointer getenv returned. No value
        // means TZ was unset, which is not the same as set to empty.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneOverride() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST(Clock, SystemClockReadsTheRealInstant) {
    const SystemClock clock;
    // The readings are taken in this order so that each bounds the next; two in the same tick may
    // be equal.
    const int64_t before = ChronoUtcTicks();
    const DateTime now = clock.Now();
    const DateTime utc = clock.UtcNow();
    const int64_t after = ChronoUtcTicks();
    EXPECT_TRUE(now.IsValid());
    EXPECT_LE(before, now.UtcTicks());
    EXPECT_LE(now.UtcTicks(), utc.ticks);
    EXPECT_LE(utc.ticks, after);
    EXPECT_EQ(utc.offsetMinutes, 0);
}

TEST(Clock, SystemClockTakesTheOffsetOfTheTimeZone) {
    // In the POSIX form the sign is west of UTC, so "-03:30" is three and a half hours ahead.
    struct ZoneCase {
        const char* zone;
        int32_t offsetMinutes;
    };
    for (const ZoneCase& c : {ZoneCase{"VLM-03:30", 210}, ZoneCase{"VLM+08", -480}, ZoneCase{"UTC0", 0},
                              ZoneCase{"VLM-14", 840}}) {
        // Destroyed at the end of each pass, so every case starts from the process's own zone.
        const ZoneOverride zone(c.zone);
        const DateTime now = SystemClock().Now();
        EXPECT_EQ(now.offsetMinutes, c.offsetMinutes) << c.zone;
        // ticks holds local time, so what is left after taking off UTC is the offset: 210 minutes
        // for "-03:30".
        EXPECT_EQ(now.ticks - now.UtcTicks(), c.offsetMinutes * DateTime::TICKS_PER_MINUTE) << c.zone;
    }
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    ManualClock clock;
    EXPECT_EQ(clock.Now(), DateTime::FromParts(2026, 1, 1, 0, 0, 0, 0, 0));
    const DateTime start = *DateTime::FromParts(2026, 12, 31, 23, 0, 0, 0, 120);
    clock.Set(start);
    EXPECT_EQ(clock.Now(), start);
    EXPECT_EQ(clock.Now(), start);
    // 23:00 plus 3600.25 s crosses into the new year with 0.25 s left over, which is 2,500,000
    // ticks.
    clock.AdvanceSeconds(3600.25);
    EXPECT_EQ(clock.Now(), DateTime::FromParts(2027, 1, 1, 0, 0, 0, 2'500'000, 120));
    clock.AdvanceSeconds(-7200.25);
    EXPECT_EQ(clock.Now(), DateTime::FromParts(2026, 12, 31, 22, 0, 0, 0, 120));
    // 22:00 at an offset of 120 minutes is 20:00 UTC.
    EXPECT_EQ(clock.UtcNow(), DateTime::FromParts(2026, 12, 31, 20, 0, 0, 0, 0));
    EXPECT_EQ(DateTime::SecondsBetween(clock.UtcNow(), clock.Now()), 0.0);
}

TEST(Clock, CurrentClockCanBeInjectedAndRestored) {
    EXPECT_NE(dynamic_cast<SystemClock*>(&CurrentClock()), nullptr);
    ManualClock manual(*DateTime::FromParts(2030, 5, 6, 7, 8, 9, 0, -60));
    SetCurrentClock(&manual);
    EXPECT_EQ(&CurrentClock(), &manual);
    EXPECT_EQ(CurrentClock().Now(), manual.Now());
    manual.AdvanceSeconds(1);
    EXPECT_EQ(CurrentClock().Now().Second(), 10);
    // The manual clock is a local, so it must be let go before it goes out of scope.
    SetCurrentClock(nullptr);
    EXPECT_NE(dynamic_cast<SystemClock*>(&CurrentClock()), nullptr);
}

}  // namespace
}  // namespace Platform
