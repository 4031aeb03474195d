#include "progression/haptics.h"

#include "progression/player_stats.h"

namespace Velmora {

namespace {
std::vector<HapticPulse>& Played() {
    static std::vector<HapticPulse> played;
    return played;
}
}  // namespace

void Haptics::Play(HapticPulse kind) {
    if (const PlayerStats* stats = PlayerStats::Find(); stats != nullptr && !stats->HapticsEnabled()) return;
    Played().push_back(kind);
}

const std::vector<HapticPulse>& Haptics::PlayedPulses() {
    return Played();
}

void Haptics::ClearPlayedPulses() {
    Played().clear();
}

}  // namespace Velmora
