// The real main scene, idle mode, after its first minute: ten minutes of play between minigames
// (needs draining, the work task paying, taps on the desk throwing coins, the money counter bouncing)
// must not allocate in any frame. Everything a session needs once (glyphs, pools, lists reaching
// their size, the first coffee's template copy) is allowed in the first minute.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "allocation/counting_allocator.h"
#include "content/idle_screen.h"
#include "content/money_counter_view.h"
#include "content/furniture_shop_view.h"
#include "content/money_earn_view.h"
#include "content/task_list_view.h"
#include "core/tap_to_earn.h"
#include "needs/needs_manager.h"
#include "platform/render/particle_burst.h"
#include "platform/services/service_recorder.h"
#include "platform/services/services.h"
#include "platform/time/time.h"
#include "progression/player_stats.h"
#include "support/idle_play_fixture.h"
#include "platform/ui/image.h"
#include "ui/earning_money_ui.h"
#include "ui/furniture_menu.h"
#include "ui/new_shop_entry_ui.h"
#include "ui/player_money_ui_element.h"
#include "util/big_number_helper.h"

using namespace Platform;
using namespace Velmora;

namespace {

constexpr int FPS = 60;
constexpr int WARM_UP_FRAMES = 60 * FPS;
constexpr int STEADY_FRAMES = 10 * 60 * FPS;
constexpr int TAP_EVERY_FRAMES = 3 * FPS;

class IdleSceneAllocations : public Testing::IdlePlayFixture {};

TEST_F(IdleSceneAllocations, TenMinutesOfIdlePlayAllocateNothingAfterTheFirstMinute) {
    LaunchIdlePlayer();
    ASSERT_FLOAT_EQ(app->FrameTime(), 1.0f / FPS);
    const int64_t warmUpStart = Time::FrameCount();

    // The first minute: a few taps, a coffee to three stars, its coins into the counter, then taps
    // until the minute is up.
    for (int i = 0; i < 3; ++i) TapDesk();
    PlayCoffeeAndContinue();
    if (HasFatalFailure()) return;
    while (Time::FrameCount() - warmUpStart < WARM_UP_FRAMES) {
        TapDesk();
        RunSeconds(2.0);
    }

    PlayerMoneyUIElement& counter =
        *Find(Overlay(Content::MONEY_COUNTER)).GetComponent<PlayerMoneyUIElement>();
    ParticleBurst& coins = *Find(Content::WORK_AREA).GetComponent<TapToEarn>()->View().particles.Get();
    const NeedResource& focus = NeedsManager::Instance().GetNeedResources().front();
    const float focusBefore = focus.GetCurrentValue();
    PlayerStats& stats = PlayerStats::Instance();
    const int32_t moneyBefore = stats.Money();
    const EarningMoneyUI& labels = *Find(std::string(Content::IDLE_CANVAS) + "/" + Content::EARNING_MONEY)
                                        .GetComponent<EarningMoneyUI>();
    const ServiceRecorder& recorder = app->GetEngine().Services().Recorder();
    const size_t tapEarningsBefore = recorder.Count("gameAnalytics", "resource", "TapToEarn");

    // Idle play between minigames: another coffee would spawn a template copy, which allocates by
    // nature, so the window is the room only. Taps are planned outside the counted frame; the
    // script keeps the capacity it grew in the first minute.
    uint64_t allocations = 0;
    int firstAllocatingFrame = -1;
    int bouncingFrames = 0;
    int framesWithCoins = 0;
    int framesWithLabels = 0;
    int taps = 0;
    for (int frame = 0; frame < STEADY_FRAMES; ++frame) {
        if (frame % TAP_EVERY_FRAMES == 0) {
            app->Script().Tap(OnScreen(Find(Content::WORK_AREA)));
            ++taps;
        }
        const uint64_t before = AllocationCounter::Count();
        app->Step(1);
        const uint64_t made = AllocationCounter::Count() - before;
        if (made > 0 && firstAllocatingFrame < 0) firstAllocatingFrame = frame;
        allocations += made;
        if (counter.Bouncing()) ++bouncingFrames;
        if (coins.AliveCount() > 0) ++framesWithCoins;
        if (labels.ActiveCount() > 0) ++framesWithLabels;
    }
    EXPECT_EQ(allocations, 0u) << "the first at steady frame " << firstAllocatingFrame;

    // The window was the busy room it claims to be.
    EXPECT_EQ(GameManager::Instance().CurrentGameState(), GameState::IdleTask);
    EXPECT_EQ(recorder.Count("gameAnalytics", "resource", "TapToEarn") - tapEarningsBefore,
              static_cast<size_t>(taps));
    EXPECT_GT(stats.Money(), moneyBefore + taps) << "the work task paid besides the taps";
    EXPECT_LT(focus.GetCurrentValue(), focusBefore);
    EXPECT_GT(bouncingFrames, taps * 10);
    EXPECT_GT(framesWithCoins, taps * 10);
    EXPECT_GT(framesWithLabels, taps * 60) << "an income label rose for every tap";
}

// The furniture tab left open while the work task pays: the buy-now badges pulse and every income
// checks what is within reach again, and none of it allocates once the shop is built.
TEST_F(IdleSceneAllocations, AFurnitureShopLeftOpenAllocatesNothing) {
    LaunchIdlePlayer();
    ASSERT_TRUE(ABManager::Instance().CurrentABVars().choresImprovements1) << "the group with badges";
    PlayerStats& stats = PlayerStats::Instance();
    stats.AddMoneyNoAnalytics(5000, false);
    Tap(std::string(Content::IDLE_CANVAS) + "/" + Content::BG_TAB_PARENT + "/" + Content::FURNITURE_TAB_NAME);
    RunSeconds(20.0f);
    const FurnitureMenu& menu =
        *Find(std::string(Content::IDLE_CANVAS) + "/" + Content::FURNITURE_SHOP).GetComponent<FurnitureMenu>();
    ASSERT_TRUE(menu.Initialised());
    const int32_t moneyBefore = stats.Money();

    uint64_t allocations = 0;
    int firstAllocatingFrame = -1;
    int framesWithABadge = 0;
    for (int frame = 0; frame < 3 * 60 * FPS; ++frame) {
        const uint64_t before = AllocationCounter::Count();
        app->Step(1);
        const uint64_t made = AllocationCounter::Count() - before;
        if (made > 0 && firstAllocatingFrame < 0) firstAllocatingFrame = frame;
        allocations += made;
        for (const Ref<NewShopEntryUI>& entry : menu.shopEntries) {
            const Image& badge = *entry->View().badgeIcon;
            if (badge.Enabled() && badge.gameObject().ActiveInHierarchy()) {
                ++framesWithABadge;
                break;
            }
        }
    }
    EXPECT_EQ(allocations, 0u) << "the first at steady frame " << firstAllocatingFrame;
    EXPECT_GT(framesWithABadge, 60 * FPS) << "a badge pulsed in view";
    EXPECT_GT(stats.Money(), moneyBefore) << "income came in while the shop was open";
}

// Every label's amount goes through the short hand: the whole range of income it writes fits the
// string's own buffer, so writing an amount builds nothing.
TEST(MoneyShortHandAllocations, AnyIncomeIsWrittenWithoutAllocating) {
    const double amounts[] = {0, 1, 7, 42, 999, 1000, 1250, 99999, 999999, 1000000, 2160000, 999999999,
                              2147483647.0};
    std::string label;
    label.reserve(32);
    for (const double amount : amounts) {
        const uint64_t before = AllocationCounter::Count();
        label.assign("$");
        label += BigNumberHelper::ShortHand(amount);
        EXPECT_EQ(AllocationCounter::Count() - before, 0u) << amount << " as " << label;
    }
}

}  // namespace
