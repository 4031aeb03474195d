#pragma once
// Scalar helpers shared by the vector, quaternion, matrix and colour types and by game code.
//
// Angles in the public API are in degrees. Interpolations named Lerp clamp their parameter to [0, 1]
// (a tween that runs past its end must not overshoot); the Unclamped variants do not.
#include <cmath>
#include <limits>

namespace Platform {

constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;

constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where value lies between a and b as a fraction clamped to [0, 1]; 0 when the range is empty.
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

// Steps from current towards target by at most maxDelta and never past it.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    const float d = target - current;
    if ((d < 0 ? -d : d) <= maxDelta) return target;
    return current + (d < 0 ? -maxDelta : maxDelta);
}

// Equal up to a relative 1e-6, with the same absolute allowance near zero, so that results of a few
// float operations (0.1f + 0.2f against 0.3f, a velocity damped to almost nothing) compare equal.
inline bool Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) <= std::fmax(1e-6f * scale, 1e-6f);
}

// Wraps t into [0, length). The upper bound is exclusive even when rounding lands on it, so a
// wrapped angle never reads as 360.
inline float Repeat(float t, float length) {
    const float r = Clamp(t - std::floor(t / length) * length, 0.0f, length);
    return r >= length ? 0.0f : r;
}

// Goes from 0 up to length and back down as t grows, for back-and-forth motion.
inline float PingPong(float t, float length) {
    const float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

// The shortest signed turn in degrees from current to target, in [-180, 180).
inline float DeltaAngle(float current, float target) {
    const float d = Repeat(target - current + 180.0f, 360.0f) - 180.0f;
    return d;
}

// Interpolates angles in degrees the short way round (350 to 10 passes through 0, not 180).
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// A critically damped approach to target that carries its velocity between calls, so a follow camera
// eases in and out without springing past the target. The time step is explicit because this layer
// sits under the clock.
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity()) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    if (deltaTime <= 0.0f) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap, accurate stand-in for exp(-x) over the range a frame step produces.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // Arriving is allowed, passing is not: a damped follower that overshoots visibly wobbles.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        currentVelocity = 0.0f;
    }
    return output;
}

}  // namespace Platform
