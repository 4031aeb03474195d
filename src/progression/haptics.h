#pragma once
// The one way the game plays a haptic pulse. There is no device backend yet, so played pulses are kept
// in a list the tests (and later a backend) read.
#include <vector>

namespace Velmora {

enum class HapticPulse {
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Selection,
    Success,
    Failure,
};

class Haptics {
public:
    Haptics() = delete;

    // Skipped when the player has switched haptics off. Before the player's record exists pulses play:
    // asking the record would create it, and creation needs the game manager to be up.
    static void Play(HapticPulse kind);

    static const std::vector<HapticPulse>& PlayedPulses();
    static void ClearPlayedPulses();
};

}  // namespace Velmora
