/*
 * Keeps the list of unlocked needs, drains it frame by frame and pays money for unlocked work
 * tasks in proportion to how full the needs are. Init builds the needs, applies furniture and
 * starts the earning routines; LoadNeedValues has to come after it, because it fills needs that
 * already exist. Player events then rebuild needs, refresh rates or start routines. Update and the
 * routines share curProductivity, maxProductivity and the paused flag. In the chores mode, the
 * frame drain and the starting of routines are switched off.
 */
#include "needs/needs_manager.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "progression/ab_manager.h"
#include "data/economy_data.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "services/sdk_manager.h"

namespace Velmora {

NeedModifyEvent NeedsManager::OnNeedModified;

namespace {

bool ChoresMode() {
    return ABManager::Instance().CurrentABVars().choresMode;
}

std::string NeedKey(const NeedResourceData& need) {
    return SaveLoadManager::NeedKey(need.name);
}

const std::vector<WorkTask>& CurrentTasks() {
    return GameData().economy.CurrentJobTasks(PlayerStats::Instance().CurrentLevel());
}

std::vector<FurnitureStatEffect> EquippedFurnitureNeedEffects() {
    return PlayerStats::Instance().GetEquippedFurnitureStatEffects();
}

}  // namespace

namespace {
// The unlock order's first `level` places; a place may be empty.
std::span<const NeedResourceData* const> UnlockOrderUpTo(int level) {
    const NeedData& data = GameData().needs;
    const auto& order = ABManager::Instance().CurrentABVars().slowerNeedUnlocks ? data.needsUnlockOrder2
                                                                                : data.needsUnlockOrder1;
    // A negative level is raised to 0 before the cast, since as a size_t it would become huge and
    // select the whole order. A level beyond the end is cut to the order's length.
    const size_t count = std::min(order.size(), static_cast<size_t>(std::max(level, 0)));
    return {order.data(), count};
}
}  // namespace

std::vector<const NeedResourceData*> UnlockedNeedsAtLevel(int level) {
    std::vector<const NeedResourceData*> unlocked;
    for (const NeedResourceData* data : UnlockOrderUpTo(level)) {
        if (data != nullptr) unlocked.push_back(data);
    }
    return unlocked;
}

void NeedsManager::Awake() { ClaimInstance(); }

void NeedsManager::OnEnable() {
    // A duplicate manager must not subscribe, or it would react to the same events as the real
    // one.
    if (!IsInstance()) return;
    subscriptions.push_back(PlayerStats::SubscribeFurnitureEquipped(
        [this](const Furniture&) { ApplyFurnitureEffects(EquippedFurnitureNeedEffects()); }));
    subscriptions.push_back(PlayerStats::SubscribeFurnitureUnequipped(
        [this](const Furniture&) { ApplyFurnitureEffects(EquippedFurnitureNeedEffects()); }));
    // A new task needs both a routine and new drain rates. An upgrade needs only the rates,
    // because a running routine reads the task level afresh at each payment.
    subscriptions.push_back(PlayerStats::OnWorkTaskUnlocked.Subscribe(
        [this](const std::string& uuid) { HandleTaskUnlocked(uuid); }));
    subscriptions.push_back(
        PlayerStats::OnWorkTaskUpgraded.Subscribe([this](const std::string&) { RefreshDecreaseRates(); }));
    subscriptions.push_back(ABManager::OnABGroupChanged.Subscribe([this] {
        if (ChoresMode()) StopEarning();
    }));
    subscriptions.push_back(PlayerStats::OnLevelUp.Subscribe([this](int32_t, int32_t) { HandleLevelUp(); }));
    // Disabling stopped the routines; earning resumes where the needs already exist.
    if (needsBuilt && !ChoresMode()) ResetWorkTaskEarning();
}

void NeedsManager::OnDisable() {
    // The handlers capture this, so they are dropped while the component is disabled; OnEnable
    // adds them again.
    subscriptions.clear();
    // The engine stops this component's routines with it; forget their handles so they can restart.
    earningRoutines.clear();
}

// Replaces all needs with full ones whose furniture modifier is 0, so callers apply the furniture
// effects afterwards. Pointers and references to the old needs are invalid from here on.
void NeedsManager::BuildNeeds() {
    needs.clear();
    for (const NeedResourceData* data : UnlockedNeedsAtLevel(PlayerStats::Instance().CurrentLevel())) {
        needs.emplace_back(*data);
        needs.back().UpdateDecreaseRate();
    }
    needsBuilt = true;
}

void NeedsManager::Init() {
    BuildNeeds();
    CalculateMaxProductivity();
    // Every need is full at this point, and keeping the ratio of 1 fills it to its raised maximum
    // as well. The values change here, so productivity is summed afterwards.
    ApplyFurnitureEffects(EquippedFurnitureNeedEffects());
    CalculateProductivity();
    if (!ChoresMode()) ResetWorkTaskEarning();
}

// The level decides the unlocked needs, their maximum and the current job's tasks, so all of them
// are redone. The needs come back full, whatever they held before.
void NeedsManager::HandleLevelUp() {
    BuildNeeds();
    ApplyFurnitureEffects(EquippedFurnitureNeedEffects());
    CalculateProductivity();
    if (!ChoresMode()) ResetWorkTaskEarning();
}

void NeedsManager::ApplyFurnitureEffects(const std::vector<FurnitureStatEffect>& effects) {
    // The modifier is always the sum over what is equipped now, so a need that lost its last piece
    // falls back to its plain maximum; the fill ratio is kept either way.
    for (NeedResource& need : needs) {
        float sum = 0.0f;
        for (const FurnitureStatEffect& effect : effects) {
            if (effect.statType != nullptr && need.EqualsData(*effect.statType)) sum += effect.value;
        }
        if (sum == need.MaxValueModifier()) continue;
        // The ratio has to be taken before the modifier changes the maximum. With a maximum of
        // 1.0, a value of 0.5 and a new sum of 0.5, the ratio is 0.5, the maximum becomes 1.5 and
        // the value 0.75. A maximum of zero or less gives ratio 0 instead of a division by zero.
        const float ratio = need.GetMaxValue() > 0.0f ? need.GetCurrentValue() / need.GetMaxValue() : 0.0f;
        need.SetMaxValueModifier(sum);
        need.SetValue(ratio * need.GetMaxValue());
    }
    CalculateMaxProductivity();
}

void NeedsManager::CalculateMaxProductivity() {
    maxProductivity = 0.0f;
    for (const NeedResource& need : needs) maxProductivity += need.GetMaxValue();
}

void NeedsManager::CalculateProductivity() {
    CalculateMaxProductivity();
    curProductivity = 0.0f;
    for (const NeedResource& need : needs) curProductivity += need.GetCurrentValue();
}

float NeedsManager::ProductivityPercent() const {
    return maxProductivity > 0.0f ? curProductivity / maxProductivity : 0.0f;
}

float NeedsManager::ScaledProductivity() const {
    const float p = ProductivityPercent();
    if (ABManager::Instance().CurrentABVars().questSystem) return p;
    const float m = GameData().economy.MaxPercentEarningsReducedFromNeeds();
    return 1.0f - (m + (0.0f - m) * std::clamp(p, 0.0f, 1.0f));
}

// A smooth rate, without the rounding up and the minimum of 1 that EarnFromTask applies to each
// payment. With raw set, the state of the needs is ignored. Each unlocked task needs a non-zero
// tickRate.
float NeedsManager::GetMoneyPerSecond(bool raw) const {
    const PlayerStats& stats = PlayerStats::Instance();
    const float k = raw ? 1.0f : ScaledProductivity();
    float total = 0.0f;
    for (const WorkTask& task : CurrentTasks()) {
        if (!stats.IsWorkTaskUnlocked(task.uuid)) continue;
        const float perTick = static_cast<float>(task.GetMoneyPerTick(stats.GetWorkTaskLevel(task.uuid)));
        total += (k * perTick) / task.tickRate;
    }
    return total;
}

void NeedsManager::Update() {
    recalcLowNeedsTimer += Platform::Time::DeltaTime();
    if (recalcLowNeedsTimer > LOW_NEEDS_RECALC_SECONDS) {
        // Only marks the list as stale; GetLowNeeds rebuilds it when next asked.
        lowNeedsKnown = false;
        recalcLowNeedsTimer = 0.0f;
    }
    // Before BuildNeeds has run there is nothing to sum. The low-needs timer above runs in either
    // case.
    if (ChoresMode() || !needsBuilt) return;
    const float dt = Platform::Time::DeltaTime();
    // The sum is taken before this frame's drain.
    curProductivity = 0.0f;
    for (NeedResource& need : needs) {
        curProductivity += need.GetCurrentValue();
        if (!paused) need.Update(dt);
    }
}

// Covers the whole span in one step at the current rates, and NeedResource::Update stops at zero.
// curProductivity is not summed again here.
void NeedsManager::FastForwardNeedChanges(float seconds) {
    if (paused) return;
    for (NeedResource& need : needs) need.Update(seconds);
}

// The pointer leads into the needs vector, so it must not be kept across a rebuild. A need that is
// not unlocked gives null.
NeedResource* NeedsManager::GetNeed(const NeedResourceData& need) {
    for (NeedResource& value : needs) {
        if (value.EqualsData(need)) return &value;
    }
    return nullptr;
}

// Answers may lag behind the real values until the timer in Update or a load marks the list as
// stale. The needs are listed in unlock order.
const std::vector<const NeedResourceData*>& NeedsManager::GetLowNeeds() {
    if (lowNeedsKnown) return cachedLowNeeds;
    // Refilled in place: a tap asks every time, and the list keeps its capacity.
    cachedLowNeeds.clear();
    cachedLowNeeds.reserve(GameData().needs.needs.size());
    lowNeedsKnown = true;
    for (const NeedResourceData* data : UnlockOrderUpTo(PlayerStats::Instance().CurrentLevel())) {
        const NeedResource* value = data != nullptr ? GetNeed(*data) : nullptr;
        // The comparison is strict: a need at exactly half is not low.
        if (value != nullptr && value->GetCurrentValue() / value->GetMaxValue() < LOW_NEED_FRACTION) {
            cachedLowNeeds.push_back(data);
        }
    }
    return cachedLowNeeds;
}

void NeedsManager::ModifyNeedValue(const NeedResourceData& need, float amount, bool raw) {
    for (NeedResource& value : needs) {
        if (!value.EqualsData(need)) continue;
        // Unless raw, the amount is a share of the maximum: 0.5 on a maximum of 1.5 adds 0.75.
        // Listeners receive the amount as passed in, neither scaled nor cut at the limits.
        value.UpdateValue(raw ? amount : amount * value.GetMaxValue());
        OnNeedModified(need, amount);
    }
}

// Sums curProductivity from the reduced values, so the multiplier is right at once and not a frame
// later.
void NeedsManager::ReduceAllNeeds(float amount) {
    curProductivity = 0.0f;
    for (NeedResource& need : needs) {
        need.UpdateValue(-amount);
        curProductivity += need.GetCurrentValue();
    }
}

float NeedsManager::GetWorkTaskProgress(const std::string& uuid) const {
    const auto found = workTaskProgress.find(uuid);
    return found == workTaskProgress.end() ? 0.0f : found->second;
}

void NeedsManager::LoadNeedValues() {
    const Platform::KeyValueStore& store = Platform::Engine::Current().Store();
    for (NeedResource& need : needs) {
        const float saved = store.GetFloat(NeedKey(need.Data()), 1.0f);
        const float max = need.GetMaxValue();
        // A damaged or hand-edited save must not leave a need that breaks productivity.
        float value = std::isnan(saved) ? 1.0f : saved;
        // NaN is replaced first because it compares false with everything and would slip through a
        // clamp. Infinities end up at 0 or at the maximum.
        value = std::clamp(value, 0.0f, max);
        if (std::isnan(saved) || value != saved) {
            Platform::Log::Warning("Saved value of need " + need.GetName() + " out of range (" +
                                   std::to_string(saved) + "); using " + std::to_string(value));
        }
        need.SetValue(value);
    }
    CalculateProductivity();
    // The cached list was made from the values before the load.
    lowNeedsKnown = false;
}

void NeedsManager::SaveNeedValues() const {
    Platform::KeyValueStore& store = Platform::Engine::Current().Store();
    for (const NeedResource& need : needs) store.SetFloat(NeedKey(need.Data()), need.GetCurrentValue());
}

void NeedsManager::RefreshDecreaseRates() {
    for (NeedResource& need : needs) need.UpdateDecreaseRate();
}

void NeedsManager::StopEarning() {
    for (const auto& entry : earningRoutines) StopRoutine(entry.second);
    earningRoutines.clear();
}

void NeedsManager::ResetWorkTaskEarning() {
    // Start-up may initialise twice; stopping first keeps one routine per task.
    StopEarning();
    // Each routine counts its time from zero again, so the shown progress must restart too.
    workTaskProgress.clear();
    workTaskEarningsToReport.clear();
    const PlayerStats& stats = PlayerStats::Instance();
    for (const WorkTask& task : CurrentTasks()) {
        if (stats.IsWorkTaskUnlocked(task.uuid)) StartEarning(task);
    }
}

void NeedsManager::StartEarning(const WorkTask& task) {
    // A second report of the same task must not pay twice, and an inactive component starts
    // nothing; OnEnable makes up for that once the needs are built.
    if (earningRoutines.count(task.uuid) != 0 || !IsActiveAndEnabled()) return;
    // The routine keeps this pointer across frames, so the task must outlive it.
    // ResetWorkTaskEarning replaces the routines when the level, and with it the task list,
    // changes.
    earningRoutines[task.uuid] = StartRoutine(EarnFromTask(&task));
}

void NeedsManager::HandleTaskUnlocked(const std::string& uuid) {
    if (ChoresMode()) return;
    for (const WorkTask& task : CurrentTasks()) {
        if (task.uuid == uuid) {
            StartEarning(task);
            break;
        }
    }
    RefreshDecreaseRates();
}

// Runs until it is stopped from outside. Level and productivity are read at each payment, so
// changes count from the next tick.
Platform::Routine NeedsManager::EarnFromTask(const WorkTask* task) {
    float t = 0.0f;
    float reported = 0.0f;
    // Time counts from the first whole frame after the start, so the starting frame is not paid twice.
    co_await Platform::NextFrame();
    for (;;) {
        if (!paused) {
            t += Platform::Time::DeltaTime();
            if (t >= task->tickRate) {
                PlayerStats& stats = PlayerStats::Instance();
                const int32_t level = stats.GetWorkTaskLevel(task->uuid);
                const float perTick = static_cast<float>(task->GetMoneyPerTick(level));
                const float scaled = std::ceil(ScaledProductivity() * perTick);
                // Pay is rounded up and is at least 1: 0.9 of 7 gives 6.3 and pays 7, while a
                // multiplier of 0 still pays 1.
                const int32_t amount = std::max(1, TruncateToInt32(scaled));
                stats.AddMoneyNoAnalytics(amount, false);
                t = 0.0f;
                workTaskEarningsToReport[task->uuid] += amount;
                reported += task->tickRate;
                // Counts paid ticks, not wall time. At a tickRate of 20 the sum is 60 after three
                // ticks, which does not exceed the limit, so the report goes out after the fourth
                // with 80.
                if (reported > EARNINGS_REPORT_SECONDS) {
                    reported = 0.0f;
                    SDKManager::Instance().SendCurencyEarnedEvent("IdleTask", workTaskEarningsToReport[task->uuid],
                                                                  task->name);
                    workTaskEarningsToReport[task->uuid] = 0;
                }
            }
            // Written after a possible reset of t, so the progress drops back to 0 in the frame
            // that pays.
            workTaskProgress[task->uuid] = t / task->tickRate;
        }
        co_await Platform::NextFrame();
    }
}

}  // namespace Velmora
