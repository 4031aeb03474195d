#pragma once
// The runtime value of one need: how full it is, how fast the running work tasks drain it, and how much
// the equipped furniture raises its maximum.
#include <string>

#include "data/need_resource_data.h"

namespace Velmora {

// The combined per-second change that the unlocked tasks of the current job apply to this need
// (negative drains). Lives here until the game manager exists; it may forward to this.
float CurrentWorkTaskDecreaseRate(const NeedResourceData& need);

class NeedResource {
public:
    // A new need starts full.
    explicit NeedResource(const NeedResourceData& data);

    // The authored maximum, then furniture, then the level bonus, added in that order.
    float GetMaxValue() const;
    float GetNormalizedValue() const { return currentAmount / GetMaxValue(); }
    float GetCurrentValue() const { return currentAmount; }
    // One step of drain; the caller leaves it out while a minigame runs. No upper clamp on purpose: the
    // drain only ever lowers the value.
    void Update(float deltaTime);
    void UpdateValue(float amount);
    // Unclamped: the loader clamps saved values itself.
    void SetValue(float amount) { currentAmount = amount; }
    void SetMaxValueModifier(float value) { maxValueModifier = value; }
    float MaxValueModifier() const { return maxValueModifier; }
    float WorkTaskDecreaseRate() const { return workTaskDecreaseRate; }
    void UpdateDecreaseRate() { workTaskDecreaseRate = CurrentWorkTaskDecreaseRate(*data); }
    // Same loaded definition, not merely the same name.
    bool EqualsData(const NeedResourceData& other) const { return data == &other; }
    const NeedResourceData& Data() const { return *data; }

    const std::string& GetName() const { return data->name; }
    const std::string& GetNeedFullText() const { return data->needFullText; }
    const std::string& GetNeedEmptyText() const { return data->needEmptyText; }
    const std::string& GetIconSprite() const { return data->icon; }

private:
    float currentAmount = 0.0f;
    float workTaskDecreaseRate = 0.0f;
    float maxValueModifier = 0.0f;
    const NeedResourceData* data;
};

}  // namespace Velmora
