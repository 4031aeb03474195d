#pragma once
// What the work tasks earned while the game was away. The needs decay linearly while away, so the
// mean of the productivity at the two ends stands for the whole absence; it scales the tasks' raw
// rate once (the rate with productivity applied would count it a second time). The result never falls
// as the absence grows and never passes the level's limit.
#include <cstdint>

namespace Velmora {

struct OfflineAbsence {
    // The unlocked tasks' money per second before any productivity (NeedsManager::GetMoneyPerSecond(true)).
    float rawMoneyPerSecond = 0.0f;
    float secondsAway = 0.0f;
    // Current over maximum productivity when the game was left and once the needs have decayed.
    float productivityBefore = 0.0f;
    float productivityAfter = 0.0f;
    // The level's limit (EconomyBalance::MaxOfflineEarnings).
    int32_t cap = 0;
};

// raw rate x seconds x (before + after) / 2, in double precision; when that is 0 (no task earns, or
// the needs were empty all along) a coin per second away; then cut to the cap and truncated.
int32_t OfflineEarningsOffer(const OfflineAbsence& absence);

}  // namespace Velmora
