/*
 * Runs a real manager inside a headless app with fixed frames, and checks drain, productivity,
 * pay, saving, level-ups and furniture. The fixture creates the app, the persistent instances, the
 * flags and then the manager; each test calls Init itself where it needs needs. Expected figures
 * are mostly recomputed from the loaded game data, so retuning that data leaves most checks valid.
 * A few tests step frames to let drain, routines and the low-needs timer run, while others set
 * values directly and read the result.
 */
#include "needs/needs_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "progression/ab_manager.h"
#include "data/economy_data.h"
#include "data/furniture_data.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

// A power of two, so tick timers add up exactly.
constexpr float FRAME = 1.0f / 16.0f;

// Gives each test its own app and manager, plus helpers to set flags, unlock tasks and fill needs.
class NeedsManagerTest : public ::testing::Test {
protected:
    // The order matters: SetFlags needs the ABManager instance, which needs the app, and the
    // manager is added last so that it is enabled with the instances and flags in place.
    NeedsManagerTest() {
        Log::SetEcho(false);
        Log::Clear();
        HeadlessSettings settings;
        settings.frameTime = FRAME;
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Velmora::Testing::CreatePersistentInstances();
        SetFlags(false, false, false);
        manager = &GameObject::Create("Needs").AddComponent<NeedsManager>();
    }
    ~NeedsManagerTest() override {
        // The app goes first; manager is a plain pointer that owns nothing and must not be used
        // after this.
        app.reset();
    }

    // Writes straight into the variables of the current group and announces no group change, so
    // the manager's handler for that event does not run. Tests call Init afterwards where the new
    // flags have to take effect.
    static void SetFlags(bool chores, bool quests, bool slower) {
        ABVariables& vars = ABManager::Instance().allGroups[ABManager::CurrentABGroup()];
        vars.choresMode = chores;
        vars.questSystem = quests;
        vars.slowerNeedUnlocks = slower;
        // Not used by any test here, but pinned so that the authored group settings cannot
        // influence a result.
        vars.singleNeedSetup = false;
        vars.choresImprovements1 = false;
    }
    static PlayerStats& Stats() { return PlayerStats::Instance(); }
    static const std::vector<WorkTask>& Tasks() {
        return GameData().economy.CurrentJobTasks(Stats().CurrentLevel());
    }
    static void UnlockAllTasks() {
        for (const WorkTask& task : Tasks()) Stats().UnlockWorkTask(task.uuid);
    }
    void SetAll(float value) {
        for (NeedResource& need : manager->GetNeedResources()) need.SetValue(value);
        // SetValue touches a single need and leaves the sums alone, so productivity has to be
        // summed again.
        manager->CalculateProductivity();
    }
    // Restates the formula of ScaledProductivity, so that a change there shows up as a difference
    // here.
    static float Scaled(float p, bool quests) {
        if (quests) return p;
        const float m = GameData().economy.MaxPercentEarningsReducedFromNeeds();
        return 1.0f - (m + (0.0f - m) * std::fmin(std::fmax(p, 0.0f), 1.0f));
    }

    std::unique_ptr<HeadlessApp> app;
    NeedsManager* manager = nullptr;
};

// Checks the drain against a closed formula, then the pause, then the floor at zero.
TEST_F(NeedsManagerTest, DrainOverTimeFollowsBaseAndTaskRates) {
    UnlockAllTasks();
    manager->Init();
    ASSERT_FALSE(manager->GetNeedResources().empty());
    // 160 frames of 1/16 second make 10 seconds.
    const int frames = 160;
    app->Step(frames);
    for (NeedResource& need : manager->GetNeedResources()) {
        float taskRate = 0.0f;
        for (const WorkTask& task : Tasks()) {
            taskRate += task.ChangeRateForNeedResource(need.Data(), Stats().GetWorkTaskLevel(task.uuid));
        }
        EXPECT_FLOAT_EQ(need.WorkTaskDecreaseRate(), taskRate) << need.GetName();
        // The task rate counts as a change, where negative drains, so subtracting it from
        // decreaseRate gives the total loss per second. With 0.02 and -0.01 that is 0.03, or 0.3
        // over the 10 seconds.
        const float expected = need.GetMaxValue() - (need.Data().decreaseRate - taskRate) * FRAME * frames;
        // The manager subtracts in 160 small steps and the formula in one, so rounding differs
        // slightly and an exact comparison would not hold.
        EXPECT_NEAR(need.GetCurrentValue(), expected, 1e-5f) << need.GetName();
        EXPECT_LT(need.GetCurrentValue(), need.GetMaxValue()) << need.GetName();
    }
    // Paused (a minigame runs): nothing drains, and the fast-forward changes nothing either.
    manager->SetPaused(true);
    // Values are copied before the pause and compared exactly afterwards, since a paused need must
    // not move at all.
    std::vector<float> before;
    for (NeedResource& need : manager->GetNeedResources()) before.push_back(need.GetCurrentValue());
    app->Step(80);
    manager->FastForwardNeedChanges(7200.0f);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(manager->GetNeedResources()[i].GetCurrentValue(), before[i]);
    }
    // A long absence empties needs but never below zero.
    manager->SetPaused(false);
    manager->FastForwardNeedChanges(1.0e6f);
    for (NeedResource& need : manager->GetNeedResources()) EXPECT_EQ(need.GetCurrentValue(), 0.0f);
}

// Compares the multiplier and the money rate at full, half and empty needs, with and without the
// quest system.
TEST_F(NeedsManagerTest, ProductivityAndMoneyPerSecondAtChosenValues) {
    UnlockAllTasks();
    struct Case {
        float fill;
        bool quests;
    };
    for (const Case& c : {Case{1.0f, false}, Case{0.5f, false}, Case{0.0f, false}, Case{0.5f, true},
                          Case{0.0f, true}}) {
        SetFlags(false, c.quests, false);
        manager->Init();
        float max = 0.0f;
        // Keeps the maximum of the last need. SetAll gives every need the same absolute value, so
        // the fill is the true ratio as long as the needs share one maximum.
        for (NeedResource& need : manager->GetNeedResources()) max = need.GetMaxValue();
        SetAll(c.fill * max);
        EXPECT_NEAR(manager->ProductivityPercent(), c.fill, 1e-6f);
        const float k = Scaled(c.fill, c.quests);
        EXPECT_NEAR(manager->ScaledProductivity(), k, 1e-6f) << c.fill << " " << c.quests;
        float raw = 0.0f;
        for (const WorkTask& task : Tasks()) {
            const int32_t level = Stats().GetWorkTaskLevel(task.uuid);
            raw += static_cast<float>(task.GetMoneyPerTick(level)) / task.tickRate;
        }
        EXPECT_NEAR(manager->GetMoneyPerSecond(true), raw, 1e-5f);
        // The multiplier is common to all tasks, so the scaled rate is the raw rate times k.
        EXPECT_NEAR(manager->GetMoneyPerSecond(false), k * raw, 1e-5f);
    }
    // The authored tuning gives the familiar figures: half-full needs cost a tenth.
    SetFlags(false, false, false);
    SetAll(0.5f * manager->GetNeedResources().front().GetMaxValue());
    // This one is a fixed figure and depends on the authored data: it needs a maximum reduction of
    // 0.2, because 1 - 0.2 * 0.5 = 0.9.
    EXPECT_NEAR(manager->ScaledProductivity(), 0.9f, 1e-6f);
}

// Guards against double pay: whatever the number of Init calls and unlock reports, a task has one
// routine.
TEST_F(NeedsManagerTest, OneEarningRoutinePerTaskAfterDoubleInitAndRepeatedUnlocks) {
    manager->Init();
    manager->Init();
    size_t unlocked = 0;
    for (const WorkTask& task : Tasks()) unlocked += Stats().IsWorkTaskUnlocked(task.uuid) ? 1 : 0;
    EXPECT_EQ(manager->EarningRoutineCount(), unlocked);
    // The manager's own count could hide a routine whose handle was lost, so the engine is asked
    // how many really run.
    EXPECT_EQ(app->GetEngine().Routines().RunningCountOwnedBy(manager->Id()), unlocked);
    UnlockAllTasks();
    UnlockAllTasks();
    manager->Init();
    EXPECT_EQ(manager->EarningRoutineCount(), Tasks().size());
    EXPECT_EQ(app->GetEngine().Routines().RunningCountOwnedBy(manager->Id()), Tasks().size());
    // A few frames let the routines get past their first wait; they must all still be running.
    app->Step(3);
    EXPECT_EQ(app->GetEngine().Routines().RunningCountOwnedBy(manager->Id()), Tasks().size());
    // In the chores mode a task unlock starts nothing.
    SetFlags(true, false, false);
    manager->Init();
    // The count stays as it was because Init skips ResetWorkTaskEarning in this mode, so it
    // neither stops the old routines nor starts new ones.
    EXPECT_EQ(manager->EarningRoutineCount(), Tasks().size());
}

// Predicts the exact sum of money from the number of ticks and the pay per tick, for both
// multiplier rules.
TEST_F(NeedsManagerTest, MoneyPaidFollowsTicksTimesScaledPay) {
    for (bool quests : {false, true}) {
        SetFlags(false, quests, false);
        UnlockAllTasks();
        manager->Init();
        // The repeated Init and unlocks are deliberate: a second routine for a task would show up
        // here as doubled pay.
        manager->Init();
        UnlockAllTasks();
        // Empty needs stay empty, so productivity holds still for the whole run.
        SetAll(0.0f);
        const int32_t start = Stats().Money();
        const float seconds = 72.0f;
        int64_t expected = 0;
        for (const WorkTask& task : Tasks()) {
            // Only completed ticks pay: a tickRate of 5 seconds would give floor(72 / 5) = 14
            // payments, and the last 2 seconds earn nothing.
            const int64_t ticks = static_cast<int64_t>(std::floor(seconds / task.tickRate));
            const int32_t level = Stats().GetWorkTaskLevel(task.uuid);
            const float perTick = static_cast<float>(task.GetMoneyPerTick(level));
            const float scaled = std::ceil(Scaled(0.0f, quests) * perTick);
            // Mirrors the minimum of 1 in the routine. With the quest system, empty needs give a
            // multiplier of 0, so each tick pays exactly 1.
            const int64_t pay = std::max<int64_t>(1, static_cast<int64_t>(scaled));
            expected += ticks * pay;
        }
        // If nothing were expected, the comparison below would pass even with no routine running.
        ASSERT_GT(expected, 0);
        // 72 seconds at 1/16 second per frame are 1152 frames.
        app->Step(static_cast<int>(seconds / FRAME));
        EXPECT_EQ(Stats().Money() - start, expected) << quests;
        // While a minigame runs the timers stand still.
        manager->SetPaused(true);
        const int32_t held = Stats().Money();
        const float progress = manager->GetWorkTaskProgress(Tasks().front().uuid);
        app->Step(static_cast<int>(seconds / FRAME));
        EXPECT_EQ(Stats().Money(), held);
        // The progress is compared too, because a timer that kept counting without paying would
        // leave the money unchanged and go unnoticed.
        EXPECT_EQ(manager->GetWorkTaskProgress(Tasks().front().uuid), progress);
        manager->SetPaused(false);
    }
    // An unknown task reads as no progress and is not an error.
    EXPECT_EQ(manager->GetWorkTaskProgress("no-such-task"), 0.0f);
}

// Covers a plain round trip first, then damaged values and a missing key.
TEST_F(NeedsManagerTest, SavedValuesRoundTripAndBadOnesAreClamped) {
    manager->Init();
    KeyValueStore& store = app->GetEngine().Store();
    std::vector<float> values;
    for (size_t i = 0; i < manager->GetNeedResources().size(); ++i) {
        // Gives each need a different value (0.1, 0.3, 0.5 and so on), so that mixed-up keys would
        // be noticed.
        values.push_back(0.1f + 0.2f * static_cast<float>(i));
        manager->GetNeedResources()[i].SetValue(values.back());
    }
    manager->SaveNeedValues();
    // Init refills every need, so the values found after the load can only have come from the
    // store.
    manager->Init();
    manager->LoadNeedValues();
    for (size_t i = 0; i < values.size(); ++i) {
        const NeedResource& need = manager->GetNeedResources()[i];
        EXPECT_EQ(store.GetFloat(std::string(SaveLoadManager::NEED_PREFIX) + need.GetName()), values[i]);
        EXPECT_EQ(need.GetCurrentValue(), values[i]);
    }
    EXPECT_FALSE(Log::Contains("out of range"));

    // The reference stays valid through the loop because LoadNeedValues changes the needs in
    // place; a further Init would invalidate it.
    const NeedResource& first = manager->GetNeedResources().front();
    const std::string key = std::string(SaveLoadManager::NEED_PREFIX) + first.GetName();
    const float max = first.GetMaxValue();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float saved;
        float loaded;
        bool logged;
    };
    // NaN falls back to 1, capped by the maximum; values beyond either end, infinities included,
    // move to that end. Each of these must log a warning, and the valid quarter must not.
    for (const Case& c : {Case{std::nanf(""), std::fmin(1.0f, max), true}, Case{-3.0f, 0.0f, true},
                          Case{1000.0f, max, true}, Case{inf, max, true}, Case{-inf, 0.0f, true},
                          Case{0.25f * max, 0.25f * max, false}}) {
        // Without clearing, the warning of an earlier case would satisfy a later one.
        Log::Clear();
        store.SetFloat(key, c.saved);
        manager->LoadNeedValues();
        EXPECT_EQ(manager->GetNeedResources().front().GetCurrentValue(), c.loaded) << c.saved;
        EXPECT_EQ(Log::Contains(LogLevel::Warning, "Saved value of need " + first.GetName()), c.logged)
            << c.saved;
    }
    // Absent keys read as the default of 1.
    store.DeleteKey(key);
    manager->LoadNeedValues();
    EXPECT_EQ(manager->GetNeedResources().front().GetCurrentValue(), std::fmin(1.0f, max));
}

// Climbs through all levels for both unlock orders and compares the needs with a list built here
// from the order's first places.
TEST_F(NeedsManagerTest, LevelUpRebuildsNeedsFromTheGroupsUnlockOrder) {
    for (bool slower : {false, true}) {
        app->GetEngine().Store().DeleteAll();
        // Brings the player back to level 1 for the second order, which the first assertion in the
        // loop relies on.
        Stats().ClearData();
        SetFlags(false, false, slower);
        manager->Init();
        const NeedData& data = GameData().needs;
        const auto& order = slower ? data.needsUnlockOrder2 : data.needsUnlockOrder1;
        for (int level = 1; level <= EconomyBalance::MAX_LEVEL; ++level) {
            ASSERT_EQ(Stats().CurrentLevel(), level);
            std::vector<const NeedResourceData*> expected;
            for (size_t i = 0; i < order.size() && i < static_cast<size_t>(level); ++i) {
                // An empty place uses up a level without adding a need, so the list can be shorter
                // than the level.
                if (order[i] != nullptr) expected.push_back(order[i]);
            }
            const auto& needs = manager->GetNeedResources();
            ASSERT_EQ(needs.size(), expected.size()) << level << " " << slower;
            // Level 1 has no bonus; level 3 has twice the increase per level.
            const float bonus = GameData().economy.needIncreasePerLevel * static_cast<float>(level - 1);
            for (size_t i = 0; i < needs.size(); ++i) {
                EXPECT_TRUE(needs[i].EqualsData(*expected[i]));
                EXPECT_NEAR(needs[i].GetMaxValue(), expected[i]->maxValue + bonus, 1e-6f);
                EXPECT_EQ(needs[i].GetCurrentValue(), needs[i].GetMaxValue()) << "refilled at " << level;
            }
            // Draining before the level-up makes the refill check meaningful: untouched needs
            // would be full anyway.
            manager->ReduceAllNeeds(0.3f);
            Stats().LevelUp();
        }
    }
}

// Follows one need through direct changes, the half-full limit for low needs, and furniture
// effects passed in by hand.
TEST_F(NeedsManagerTest, ModifyFurnitureAndLowNeeds) {
    manager->Init();
    NeedResource& need = manager->GetNeedResources().front();
    const NeedResourceData& data = need.Data();
    std::vector<float> heard;
    Subscription listen = NeedsManager::OnNeedModified.Subscribe(
        [&](const NeedResourceData& which, float amount) {
            EXPECT_EQ(&which, &data);
            heard.push_back(amount);
        });
    const float max = need.GetMaxValue();
    for (bool raw : {false, true}) {
        // Starting from zero makes the resulting value equal to the amount that was added.
        need.SetValue(0.0f);
        manager->ModifyNeedValue(data, 0.5f, raw);
        EXPECT_FLOAT_EQ(need.GetCurrentValue(), raw ? 0.5f : 0.5f * max);
    }
    manager->ModifyNeedValue(data, 5.0f, false);
    EXPECT_EQ(need.GetCurrentValue(), max);
    // The third entry is 5.0 although the need stopped at its maximum: listeners get the requested
    // amount.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.5f, 5.0f}));
    // A definition is recognised by its address, so this one matches no need and must raise no
    // event.
    NeedResourceData stranger;
    manager->ModifyNeedValue(stranger, 0.5f, true);
    EXPECT_EQ(heard.size(), 3u);

    for (const auto& [fill, low] : {std::pair{0.49f, true}, std::pair{0.5f, false}}) {
        need.SetValue(fill * need.GetMaxValue());
        // 0.2 seconds at 1/16 second per frame is 3.2, cut to 3; with one more frame, 0.25 seconds
        // pass and the cached list expires.
        app->Step(static_cast<int>(NeedsManager::LOW_NEEDS_RECALC_SECONDS / FRAME) + 1);
        // The stepped frames drained the need, so the fill is set again before the list is
        // rebuilt.
        need.SetValue(fill * need.GetMaxValue());
        const auto& list = manager->GetLowNeeds();
        // Both calls must hand out the same list, not a fresh copy.
        EXPECT_EQ(&list, &manager->GetLowNeeds());
        EXPECT_EQ(!list.empty() && list.front() == &data, low) << fill;
    }

    need.SetValue(0.5f * max);
    // The two effects on this need add up to 0.5, and the one for the stranger is ignored. The
    // need was half full and stays so under the higher maximum.
    manager->ApplyFurnitureEffects({{&data, 0.25f}, {&stranger, 9.0f}, {&data, 0.25f}});
    EXPECT_FLOAT_EQ(need.GetMaxValue(), max + 0.5f);
    EXPECT_FLOAT_EQ(need.GetCurrentValue(), 0.5f * (max + 0.5f));

    // Effects follow what is equipped now: a smaller set lowers the maximum, an empty one restores the
    // plain maximum, each keeping the fill ratio.
    manager->ApplyFurnitureEffects({{&data, 0.25f}});
    EXPECT_FLOAT_EQ(need.GetMaxValue(), max + 0.25f);
    EXPECT_FLOAT_EQ(need.GetCurrentValue(), 0.5f * (max + 0.25f));
    // No effect matches the need now, so its sum is 0 and the earlier raise disappears.
    manager->ApplyFurnitureEffects({{&stranger, 9.0f}});
    EXPECT_FLOAT_EQ(need.GetMaxValue(), max);
    EXPECT_FLOAT_EQ(need.GetCurrentValue(), 0.5f * max);
}

// Goes through PlayerStats instead of calling ApplyFurnitureEffects, so the equip and unequip
// subscriptions are tested as well.
TEST_F(NeedsManagerTest, UnequippingTheLastPieceOnANeedRestoresItsMaximum) {
    manager->Init();
    NeedResource& need = manager->GetNeedResources().front();
    const float max = need.GetMaxValue();
    const Furniture* piece = nullptr;
    for (const Furniture& f : FurnitureCatalogue(ABManager::Instance().CurrentABVars())) {
        // A piece with a single effect on this need keeps the expected maximum simple: the old one
        // plus that one value.
        if (f.FurnitureStatEffects.size() == 1 && f.FurnitureStatEffects[0].statType == &need.Data()) piece = &f;
    }
    ASSERT_NE(piece, nullptr) << "the shipped catalogue has a piece on " << need.Data().name;
    const float raise = piece->FurnitureStatEffects[0].value;
    need.SetValue(0.5f * max);
    Stats().UnlockFurniture(*piece);
    Stats().EquipFurniture(*piece);
    EXPECT_FLOAT_EQ(need.GetMaxValue(), max + raise);
    Stats().UnlockFurniture(*piece);  // again, on an equipped piece: nothing changes
    Stats().EquipFurniture(*piece);
    EXPECT_FLOAT_EQ(need.GetMaxValue(), max + raise);
    // The need was half full before equipping and must be half full again after the raise and the
    // fall.
    Stats().UnequipFurniture(*piece);
    EXPECT_FLOAT_EQ(need.GetMaxValue(), max);
    EXPECT_FLOAT_EQ(need.GetCurrentValue(), 0.5f * max);
}

// The first manager stays the registered instance, and the later one is marked for destruction
// together with its object.
TEST_F(NeedsManagerTest, SecondManagerDestroysItself) {
    GameObject& other = GameObject::Create("Needs2");
    other.AddComponent<NeedsManager>();
    EXPECT_EQ(NeedsManager::Find(), manager);
    EXPECT_TRUE(other.IsDestroyPending());
}

}  // namespace
