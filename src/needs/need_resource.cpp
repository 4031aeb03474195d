/*
 * Works out how a single need fills and drains. The maximum is rebuilt on demand from the player
 * level and furniture, while the drain rate is cached by UpdateDecreaseRate and must be refreshed
 * when tasks change.
 */
#include "needs/need_resource.h"

#include "progression/current_economy_flags.h"

#include <algorithm>

#include "progression/ab_manager.h"
#include "data/economy_data.h"
#include "progression/player_stats.h"

namespace Velmora {

float CurrentWorkTaskDecreaseRate(const NeedResourceData& need) {
    const PlayerStats& stats = PlayerStats::Instance();
    float rate = 0.0f;
    for (const WorkTask& task : GameData().economy.CurrentJobTasks(stats.CurrentLevel())) {
        if (!stats.IsWorkTaskUnlocked(task.uuid)) continue;
        rate += task.ChangeRateForNeedResource(need, stats.GetWorkTaskLevel(task.uuid));
    }
    return rate;
}

NeedResource::NeedResource(const NeedResourceData& data) : data(&data) {
    // GetMaxValue reads data and maxValueModifier, which the initialisers have already set by now.
    currentAmount = GetMaxValue();
}

float NeedResource::GetMaxValue() const {
    const int level = PlayerStats::Instance().CurrentLevel();
    const float bonus = GameData().economy.NeedsBonusAtLevel(level, CurrentEconomyFlags());
    return data->maxValue + maxValueModifier + bonus;
}

void NeedResource::Update(float deltaTime) {
    // With decreaseRate 0.02, a task rate of -0.01 and 10 seconds, the value falls by 0.3.
    const float v = currentAmount - data->decreaseRate * deltaTime + workTaskDecreaseRate * deltaTime;
    currentAmount = v > 0.0f ? v : 0.0f;
}

void NeedResource::UpdateValue(float amount) {
    currentAmount = std::clamp(currentAmount + amount, 0.0f, GetMaxValue());
}

}  // namespace Velmora
