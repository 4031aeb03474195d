#pragma once
// Easing curves for interface animation. Each maps progress k (0 at the start, 1 at the end) to how far
// the animated value has got. They are evaluated in single precision and k is not clamped: callers that
// run past 1 see the curve continue, which some pop-ins rely on.
#include <cstdint>

// Curves that authored settings refer to by number; the numbers are stored, so never renumber.
enum class EasingType : int32_t { ELASTIC = 0, EXPONENTIAL = 1 };

class Easing {
public:
    class Quadratic {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };

    class Cubic {
    public:
        static float In(float k);
        static float Out(float k);
    };

    class Quartic {
    public:
        static float In(float k);
    };

    class Exponential {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };

    // Overshoots past 1 and settles in decaying waves.
    class Elastic {
    public:
        static float Out(float k);
    };

    // Pulls back below 0 before starting (In), or overshoots past 1 before settling (Out).
    class Back {
    public:
        static float In(float k);
        static float Out(float k);
    };

    class Bounce {
    public:
        static float Out(float k);
    };

    // ELASTIC is Elastic::Out and EXPONENTIAL is Exponential::Out; an unknown value leaves k unchanged.
    static float Evaluate(EasingType type, float k);

    // The beat of a pulsing badge or button: a sine wave over time, from 0 to 1 and back, with the
    // given angular speed (radians per second).
    static float SineWave01(double seconds, double speed);
};
