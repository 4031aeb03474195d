// The floating income labels, built by their view on a phone-sized canvas: the pool, the label's size
// for the amount, the colours of tap income, and when labels are hidden.
#include "ui/earning_money_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "content/money_earn_view.h"
#include "content/scenes.h"
#include "core/game_manager.h"
#include "data/economy_data.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/text.h"
#include "progression/player_stats.h"
#include "support/game_instances.h"
#include "support/group_flags.h"
#include "ui/money_earn_element.h"

using namespace Platform;
using namespace Velmora;

namespace {

constexpr float FRAME = 1.0f / 30.0f;

class EarningMoneyUITest : public ::testing::Test {
protected:
    EarningMoneyUITest() {
        Log::SetEcho(false);
        HeadlessSettings settings;
        settings.frameTime = FRAME;
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Velmora::Testing::CreatePersistentInstances();
        // The mode is set before the labels are built, because their Start switches them off for
        // good in chores mode.
        Velmora::Testing::SetGameMode(false);
        ui = std::make_unique<InterfaceSystems>(app->GetEngine());
        manager = &Content::BuildGameManager();
        app->Step();
        // Only the test pays.
        manager->Needs()->SetPaused(true);
        GameObject& canvas = GameObject::CreateWith<RectTransform>("IdleCanvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        GameObject& desk = GameObject::Create("WorkArea");
        labels = &Content::BuildEarningMoneyUI(canvas.transform(), desk);
        // This step runs the labels' Start, which fills the pool. Without it every income in the
        // tests would go unshown.
        app->Step();
    }
    ~EarningMoneyUITest() override {
        // The interface systems were built on the app's engine, so they are released before the
        // app.
        ui.reset();
        app.reset();
    }

    static const WorkTask& JobTask(int level, size_t index) {
        // The level picks the job and the index picks a task within it. The index is not checked,
        // so it must be below the number of tasks that job has.
        return GameData().economy.CurrentJobTasks(level)[index];
    }
    // The label the last income took: the last active one in the pool.
    MoneyEarnElement* LastLabel() const {
        // Spawn takes the first free label, so the last active one is the newest only if no
        // earlier label has come free in the meantime. The tests therefore let old labels run out
        // before paying again. The result is null when none is in the air.
        MoneyEarnElement* last = nullptr;
        for (const auto& label : labels->pool) {
            if (label->InUse()) last = label.Get();
        }
        return last;
    }

    std::unique_ptr<HeadlessApp> app;
    std::unique_ptr<InterfaceSystems> ui;
    GameManager* manager = nullptr;
    EarningMoneyUI* labels = nullptr;
};

TEST_F(EarningMoneyUITest, ThePoolShowsTwentyLabelsAtOnceAndDropsTheRest) {
    ASSERT_EQ(labels->pool.size(), 20u);
    EXPECT_EQ(labels->ActiveCount(), 0u);
    // Labels waiting in the pool take no frame time once started: only their component goes off,
    // not their texts.
    app->Step();
    for (const auto& label : labels->pool) {
        EXPECT_FALSE(label->Enabled());
        EXPECT_TRUE(label->View().text->IsActiveAndEnabled());
    }
    PlayerStats& stats = PlayerStats::Instance();
    // The incomes alternate between tap and task, so both kinds draw on the same pool. Of the 25,
    // the first 20 take a label and the last five find none free.
    for (int i = 0; i < 25; ++i) stats.AddMoneyNoAnalytics(1, i % 2 == 0);
    EXPECT_EQ(labels->ActiveCount(), 20u);
    EXPECT_EQ(labels->View().spawnContainer->ChildCount(), 20) << "no label was made for the extra income";
    EXPECT_EQ(stats.Money(), 25) << "a dropped label drops only the sight of the money";

    // All labels started together, so 3.0 s falls inside the fade, and the further 1.1 s brings
    // the total to 4.1 s, just past the end of a label's life.
    app->RunSeconds(3.0);
    const float alpha = labels->pool.front()->View().canvasGroup->alpha;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f) << "fading after two seconds";
    app->RunSeconds(1.1);
    EXPECT_EQ(labels->ActiveCount(), 0u) << "back in the pool after four seconds";
    EXPECT_FALSE(labels->pool.front()->Enabled());
    // The search for a free label starts at the front of the pool, so the front label is the one
    // expected to be switched on again.
    stats.AddMoneyNoAnalytics(1, false);
    EXPECT_EQ(labels->ActiveCount(), 1u);
    EXPECT_TRUE(labels->pool.front()->Enabled());
}

TEST_F(EarningMoneyUITest, ALabelRisesAndShowsTheAmountInShortHand) {
    PlayerStats::Instance().AddMoneyNoAnalytics(2500, false);
    MoneyEarnElement* label = LastLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->View().text->GetText(), "$2.5k");
    auto& rect = static_cast<RectTransform&>(label->transform());
    // Read before a frame has run, so this is the place where the label was spawned. The start
    // varies within the spread, so the rise below is measured from it and not from zero.
    const float startY = rect.AnchoredPosition().y;
    EXPECT_LE(std::fabs(startY), 50.0f) << "within the spread around the desk";
    EXPECT_EQ(label->View().moneyEarnElement->LocalScale().x, 0.0f) << "the pill pops in";
    app->RunSeconds(1.0);
    EXPECT_GT(rect.AnchoredPosition().y, startY + 40.0f);
    // The tolerance leaves room for an animation that has not settled exactly at full size after
    // one second.
    EXPECT_NEAR(label->View().moneyEarnElement->LocalScale().x, 1.0f, 0.15f);
    EXPECT_EQ(label->View().circle->LocalScale().x, 0.0f) << "the burst ring is gone";
}

TEST_F(EarningMoneyUITest, TheLabelSizeFollowsTheJobsUnlockedTasksAndNeverTurnsNaN) {
    PlayerStats& stats = PlayerStats::Instance();
    // A fresh player has the first task of the first job: one pay, nothing to compare.
    ASSERT_TRUE(stats.IsWorkTaskUnlocked(JobTask(1, 0).uuid));
    const float firstPay = static_cast<float>(JobTask(1, 0).GetMoneyPerTick(1));
    // The range was worked out in Start. With a single unlocked task, both limits are that task's
    // pay.
    EXPECT_EQ(labels->minPossible, firstPay);
    EXPECT_EQ(labels->maxPossible, firstPay);

    // The promotion brings a job whose tasks are all still locked.
    stats.LevelUp();
    ASSERT_EQ(stats.CurrentLevel(), 2);
    // The level-up handler recomputes the range at once, so the new limits are there without a
    // step of the app.
    EXPECT_EQ(labels->maxPossible, 0.0f);
    EXPECT_EQ(labels->minPossible, std::numeric_limits<float>::infinity());

    struct Case {
        const char* what;
        int unlockTasks;  // of the second job, in order
        float amount;
        float scale;
    };
    // These pays set the expected scales. With pays of 2, 3 and 4, for example, two unlocked tasks
    // put 3 at the top of the range with 1.2, while the third unlock moves the top to 4 and brings
    // 3 down to 0.5 + 0.7 * 0.5 = 0.85.
    const float low = static_cast<float>(JobTask(2, 0).GetMoneyPerTick(1));
    const float high = static_cast<float>(JobTask(2, 1).GetMoneyPerTick(1));
    const float top = static_cast<float>(JobTask(2, 2).GetMoneyPerTick(1));
    // Whole amounts, as income is: the third pay lies halfway between the other two.
    ASSERT_LT(low, high);
    ASSERT_LT(high, top);
    const Case cases[] = {
        {"no task unlocked", 0, 5.0f, 0.5f},
        {"one task: min equals max", 1, low, 0.5f},
        {"one task, a bigger tap", 1, low * 10.0f, 0.5f},
        {"two tasks: the smaller pay", 2, low, 0.5f},
        {"two tasks: the larger pay", 2, high, 1.2f},
        {"two tasks: above the range", 2, high * 3.0f, 1.2f},
        {"three tasks: in the range", 3, high, 0.5f + 0.7f * (high - low) / (top - low)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Unlocks carry over from case to case, so the table must keep its task counts from
        // falling. A case with fewer tasks placed after a larger one would still be measured
        // against the larger range.
        for (int i = 0; i < c.unlockTasks; ++i) {
            if (!stats.IsWorkTaskUnlocked(JobTask(2, i).uuid)) stats.UnlockWorkTask(JobTask(2, i).uuid);
        }
        EXPECT_NEAR(labels->ScaleFor(c.amount), c.scale, 1e-5f);
        // The same amount now goes through the real income path, to show that the label gets the
        // scale that ScaleFor returns. The cast drops any fraction, so a fractional amount would
        // be scaled as a different value here.
        stats.AddMoneyNoAnalytics(static_cast<int32_t>(c.amount), false);
        MoneyEarnElement* label = LastLabel();
        ASSERT_NE(label, nullptr);
        const float s = label->transform().LocalScale().x;
        EXPECT_FALSE(std::isnan(s));
        EXPECT_NEAR(s, c.scale, 1e-5f);
        // A label lives four seconds, so after 4.5 the pool is free again and LastLabel can only
        // find the next case's label.
        app->RunSeconds(4.5);
    }

    // An upgrade raises a pay and moves the range with it.
    stats.UpgradeWorkTask(JobTask(2, 2).uuid);
    // The third task has the highest pay of the three, so raising it must move the upper limit.
    // This check makes sure the upgrade really changes the pay, as the next line would otherwise
    // prove nothing.
    ASSERT_GT(JobTask(2, 2).GetMoneyPerTick(2), JobTask(2, 2).GetMoneyPerTick(1));
    EXPECT_EQ(labels->maxPossible, static_cast<float>(JobTask(2, 2).GetMoneyPerTick(2)));
}

TEST_F(EarningMoneyUITest, TapIncomeIsRedWhileANeedIsLow) {
    PlayerStats& stats = PlayerStats::Instance();
    NeedResource& focus = manager->Needs()->GetNeedResources().front();
    struct Case {
        const char* what;
        bool manual;
        float need;  // as a fraction of the maximum
        bool red;
    };
    const Case cases[] = {
        {"a tap, needs fine", true, 1.0f, false},
        {"a tap, a need low", true, 0.3f, true},
        {"a task, a need low", false, 0.3f, false},
    };
    // Filled from the first label shown. Until then it equals a default Color, which serves as the
    // mark for not yet taken.
    Color defaultColor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        focus.SetValue(c.need * focus.GetMaxValue());
        manager->Needs()->ModifyNeedValue(focus.Data(), 0.0f, true);
        app->RunSeconds(0.3);  // the low needs are looked at again five times a second
        stats.AddMoneyNoAnalytics(3, c.manual);
        MoneyEarnElement* label = LastLabel();
        ASSERT_NE(label, nullptr);
        if (defaultColor == Color()) defaultColor = label->defaultColor;
        const Color bg = label->View().bg->GetColor();
        // Both conditions are needed for red: the first case has a tap without a low need, the
        // third a low need without a tap.
        if (c.red) {
            EXPECT_EQ(bg, MoneyEarnElement::LOW_NEED_COLOR);
        } else {
            EXPECT_EQ(bg, c.manual ? label->manualColor : label->defaultColor);
        }
        // A low need recolours only the background. The icon keeps the colour of its kind of
        // income, even in the red case.
        EXPECT_EQ(label->View().moneyIcon->GetColor(), c.manual ? label->manualColor : label->defaultColor);
        EXPECT_EQ(label->speedMultiplier, c.manual ? 2.0f : 1.0f);
        if (c.manual) {
            // Tap labels start at a fixed place instead of a random one. This is checked before a
            // frame runs, as the label then begins to rise.
            EXPECT_EQ(static_cast<RectTransform&>(label->transform()).AnchoredPosition(), Vector2(50.0f, 0.0f));
        }
        app->RunSeconds(4.5);
    }
    EXPECT_NE(defaultColor, MoneyEarnElement::LOW_NEED_COLOR);
}

TEST_F(EarningMoneyUITest, TheShopTabAndMinigamesHideTheLabels) {
    PlayerStats& stats = PlayerStats::Instance();
    stats.AddMoneyNoAnalytics(3, false);
    // One label of each kind is in the air, so the check covers hiding both. The tab handlers are
    // then called directly, without a tab bar in the scene.
    stats.AddMoneyNoAnalytics(3, true);
    ASSERT_EQ(labels->ActiveCount(), 2u);
    labels->HandleFurnitureOpened();
    EXPECT_EQ(labels->ActiveCount(), 0u);
    stats.AddMoneyNoAnalytics(3, false);
    EXPECT_EQ(labels->ActiveCount(), 0u) << "nothing rises behind the shop";
    labels->HandleWorkTaskUIOpened();
    stats.AddMoneyNoAnalytics(3, false);
    EXPECT_EQ(labels->ActiveCount(), 1u);

    // EarningMoneyUI does not subscribe to this event and shouldSpawn stays on, so the label has
    // to go by another way than the shop tab's.
    GameManager::OnMinigameInit.Invoke(Ref<Minigame>(), false);
    EXPECT_EQ(labels->ActiveCount(), 0u);
}

TEST_F(EarningMoneyUITest, TheChoresModeHasNoLabels) {
    // Switched before the second set of labels is built, since Start reads the mode on the step
    // below.
    Velmora::Testing::SetGameMode(true);
    GameObject& canvas = GameObject::CreateWith<RectTransform>("ChoresCanvas");
    canvas.AddComponent<Canvas>();
    GameObject& desk = GameObject::Create("ChoresDesk");
    EarningMoneyUI& chores = Content::BuildEarningMoneyUI(canvas.transform(), desk);
    app->Step();
    EXPECT_FALSE(chores.gameObject().ActiveSelf());
    // Start returns before it fills the pool, so no label objects are built for this mode.
    EXPECT_TRUE(chores.pool.empty());
    Velmora::Testing::SetGameMode(false);
}

}  // namespace
