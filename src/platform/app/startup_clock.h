#pragma once
// How long the process has been running, for start-up figures in the log. The origin is read before
// any constructor of ours or of the shared libraries runs (only the kernel's exec and the dynamic
// loader come before it, about a millisecond), from the monotonic clock.
//
// The kernel's own start time (/proc/self/stat) would also cover those, but it counts in clock ticks
// of 10 ms, too coarse for a figure of a few tens of milliseconds.
#include <string>

namespace Platform {

class StartupClock {
public:
    // Milliseconds from the origin to now.
    static double MillisecondsSinceStart();
    // Milliseconds from the origin to `monotonicNanoseconds` (a CLOCK_MONOTONIC reading).
    static double MillisecondsAt(long long monotonicNanoseconds);
    // The current CLOCK_MONOTONIC reading in nanoseconds.
    static long long NowNanoseconds();

    // "First frame presented after 41.2 ms": the log line for a start-up figure.
    static std::string Describe(const char* what, double milliseconds);
};

}  // namespace Platform
