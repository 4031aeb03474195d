#pragma once
// Random numbers that are the same on every build: a seeded run, a replay or a test draws exactly the same
// values with g++ and libstdc++ as with the web build's clang and libc++. The standard distributions are
// allowed to differ between libraries, so every draw here is plain integer arithmetic on our own generator
// (a 32-bit permuted congruential generator: 64-bit state, one fixed stream).
#include <cstdint>

namespace Platform {

class Random {
public:
    explicit Random(uint64_t seed);

    uint32_t NextUInt();
    // In [0, 1], both ends included, in steps of 1 / (2^24 - 1).
    float Value();
    // Uniform in [minInclusive, maxExclusive), without modulo bias; minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform between the two bounds, both included (reversed bounds are allowed).
    float Range(float minInclusive, float maxInclusive);
    // True with probability p: never for p <= 0, always for p >= 1. Always draws once, so how many numbers
    // a step uses does not depend on the odds it was given.
    bool Chance(float p);

    // Everything the generator remembers, for saving a replay and resuming it.
    uint64_t State() const { return state_; }
    void SetState(uint64_t state) { state_ = state; }

private:
    uint64_t state_ = 0;
};

// The generator the game draws from.
Random& GameRandom();
// Restarts the game's generator; runs started with the same seed draw the same numbers.
void SeedGameRandom(uint64_t seed);

}  // namespace Platform
