#pragma once
// Haptic pulses by kind, and the engine's record of the ones it played. The record is a fixed window
// of the newest pulses and a total, so a long session keeps nothing growing; tests read it.
#include <array>
#include <cstddef>
#include <vector>

namespace Platform {

enum class HapticPulse {
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Selection,
    Success,
    Failure,
};

class HapticRecord {
public:
    static constexpr size_t WINDOW = 64;

    void Add(HapticPulse pulse) {
        ring_[total_ % WINDOW] = pulse;
        ++total_;
    }
    size_t Total() const { return total_; }
    // The newest pulses, oldest first: at most WINDOW of them.
    std::vector<HapticPulse> Recent() const {
        std::vector<HapticPulse> out;
        const size_t kept = total_ < WINDOW ? total_ : WINDOW;
        for (size_t i = total_ - kept; i < total_; ++i) out.push_back(ring_[i % WINDOW]);
        return out;
    }
    void Clear() { total_ = 0; }

private:
    std::array<HapticPulse, WINDOW> ring_{};
    size_t total_ = 0;
};

}  // namespace Platform
