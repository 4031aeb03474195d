#pragma once
// The one way the game plays a haptic pulse: through the platform, which records what it played.
#include "platform/app/haptic_record.h"

namespace Velmora {

using HapticPulse = Platform::HapticPulse;

class Haptics {
public:
    Haptics() = delete;

    // Skipped when the player has switched haptics off. Before the player's record exists pulses play:
    // asking the record would create it, and creation needs the game manager to be up.
    static void Play(HapticPulse kind);
};

}  // namespace Velmora
