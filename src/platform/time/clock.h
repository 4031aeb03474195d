#pragma once
// Wall-clock time for the game. Game code never asks the operating system for the date: it asks the
// current Clock, so offline earnings, daily resets and anything keyed on the clock's seconds can be driven
// by a test or a headless run exactly as they would be by real time.
#include "platform/text/culture.h"

namespace Platform {

class Clock {
public:
    virtual ~Clock() = default;
    // The local wall time and the offset of the local time zone.
    virtual DateTime Now() const = 0;
    // The same instant with offset zero.
    DateTime UtcNow() const;
};

// Real time: the system clock, with the offset the device's time zone has at that instant.
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

// Time that moves only when told to.
class ManualClock final : public Clock {
public:
    // Starts at 2026-01-01T00:00:00+00:00.
    ManualClock();
    explicit ManualClock(const DateTime& now) : now_(now) {}

    DateTime Now() const override { return now_; }
    void Set(const DateTime& now) { now_ = now; }
    // Negative steps go back; the offset is kept.
    void AdvanceSeconds(double seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

// The clock game code reads. The system clock unless one has been set.
Clock& CurrentClock();
// Does not take ownership: the clock must outlive its use. nullptr restores the system clock.
void SetCurrentClock(Clock* clock);

}  // namespace Platform
