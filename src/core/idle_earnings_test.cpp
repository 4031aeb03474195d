// The offline-earnings popup as the player meets it: built by the idle screen's view, opened by the
// game manager's announcement, paid only through a tap on its continue button.
#include "core/idle_earnings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/idle_earnings_view.h"
#include "progression/ab_manager.h"
#include "data/economy_balance.h"
#include "data/economy_data.h"
#include "core/game_manager.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "support/group_flags.h"
#include "util/big_number_helper.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

constexpr const char* CANVAS = "IdleCanvas";

// Runs the popup in a headless app with the idle mode's game and needs managers. The constructor
// stops short of building the popup, so a test can first store a waiting amount or change the mode
// and then call Build.
class IdleEarningsTest : public ::testing::Test {
protected:
    IdleEarningsTest() {
        Log::SetEcho(false);
        Log::Clear();
        app = std::make_unique<HeadlessApp>();
        Velmora::Testing::CreatePersistentInstances();
        ui = std::make_unique<InterfaceSystems>(app->GetEngine());
        SetChoresMode(false);
        app->GetEngine().BeginConstruction();
        GameObject& manager = GameObject::Create("GameManager");
        manager.AddComponent<GameManager>();
        GameObject::Create("NeedsManager", &manager.transform()).AddComponent<NeedsManager>();
        app->GetEngine().EndConstruction();
        app->Step();
        // The work tasks' own earnings stand still, so every coin counted here is the popup's.
        GameManager::Instance().Needs()->SetPaused(true);
    }
    ~IdleEarningsTest() override {
        SetChoresMode(false);
        // The interface systems were made on the app's engine, so they go before it.
        ui.reset();
        app.reset();
    }

    static void SetChoresMode(bool chores) { Testing::SetGameMode(chores); }

    IdleEarnings& Build() {
        GameObject& canvas = GameObject::CreateWith<RectTransform>(CANVAS);
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        IdleEarnings& popup = Content::BuildIdleEarnings(canvas.transform());
        // This step lets the popup run its OnEnable and Start, so the caller receives it ready for
        // announcements or already open on a saved amount.
        app->Step();
        return popup;
    }

    static GameObject* Find(const std::string& relative) {
        return GameObject::FindByPath(std::string(CANVAS) + "/" + Content::IDLE_EARNINGS + "/" + relative);
    }
    static std::string TextAt(const char* relative) {
        // The path must lead to an object that has a text; neither lookup is checked.
        return Find(relative)->GetComponent<Text>()->GetText();
    }

    // A finger on the continue button's place, whether or not the button is there to take it.
    void TapContinue() {
        const Vector2 centre = static_cast<RectTransform&>(Find(Content::IDLE_EARNINGS_CONTINUE)->transform())
                                   .WorldRect()
                                   .Center();
        // The tap goes to a place on the screen, not to the button's event, so it pays only if the
        // button really can be hit.
        app->Script().Tap(centre);
        app->Step(2);
    }

    std::unique_ptr<HeadlessApp> app;
    std::unique_ptr<InterfaceSystems> ui;
};

// All rounds share one popup, so each also shows that the payout before it left nothing waiting:
// otherwise 1240 would be added to an unpaid 3000 and come out at the cap.
TEST_F(IdleEarningsTest, CapsTheAmountAndPaysItOnlyOnContinue) {
    IdleEarnings& popup = Build();
    ASSERT_EQ(PlayerStats::Instance().CurrentLevel(), 1);
    const int32_t cap = EconomyBalance::MaxOfflineEarnings(1);
    // Pins the cap that the literal amounts and texts below were worked out from.
    ASSERT_EQ(cap, 3000);
    const std::string title = GameData().economy.CurrentJobTitle(1);
    GameObject* container = Find(Content::IDLE_EARNINGS_CONTAINER);
    EXPECT_FALSE(container->ActiveSelf()) << "hidden until an offline amount arrives";

    struct Case {
        int32_t offered;
        int32_t paid;
        const char* text;
    };
    // 5000 is cut to the cap of 3000, 1240 passes whole though its text is shortened to $1.2k, and
    // 999 is shown without a suffix.
    for (const Case& c : {Case{5000, 3000, "$3.0k"}, Case{1240, 1240, "$1.2k"}, Case{999, 999, "$999"}}) {
        SCOPED_TRACE(c.offered);
        std::vector<int32_t> earned;
        Subscription heard =
            PlayerStats::OnMoneyEarned.Subscribe([&](int32_t value, int32_t) { earned.push_back(value); });
        const int32_t before = PlayerStats::Instance().Money();

        IdleEarnings::OnIdleMoneyEarned(c.offered);
        EXPECT_TRUE(container->ActiveSelf());
        EXPECT_EQ(popup.moneyEarned, c.paid);
        EXPECT_EQ(TextAt(Content::IDLE_EARNINGS_MONEY), c.text);
        EXPECT_EQ(TextAt(Content::IDLE_EARNINGS_MAX),
                  "Max Idle Earnings\n" + title + ": $" + BigNumberHelper::ShortHand(cap));

        // The button grows in only after the panel's pop-in; a finger on its place meanwhile pays nothing.
        EXPECT_EQ(Find(Content::IDLE_EARNINGS_CONTINUE)->transform().LocalScale(), Vector3::Zero());
        TapContinue();
        // Enough for the panel's pop-in and the button's growth, about a second each.
        app->RunSeconds(3.0);
        EXPECT_EQ(PlayerStats::Instance().Money(), before) << "nothing is paid before continue";
        ASSERT_TRUE(Find(Content::IDLE_EARNINGS_CONTINUE)->ActiveSelf());

        TapContinue();
        EXPECT_EQ(PlayerStats::Instance().Money(), before + c.paid);
        EXPECT_EQ(earned, std::vector<int32_t>{c.paid});
        EXPECT_FALSE(Find(Content::IDLE_EARNINGS_CONTINUE)->ActiveSelf());
        // The close takes about 0.25 + 0.5 = 0.75 seconds, so one second sees it to its end.
        app->RunSeconds(1.0);
        EXPECT_FALSE(container->ActiveSelf()) << "closed after continue";
        TapContinue();
        EXPECT_EQ(PlayerStats::Instance().Money(), before + c.paid) << "paid once";
    }
}

// A later offer while one still waits adds to it, up to the cap, and a smaller one never shrinks it;
// the sum is paid once.
TEST_F(IdleEarningsTest, ANewAmountAddsToTheUnpaidOneWithinTheCap) {
    IdleEarnings& popup = Build();
    const int32_t cap = EconomyBalance::MaxOfflineEarnings(1);
    struct Step {
        int32_t offered;
        int32_t waiting;
    };
    // 1000 + 600 gives 1600; 2500 more would make 4100 and is cut to the cap of 3000; a further
    // 400 changes nothing.
    for (const Step& step : {Step{1000, 1000}, Step{600, 1600}, Step{2500, cap}, Step{400, cap}}) {
        SCOPED_TRACE(step.offered);
        // Lets the previous opening grow its button to full size; without this wait a scale of
        // zero further down would not prove a restart.
        app->RunSeconds(2.0);
        IdleEarnings::OnIdleMoneyEarned(step.offered);
        EXPECT_EQ(popup.moneyEarned, step.waiting);
        EXPECT_EQ(TextAt(Content::IDLE_EARNINGS_MONEY), "$" + BigNumberHelper::ShortHand(step.waiting));
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(app->GetEngine().Store().GetInt(SaveLoadManager::OFFLINE_EARNINGS_WAITING, -1), step.waiting)
            << "what waits is saved";
        EXPECT_EQ(Find(Content::IDLE_EARNINGS_CONTINUE)->transform().LocalScale(), Vector3::Zero())
            << "the open animation started over";
    }
    const int32_t before = PlayerStats::Instance().Money();
    app->RunSeconds(3.0);
    TapContinue();
    EXPECT_EQ(PlayerStats::Instance().Money(), before + cap);
    EXPECT_FALSE(app->GetEngine().Store().HasKey(SaveLoadManager::OFFLINE_EARNINGS_WAITING)) << "paid: nothing waits";
    app->RunSeconds(1.0);
    // The next offer starts from nothing.
    IdleEarnings::OnIdleMoneyEarned(700);
    // 700 rather than the cap shows that the payout also cleared the amount in memory, not just
    // the saved one.
    EXPECT_EQ(popup.moneyEarned, 700);
}

// What an earlier run left unpaid opens the popup as it starts, and is paid once.
TEST_F(IdleEarningsTest, AnAmountLeftWaitingOpensOnStart) {
    // Stored before Build, because the popup reads the saved amount once, when it starts or at the
    // first announcement.
    app->GetEngine().Store().SetInt(SaveLoadManager::OFFLINE_EARNINGS_WAITING, 1800);
    IdleEarnings& popup = Build();
    EXPECT_TRUE(Find(Content::IDLE_EARNINGS_CONTAINER)->ActiveSelf());
    EXPECT_EQ(popup.moneyEarned, 1800);
    EXPECT_EQ(TextAt(Content::IDLE_EARNINGS_MONEY), "$1.8k");
    // 1800 + 500 = 2300 stays under the cap of 3000, so the exact sum is visible.
    IdleEarnings::OnIdleMoneyEarned(500);
    EXPECT_EQ(popup.moneyEarned, 2300) << "a new absence adds to what waited";
    const int32_t before = PlayerStats::Instance().Money();
    app->RunSeconds(3.0);
    TapContinue();
    EXPECT_EQ(PlayerStats::Instance().Money(), before + 2300);
    EXPECT_FALSE(app->GetEngine().Store().HasKey(SaveLoadManager::OFFLINE_EARNINGS_WAITING));
}

TEST_F(IdleEarningsTest, OpenAnimationOvershootsThenSettlesAndTheCloseSwellsAway) {
    IdleEarnings& popup = Build();
    IdleEarnings::OnIdleMoneyEarned(500);
    float largest = 0.0f;
    // Sampled frame by frame, as the overshoot is passed on the way and gone once the panel
    // settles.
    for (int frame = 0; frame < 60; ++frame) {
        app->Step();
        largest = std::max(largest, popup.View().panel->LocalScale().x);
    }
    EXPECT_GT(largest, 1.0f) << "the elastic pop-in is not clamped";
    app->RunSeconds(2.0);
    EXPECT_NEAR(popup.View().panel->LocalScale().x, 1.0f, 1e-3f);
    EXPECT_TRUE(ApproxEqual(popup.View().bgImage->GetColor(), popup.bgImageColor));
    EXPECT_NEAR(popup.View().moneyEarnedShine->AnchoredPosition().x, 200.0f, 1e-3f) << "the shine ends its sweep";
    EXPECT_NEAR(popup.View().continueButton->transform().LocalScale().x, 1.0f, 1e-3f);
    // Kept from the first full opening, to compare with the second one at the end.
    const Color pattern = popup.View().scrollingMoney->GetColor();

    TapContinue();
    largest = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        // Read before stepping, so the scale reached during the tap's own frames counts too.
        largest = std::max(largest, popup.View().panel->LocalScale().x);
        app->Step();
    }
    EXPECT_NEAR(largest, 1.2f, 0.02f) << "a quarter-second swell to 1.2";
    app->RunSeconds(1.0);
    EXPECT_FALSE(popup.View().container->ActiveSelf());
    // Exactly 0 can be expected, since the fade's progress is clamped to 1 and its last frame
    // lands on the transparent end colour.
    EXPECT_EQ(popup.View().bgImage->GetColor().a, 0.0f);
    EXPECT_EQ(popup.View().scrollingMoney->GetColor().a, 0.0f);

    // A second showing fades the pattern back in to the colour it first had.
    IdleEarnings::OnIdleMoneyEarned(500);
    app->RunSeconds(2.0);
    EXPECT_TRUE(ApproxEqual(popup.View().scrollingMoney->GetColor(), pattern));
}

TEST_F(IdleEarningsTest, ChoresModeSwitchesThePopupOff) {
    // Has to come before Build: the popup looks at the mode when it is enabled, not at each
    // announcement.
    SetChoresMode(true);
    // The event is static and may have other handlers, so the count is compared with what it was,
    // not with zero.
    const size_t listenersBefore = IdleEarnings::OnIdleMoneyEarned.HandlerCount();
    Build();
    EXPECT_FALSE(GameObject::FindByPath(std::string(CANVAS) + "/" + Content::IDLE_EARNINGS)->ActiveSelf());
    EXPECT_EQ(IdleEarnings::OnIdleMoneyEarned.HandlerCount(), listenersBefore)
        << "nobody listens in the chores mode";
    const int32_t before = PlayerStats::Instance().Money();
    IdleEarnings::OnIdleMoneyEarned(5000);
    app->RunSeconds(3.0);
    // The button's object can still be found though the popup is inactive, so the finger lands on
    // its place and finds nothing to press.
    TapContinue();
    EXPECT_EQ(PlayerStats::Instance().Money(), before);
}

}  // namespace
