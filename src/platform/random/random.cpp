#include "platform/random/random.h"

namespace Platform {
namespace {

constexpr uint64_t MULTIPLIER = 6364136223846793005ULL;
// Any odd number selects a stream; this one is the generator's customary default.
constexpr uint64_t INCREMENT = 1442695040888963407ULL;
// Until the game seeds it (from the clock, or a scenario's seed), the generator starts the same every run.
constexpr uint64_t DEFAULT_SEED = 0x5EED0F7E110DA5ULL;

constexpr uint32_t UNIT_STEPS = (1u << 24) - 1;

Random& GameRandomStorage() {
    static Random random(DEFAULT_SEED);
    return random;
}

}  // namespace

Random::Random(uint64_t seed) {
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    const uint64_t old = state_;
    state_ = old * MULTIPLIER + INCREMENT;
    const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((0u - rotation) & 31u));
}

float Random::Value() {
    // 24 bits fit a float exactly, and the division by 2^24 - 1 lets both 0 and 1 come out.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(UNIT_STEPS);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws below the threshold would make the low values of the span slightly likelier.
    const uint32_t threshold = (0u - span) % span;
    uint32_t draw = NextUInt();
    while (draw < threshold) draw = NextUInt();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + draw % span);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // The product can round a hair past the far bound.
    const float low = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float high = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return value < low ? low : (value > high ? high : value);
}

bool Random::Chance(float p) {
    // In [0, 1): p = 1 always passes, p = 0 never does.
    const float draw = static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
    return draw < p;
}

Random& GameRandom() {
    return GameRandomStorage();
}

void SeedGameRandom(uint64_t seed) {
    GameRandomStorage() = Random(seed);
}

}  // namespace Platform
