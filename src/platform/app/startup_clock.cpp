#include "platform/app/startup_clock.h"

#include <time.h>

#include <cstdio>

namespace Platform {
namespace {

long long Monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long long origin = 0;

void ReadOrigin() {
    if (origin == 0) origin = Monotonic();
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// The executable's pre-initialisation array runs before the initialisers of every shared library and
// of the program itself; it exists only in executables, which is where this file is linked.
__attribute__((section(".preinit_array"), used)) void (*const readOriginEarly)() = ReadOrigin;
#endif
// Elsewhere (and should the section be dropped), a static initialiser is the next earliest point.
[[maybe_unused]] const bool originRead = (ReadOrigin(), true);

}  // namespace

long long StartupClock::NowNanoseconds() {
    return Monotonic();
}

double StartupClock::MillisecondsAt(long long monotonicNanoseconds) {
    ReadOrigin();
    return static_cast<double>(monotonicNanoseconds - origin) / 1e6;
}

double StartupClock::MillisecondsSinceStart() {
    return MillisecondsAt(Monotonic());
}

std::string StartupClock::Describe(const char* what, double milliseconds) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%s after %.1f ms", what, milliseconds);
    return buffer;
}

}  // namespace Platform
