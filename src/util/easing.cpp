/*
 * Computes each curve in closed form from k alone and keeps no state, so calls may come in any
 * order. Piecewise curves choose a formula by comparing k with their joins, and Evaluate hands a
 * stored type to one of the Out curves. SineWave01 stands apart: it takes a time instead of
 * progress.
 */
#include "util/easing.h"

#include <cmath>

namespace {

constexpr float PI = 3.14159265358979323846f;
// How far the back curves swing past their ends (about a tenth of the distance).
constexpr float BACK_OVERSHOOT = 1.70158f;
// Elastic::Out waves with this period (in units of k).
constexpr float ELASTIC_PERIOD = 0.4f;
// The square of BOUNCE_DIVISOR, which makes the first arc reach 1 at k = 1 / 2.75; the two must
// change together.
constexpr float BOUNCE_SCALE = 7.5625f;
constexpr float BOUNCE_DIVISOR = 2.75f;

float PowerOfTwo(float exponent) {
    return std::exp2(exponent);
}

}  // namespace

float Easing::Quadratic::In(float k) {
    return k * k;
}

float Easing::Quadratic::Out(float k) {
    return k * (2.0f - k);
}

float Easing::Quadratic::InOut(float k) {
    const float m = 2.0f * k;
    // The halves meet at 0.5 when m is 1. For k = 0.75, m is 1.5 and the second half gives -0.5 *
    // (0.5 * -1.5 - 1) = 0.875.
    if (m < 1.0f) return 0.5f * m * m;
    return -0.5f * ((m - 1.0f) * (m - 3.0f) - 1.0f);
}

float Easing::Cubic::In(float k) {
    return k * k * k;
}

float Easing::Cubic::Out(float k) {
    const float j = k - 1.0f;
    return j * j * j + 1.0f;
}

float Easing::Quartic::In(float k) {
    return k * k * k * k;
}

float Easing::Exponential::In(float k) {
    // Without the special case, k = 0 would give 2^-10 instead of 0.
    return k == 0.0f ? 0.0f : PowerOfTwo(10.0f * (k - 1.0f));
}

float Easing::Exponential::Out(float k) {
    return k == 1.0f ? 1.0f : 1.0f - PowerOfTwo(-10.0f * k);
}

float Easing::Exponential::InOut(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    const float m = 2.0f * k;
    if (m < 1.0f) return 0.5f * PowerOfTwo(10.0f * (m - 1.0f));
    return 0.5f * (2.0f - PowerOfTwo(-10.0f * (m - 1.0f)));
}

float Easing::Elastic::Out(float k) {
    // The formula only approaches its ends, and a pop-in must land exactly on them.
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    // The shift of 0.1 is a quarter period, so the sine starts at -1 and the curve first crosses 1
    // at k = 0.1.
    return PowerOfTwo(-10.0f * k) * std::sin((k - 0.1f) * (2.0f * PI) / ELASTIC_PERIOD) + 1.0f;
}

float Easing::Back::In(float k) {
    // Negative until k is about 0.63 (1.70158 / 2.70158).
    return k * k * ((BACK_OVERSHOOT + 1.0f) * k - BACK_OVERSHOOT);
}

float Easing::Back::Out(float k) {
    const float j = k - 1.0f;
    return j * j * ((BACK_OVERSHOOT + 1.0f) * j + BACK_OVERSHOOT) + 1.0f;
}

float Easing::Bounce::Out(float k) {
    // Each later arc is the same parabola centred on its own interval, lifted so that it dips to 1
    // - 1/4, 1 - 1/16 and 1 - 1/64.
    if (k < 1.0f / BOUNCE_DIVISOR) return BOUNCE_SCALE * k * k;
    if (k < 2.0f / BOUNCE_DIVISOR) {
        const float j = k - 1.5f / BOUNCE_DIVISOR;
        return BOUNCE_SCALE * j * j + 0.75f;
    }
    if (k < 2.5f / BOUNCE_DIVISOR) {
        const float j = k - 2.25f / BOUNCE_DIVISOR;
        return BOUNCE_SCALE * j * j + 0.9375f;
    }
    const float j = k - 2.625f / BOUNCE_DIVISOR;
    return BOUNCE_SCALE * j * j + 0.984375f;
}

float Easing::Evaluate(EasingType type, float k) {
    switch (type) {
        case EasingType::ELASTIC:
            return Elastic::Out(k);
        case EasingType::EXPONENTIAL:
            return Exponential::Out(k);
    }
    return k;
}

float Easing::SineWave01(double seconds, double speed) {
    // The phase is computed in double because a float loses small time steps as seconds grows. At
    // time 0 the wave is at 0.5, not 0.
    const float wave = static_cast<float>((std::sin(speed * seconds) + 1.0) / 2.0);
    return wave < 0.0f ? 0.0f : (wave > 1.0f ? 1.0f : wave);
}
