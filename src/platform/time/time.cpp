/*
 * Keeps the frame clock in one process-wide state. BeginFrame clamps the measured time, scales it
 * and adds both forms to the running totals; between BeginFixedStep and EndFixedStep, DeltaTime
 * answers with the scaled fixed step instead of the frame's time.
 */
#include "platform/time/time.h"

#include <algorithm>

namespace Platform {
namespace {
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    int64_t frameCount = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = Time::DEFAULT_FIXED_DELTA_TIME;
    bool inFixedStep = false;
    int targetFrameRate = 60;
};

TimeState& State() {
    static TimeState state;
    return state;
}
}  // namespace

float Time::DeltaTime() {
    const TimeState& s = State();
    // At a time scale of 0.5 the default step of 0.02 reads as 0.01.
    return s.inFixedStep ? s.fixedDeltaTime * s.timeScale : s.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::GameTime() { return State().gameTime; }
double Time::UnscaledTime() { return State().unscaledTime; }
int64_t Time::FrameCount() { return State().frameCount; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
// Keeps the step above zero: 0 or a negative value becomes 0.0001.
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = std::max(0.0001f, seconds); }
bool Time::InFixedStep() { return State().inFixedStep; }
float Time::MaximumDeltaTime() { return DEFAULT_MAXIMUM_DELTA_TIME; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

// Puts the time scale, fixed step and target frame rate back to their defaults too, not just the
// counters.
void Time::Reset() { State() = TimeState{}; }

void Time::BeginFrame(float measuredSeconds) {
    TimeState& s = State();
    // A stall of 2 s counts as 0.1 s, and a negative measurement as 0.
    const float unscaled = std::clamp(measuredSeconds, 0.0f, DEFAULT_MAXIMUM_DELTA_TIME);
    s.unscaledDeltaTime = unscaled;
    s.deltaTime = unscaled * s.timeScale;
    s.unscaledTime += unscaled;
    s.gameTime += s.deltaTime;
    ++s.frameCount;
}

void Time::BeginFixedStep() { State().inFixedStep = true; }
void Time::EndFixedStep() { State().inFixedStep = false; }

}  // namespace Platform
