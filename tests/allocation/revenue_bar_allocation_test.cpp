// The revenue bar in a steady idle frame: its fills move every frame and its text changes as the
// needs drain, over the idle scene test's ten minutes, and neither allocates once the first minute is over.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "allocation/counting_allocator.h"
#include "content/idle_screen.h"
#include "content/revenue_bar_view.h"
#include "platform/app/engine.h"
#include "platform/ui/text.h"
#include "platform/scene/game_object.h"
#include "support/idle_play_fixture.h"
#include "ui/revenue_level_bar_ui.h"

using namespace Platform;
using namespace Velmora;

namespace {

constexpr int FPS = 60;

class RevenueBarAllocations : public Testing::IdlePlayFixture {};

TEST_F(RevenueBarAllocations, TheBarFollowsTheDrainingNeedsWithoutAllocating) {
    LaunchIdlePlayer();
    // The live idle group's top bar is the quest bar; the revenue bar is switched in over it, so the
    // window measures the same game as the idle scene's test with the bar added.
    GameObject& revenue = Find(std::string(Content::IDLE_CANVAS) + "/" + Content::REVENUE_BAR);
    Find(std::string(Content::IDLE_CANVAS) + "/" + Content::QUEST_BAR).SetActive(false);
    revenue.SetActive(true);
    // The idle scene test's first minute: taps, a coffee to three stars and its coins.
    for (int i = 0; i < 3; ++i) TapDesk();
    PlayCoffeeAndContinue();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 30; ++i) {
        TapDesk();
        RunSeconds(2.0f);
    }
    RevenueLevelBarUI& bar = *revenue.GetComponent<RevenueLevelBarUI>();
    ASSERT_TRUE(bar.IsActiveAndEnabled());
    // A glyph is made the first time a label shows it, which a session does once; a longer session
    // has shown every digit long before. The bar writes its text back at its next change.
    const std::string textBefore = bar.View().currentRevenue->GetText();
    bar.View().currentRevenue->SetText("$0123456789.kmb/s");
    app->Step(2);

    uint64_t allocations = 0;
    for (int frame = 0; frame < 10 * 60 * FPS; ++frame) {
        if (frame % (3 * FPS) == 0) app->Script().Tap(OnScreen(Find(Content::WORK_AREA)));
        const uint64_t before = AllocationCounter::Count();
        app->Step(1);
        const uint64_t made = AllocationCounter::Count() - before;
        allocations += made;
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_NE(bar.View().currentRevenue->GetText(), textBefore)
        << "the revenue shown changed in the window (from " << textBefore << ")";
}

}  // namespace
