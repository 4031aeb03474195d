/*
 * Passes a pulse on to the platform unless an existing player record says haptics are off.
 */
#include "progression/haptics.h"

#include "platform/app/application.h"
#include "progression/player_stats.h"

namespace Velmora {

void Haptics::Play(HapticPulse kind) {
    if (const PlayerStats* stats = PlayerStats::Find(); stats != nullptr && !stats->HapticsEnabled()) return;
    Platform::Application::PlayHaptic(kind);
}

}  // namespace Velmora
