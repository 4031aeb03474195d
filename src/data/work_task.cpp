/*
 * Computes a work task's pay, upgrade price and need drain from its level: pay grows linearly, the
 * price with the power 1.5 of the levels above 1.
 */
#include "data/work_task.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Velmora {

int32_t TruncateToInt32(float value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // 2^31 is exactly representable; every float below it truncates into range.
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t WorkTask::GetMoneyPerTick(int level) const {
    const int64_t steps = std::max(level, 1) - 1;
    // Worked out in 64 bits, as 1000 more per level passes the int32 range after about 2.1 million
    // levels.
    const int64_t money = int64_t{moneyPerTick} + int64_t{increaseMoneyPerTickPerLevel} * steps;
    return static_cast<int32_t>(std::clamp<int64_t>(money, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t WorkTask::GetUpgradeCost(int level) const {
    const float p = std::pow(static_cast<float>(std::max(level, 1) - 1), 1.5f);
    return TruncateToInt32(p * static_cast<float>(increaseUpgradeCostPerLevel) + static_cast<float>(upgradeCost));
}

float WorkTask::ChangeRateForNeedResource(const NeedResourceData& need, int level) const {
    float rate = 0.0f;
    for (const NeedResourceModifier& modifier : modifiers) {
        // Needs are matched by address, and the per-level change is added once for each matching
        // modifier.
        if (modifier.need == &need) {
            rate += modifier.changeRate + needChangeModifierPerLevel * static_cast<float>(level - 1);
        }
    }
    return rate;
}

}  // namespace Velmora
