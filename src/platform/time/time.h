#pragma once
// Frame time as the game sees it. The engine advances it once per frame; game code only reads it
// (and may change the time scale, the fixed step and the target frame rate).
#include <cstdint>

namespace Platform {

class Time {
public:
    // Scaled seconds since the previous frame; inside FixedUpdate, the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled seconds since the engine started (the clock that Seconds() waits on).
    static double GameTime();
    // Unscaled seconds since the engine started (RealSeconds() waits on it).
    static double UnscaledTime();
    static int64_t FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values are treated as 0

    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static bool InFixedStep();

    // Longest frame the game is told about: a stall (a breakpoint, the app in the background) is not
    // replayed as one giant step.
    static float MaximumDeltaTime();

    // The frame rate the backend aims for (desktop and web pace to it; headless ignores it).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;
    static constexpr float DEFAULT_MAXIMUM_DELTA_TIME = 0.1f;

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(float measuredSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace Platform
