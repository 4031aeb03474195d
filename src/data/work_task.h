#pragma once
// One idle work task: what it pays, how often, what it costs, and how it drains needs while it runs.
#include <cstdint>
#include <string>
#include <vector>

#include "data/need_resource_modifier.h"

namespace Velmora {

class WorkTask {
public:
    WorkTask() = default;
    WorkTask(int32_t moneyPerTick, int32_t upgradeCost, std::vector<NeedResourceModifier> modifiers)
        : moneyPerTick(moneyPerTick), upgradeCost(upgradeCost), modifiers(std::move(modifiers)) {}

    std::string uuid;
    std::string name;
    int32_t unlockAtLevel = 1;
    float needChangeModifierPerLevel = 0.0f;
    float tickRate = 1.0f;
    int32_t increaseMoneyPerTickPerLevel = 0;
    int32_t moneyToUnlock = 0;
    int32_t increaseUpgradeCostPerLevel = 0;

    // Task levels start at 1; a lower level is treated as 1. Results saturate at the int32 limits
    // instead of wrapping, so a long-played task never turns its pay or price negative.
    int32_t GetMoneyPerTick(int level) const;
    // The price of upgrading from level to level + 1.
    int32_t GetUpgradeCost(int level) const;
    float ChangeRateForNeedResource(const NeedResourceData& need, int level) const;
    const std::vector<NeedResourceModifier>& Modifiers() const { return modifiers; }
    void SetModifiers(std::vector<NeedResourceModifier> resolved) { modifiers = std::move(resolved); }
    // The level-1 pay and upgrade price, as authored.
    int32_t BaseMoneyPerTick() const { return moneyPerTick; }
    int32_t BaseUpgradeCost() const { return upgradeCost; }

    // The members the jobs file holds as they are; the modifiers name their needs there.
    template <class Fields>
    void DescribePlainFields(Fields& f) {
        f("uuid", uuid);
        f("name", name);
        f("unlockAtLevel", unlockAtLevel);
        f("needChangeModifierPerLevel", needChangeModifierPerLevel);
        f("tickRate", tickRate);
        f("moneyPerTick", moneyPerTick);
        f("increaseMoneyPerTickPerLevel", increaseMoneyPerTickPerLevel);
        f("moneyToUnlock", moneyToUnlock);
        f("upgradeCost", upgradeCost);
        f("increaseUpgradeCostPerLevel", increaseUpgradeCostPerLevel);
    }

private:
    int32_t moneyPerTick = 0;
    int32_t upgradeCost = 0;
    std::vector<NeedResourceModifier> modifiers;
};

// Float to int32 by truncation toward zero, saturating out-of-range values (NaN gives 0).
int32_t TruncateToInt32(float value);

}  // namespace Velmora
