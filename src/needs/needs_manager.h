#pragma once
// Holds the runtime value of every unlocked need, drains them in the idle mode, turns them into the
// earnings multiplier, saves and restores them, and runs one earning routine per unlocked work task.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/work_task.h"
#include "data/furniture.h"
#include "needs/need_resource.h"
#include "platform/events/static_event.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

namespace Velmora {

using NeedModifyEvent = Platform::StaticEvent<const NeedResourceData&, float>;

// The needs open at this level: the non-empty entries among the first `level` of the unlock order
// (the slower order for groups with slowerNeedUnlocks). The game manager will own and cache this list.
std::vector<const NeedResourceData*> UnlockedNeedsAtLevel(int level);

class NeedsManager : public Platform::Component, public Platform::SingleInstance<NeedsManager> {
public:
    static NeedModifyEvent OnNeedModified;

    static constexpr float LOW_NEED_FRACTION = 0.5f;
    static constexpr float LOW_NEEDS_RECALC_SECONDS = 0.2f;
    // Seconds of task ticks between analytics reports of idle earnings.
    static constexpr float EARNINGS_REPORT_SECONDS = 60.0f;

    void Init();
    void LoadNeedValues();
    void SaveNeedValues() const;
    void FastForwardNeedChanges(float seconds);
    void CalculateProductivity();
    float ProductivityPercent() const;
    float ScaledProductivity() const;
    float GetMoneyPerSecond(bool raw) const;
    NeedResource* GetNeed(const NeedResourceData& need);
    const std::vector<const NeedResourceData*>& GetLowNeeds();
    void ModifyNeedValue(const NeedResourceData& need, float amount, bool raw);
    void ReduceAllNeeds(float amount);
    float GetWorkTaskProgress(const std::string& uuid) const;
    void ApplyFurnitureEffects(const std::vector<FurnitureStatEffect>& effects);

    // Set by the game manager while a minigame runs: drain and earnings stand still.
    void SetPaused(bool paused) { this->paused = paused; }
    bool Paused() const { return paused; }

    std::vector<NeedResource>& GetNeedResources() { return needs; }
    bool HasNeeds() const { return needsBuilt; }
    float MaxProductivity() const { return maxProductivity; }
    float CurProductivity() const { return curProductivity; }
    size_t EarningRoutineCount() const { return earningRoutines.size(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BuildNeeds();
    void CalculateMaxProductivity();
    void RefreshDecreaseRates();
    void StopEarning();
    void ResetWorkTaskEarning();
    void StartEarning(const WorkTask& task);
    Platform::Routine EarnFromTask(const WorkTask* task);
    void HandleLevelUp();
    void HandleTaskUnlocked(const std::string& uuid);

    std::vector<NeedResource> needs;
    bool needsBuilt = false;
    float maxProductivity = 0.0f;
    float curProductivity = 0.0f;
    std::map<std::string, float> workTaskProgress;
    std::map<std::string, int32_t> workTaskEarningsToReport;
    std::vector<const NeedResourceData*> cachedLowNeeds;
    bool lowNeedsKnown = false;
    float recalcLowNeedsTimer = 0.0f;
    // Keyed by task uuid: the guard that keeps exactly one routine per task however often start-up
    // initialises or a task is reported unlocked.
    std::map<std::string, Platform::RoutineHandle> earningRoutines;
    bool paused = false;
    std::vector<Platform::Subscription> subscriptions;
};

}  // namespace Velmora
