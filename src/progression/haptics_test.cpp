/*
 * Checks that pulses reach the platform's record only while the player has haptics on, and that
 * the record keeps a bounded list beside its full count. The first test plays pulses in a headless
 * game and flips the setting between them; the second fills a bare record directly.
 */
#include "progression/haptics.h"

#include <gtest/gtest.h>

#include <vector>

#include "progression/player_stats.h"
#include "platform/app/engine.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "support/game_instances.h"

namespace {

using Velmora::HapticPulse;
using Velmora::Haptics;
using Velmora::PlayerStats;

TEST(Haptics, PulsesPlayUntilThePlayerSwitchesThemOff) {
    Platform::Log::SetEcho(false);
    Platform::HeadlessApp app;
    Platform::HapticRecord& played = app.GetEngine().Haptics();
    // Before the player's record exists pulses play, and asking does not create the record.
    Haptics::Play(HapticPulse::Success);
    EXPECT_EQ(PlayerStats::Find(), nullptr);
    Velmora::Testing::CreatePersistentInstances();
    Haptics::Play(HapticPulse::LightImpact);
    // The toggle returns the new state: false here, so the next two pulses must be dropped.
    EXPECT_FALSE(PlayerStats::Instance().ToggleHapticsEnabled());
    Haptics::Play(HapticPulse::Failure);
    Haptics::Play(HapticPulse::HeavyImpact);
    EXPECT_TRUE(PlayerStats::Instance().ToggleHapticsEnabled());
    Haptics::Play(HapticPulse::Selection);
    EXPECT_EQ(played.Recent(),
              (std::vector<HapticPulse>{HapticPulse::Success, HapticPulse::LightImpact,
                                        HapticPulse::Selection}));
    EXPECT_EQ(played.Total(), 3u);
}

TEST(Haptics, TheRecordKeepsAFixedWindowOfTheNewestPulses) {
    Platform::HapticRecord record;
    // Three full windows and five more, so old entries have been pushed out repeatedly and the
    // count is no multiple of the window.
    const size_t played = Platform::HapticRecord::WINDOW * 3 + 5;
    for (size_t i = 0; i < played; ++i)
        record.Add(i + 1 == played ? HapticPulse::Failure : HapticPulse::LightImpact);
    EXPECT_EQ(record.Total(), played);
    const std::vector<HapticPulse> recent = record.Recent();
    ASSERT_EQ(recent.size(), Platform::HapticRecord::WINDOW);
    // Only the last pulse added is Failure, so finding it at the back shows that the newest comes
    // last.
    EXPECT_EQ(recent.back(), HapticPulse::Failure);
    EXPECT_EQ(recent.front(), HapticPulse::LightImpact);
}

}  // namespace
