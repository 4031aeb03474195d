#include "platform/app/startup_clock.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {
// Read while this program's own static objects are made: the start-up clock's origin must come
// before it, or start-up figures would leave out everything static construction costs.
const long long readDuringStaticInitialisation = StartupClock::NowNanoseconds();
}  // namespace

TEST(StartupClockTest, TheOriginComesBeforeTheProgramsStaticObjects) {
    EXPECT_GE(StartupClock::MillisecondsAt(readDuringStaticInitialisation), 0.0);
    EXPECT_GT(StartupClock::MillisecondsSinceStart(),
              StartupClock::MillisecondsAt(readDuringStaticInitialisation));
}

TEST(StartupClockTest, ReadingsAreMillisecondsOnTheMonotonicClock) {
    const long long now = StartupClock::NowNanoseconds();
    EXPECT_NEAR(StartupClock::MillisecondsAt(now + 41'250'000) - StartupClock::MillisecondsAt(now), 41.25,
                1e-9);
    EXPECT_LE(StartupClock::MillisecondsAt(now), StartupClock::MillisecondsSinceStart());
}

TEST(StartupClockTest, FiguresReadToATenthOfAMillisecond) {
    struct Case {
        double milliseconds;
        const char* text;
    };
    for (const Case& c : {Case{41.24, "First frame presented after 41.2 ms"},
                          Case{41.26, "First frame presented after 41.3 ms"},
                          Case{1250.0, "First frame presented after 1250.0 ms"}}) {
        EXPECT_EQ(StartupClock::Describe("First frame presented", c.milliseconds), c.text);
    }
}
