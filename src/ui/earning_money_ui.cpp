/*
 * Shows income as floating labels taken from a fixed pool. Start fills the pool, and each income
 * event from PlayerStats goes to Spawn, which takes the first free label, sizes it with ScaleFor
 * and starts it. ScaleFor depends on the pay range that UpdateMinMaxValues works out at start and
 * again after an unlock, an upgrade or a promotion. The tab events switch spawning off and on
 * through shouldSpawn.
 */
#include "ui/earning_money_ui.h"

#include <algorithm>
#include <cmath>

#include "ui/ui_tab_handler.h"
#include "data/economy_data.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "ui/money_earn_element.h"
#include "util/view_check.h"

namespace Velmora {

bool EarningMoneyUI::Bind(const EarningMoneyUIView& parts) {
    return BindView("EarningMoneyUI", parts, view, bound);
}

void EarningMoneyUI::OnEnable() {
    // The handlers capture this, so the subscriptions are kept in one list that OnDisable clears.
    // Without that, enabling the component again would show each income twice.
    subscriptions.push_back(
        PlayerStats::OnMoneyEarned.Subscribe([this](int32_t v, int32_t t) { HandleMoneyEarned(v, t); }));
    subscriptions.push_back(
        PlayerStats::OnManualMoneyEarned.Subscribe([this](int32_t v, int32_t t) { HandleManualMoney(v, t); }));
    subscriptions.push_back(PlayerStats::OnWorkTaskUnlocked.Subscribe([this](const std::string&) { UpdateMinMaxValues(); }));
    subscriptions.push_back(PlayerStats::OnWorkTaskUpgraded.Subscribe([this](const std::string&) { UpdateMinMaxValues(); }));
    // A promotion brings a new job with other tasks, so the range is the new job's.
    subscriptions.push_back(PlayerStats::OnLevelUp.Subscribe([this](int32_t, int32_t) { UpdateMinMaxValues(); }));
    subscriptions.push_back(UITabHandler::OnFurnitureMenuOpened.Subscribe([this] { HandleFurnitureOpened(); }));
    subscriptions.push_back(UITabHandler::OnWorkTaskMenuOpened.Subscribe([this] { HandleWorkTaskUIOpened(); }));
}

void EarningMoneyUI::OnDisable() { subscriptions.clear(); }

void EarningMoneyUI::Start() {
    if (ABManager::Instance().CurrentABVars().choresMode) {
        // In chores mode the object switches itself off before the pool is built, so Spawn has no
        // label to hand out.
        gameObject().SetActive(false);
        return;
    }
    if (bound && uiPrefab != nullptr) {
        // A negative poolSize cast to size_t would ask for a huge reserve, so it is raised to zero
        // first.
        pool.reserve(static_cast<size_t>(std::max(poolSize, 0)));
        for (int32_t i = 0; i < poolSize; ++i) {
            Platform::GameObject& copy = uiPrefab->Spawn(view.spawnContainer.Get());
            MoneyEarnElement* label = copy.GetComponent<MoneyEarnElement>();
            // A copy without a MoneyEarnElement is left out, so the pool can be smaller than
            // poolSize.
            if (label == nullptr) continue;
            label->Hide();
            pool.emplace_back(label);
        }
    }
    UpdateMinMaxValues();
}

void EarningMoneyUI::UpdateMinMaxValues() {
    // The starting values lose to the first unlocked pay, which then becomes both limits. Later
    // pays only widen the range.
    maxPossible = 0.0f;
    minPossible = std::numeric_limits<float>::infinity();
    const PlayerStats& stats = PlayerStats::Instance();
    for (const WorkTask& task : GameData().economy.CurrentJobTasks(stats.CurrentLevel())) {
        if (!stats.IsWorkTaskUnlocked(task.uuid)) continue;
        const auto pay = static_cast<float>(task.GetMoneyPerTick(stats.GetWorkTaskLevel(task.uuid)));
        maxPossible = std::max(maxPossible, pay);
        minPossible = std::min(minPossible, pay);
    }
}

float EarningMoneyUI::ScaleFor(float value) const {
    // With no task unlocked there is no range (and +inf - inf is not a number), and with one pay there
    // is nothing to compare: both show the smallest label.
    const float span = maxPossible - minPossible;
    float t = 0.0f;
    // With pays of 10 and 30, an income of 20 gives t = 0.5 and a scale of 0.5 + 0.7 * 0.5 = 0.85.
    // An income of 100 is clamped to t = 1 and gets 1.2.
    if (std::isfinite(span) && span > 0.0f) t = std::clamp((value - minPossible) / span, 0.0f, 1.0f);
    return MIN_SCALE + SCALE_RANGE * t;
}

void EarningMoneyUI::HandleMoneyEarned(int32_t value, int32_t) { Spawn(value, false); }

void EarningMoneyUI::HandleManualMoney(int32_t value, int32_t) { Spawn(value, true); }

void EarningMoneyUI::HandleFurnitureOpened() {
    shouldSpawn = false;
    // Labels already in the air are hidden too, which makes them free for use once the work tab
    // opens again.
    for (const auto& label : pool) {
        if (label != nullptr && label->InUse()) label->Hide();
    }
}

void EarningMoneyUI::HandleWorkTaskUIOpened() { shouldSpawn = true; }

size_t EarningMoneyUI::ActiveCount() const {
    return static_cast<size_t>(std::count_if(pool.begin(), pool.end(), [](const auto& label) {
        return label != nullptr && label->InUse();
    }));
}

void EarningMoneyUI::Spawn(int32_t value, bool manual) {
    if (pool.empty() || !shouldSpawn) return;
    for (const auto& label : pool) {
        if (label == nullptr || label->InUse()) continue;
        const float s = ScaleFor(static_cast<float>(value));
        label->transform().SetLocalScale(Platform::Vector3(s, s, s));
        label->Init(value, manual);
        return;
    }
    // Every label is in the air: this income goes unshown.
}

}  // namespace Velmora
