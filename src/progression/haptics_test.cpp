#include "progression/haptics.h"

#include <gtest/gtest.h>

#include <vector>

#include "progression/player_stats.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "support/game_instances.h"

namespace {

using Velmora::HapticPulse;
using Velmora::Haptics;
using Velmora::PlayerStats;

TEST(Haptics, PulsesPlayUntilThePlayerSwitchesThemOff) {
    Platform::Log::SetEcho(false);
    Haptics::ClearPlayedPulses();
    Platform::HeadlessApp app;
    // Before the player's record exists pulses play, and asking does not create the record.
    Haptics::Play(HapticPulse::Success);
    EXPECT_EQ(PlayerStats::Find(), nullptr);
    Velmora::Testing::CreatePersistentInstances();
    Haptics::Play(HapticPulse::LightImpact);
    EXPECT_FALSE(PlayerStats::Instance().ToggleHapticsEnabled());
    Haptics::Play(HapticPulse::Failure);
    Haptics::Play(HapticPulse::HeavyImpact);
    EXPECT_TRUE(PlayerStats::Instance().ToggleHapticsEnabled());
    Haptics::Play(HapticPulse::Selection);
    EXPECT_EQ(Haptics::PlayedPulses(),
              (std::vector<HapticPulse>{HapticPulse::Success, HapticPulse::LightImpact,
                                        HapticPulse::Selection}));
    Haptics::ClearPlayedPulses();
    EXPECT_TRUE(Haptics::PlayedPulses().empty());
}

}  // namespace
