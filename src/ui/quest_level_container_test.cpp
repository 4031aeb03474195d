// The quest bar on the live idle group's screen: a segment per quest, a step per quest done, the
// pulsing promotion button at a full bar, and the next level's set after the promotion.
#include "ui/quest_level_container.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/economy_data.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/player_stats.h"
#include "quests/quest_system.h"
#include "support/quest_panel_fixture.h"

using namespace Velmora;

namespace {

// Takes its launch, quest and tap helpers from the shared fixture, so these tests run against the
// bar as it stands on the idle screen, with the quest list beside it.
class QuestLevelContainerTest : public Testing::QuestPanelFixture {};

TEST_F(QuestLevelContainerTest, StartsEmptyWithADividerBetweenEachTwoQuests) {
    LaunchIdlePlayer();
    QuestLevelContainer& bar = Bar();
    const int n = Quests().NumCurrentQuests();
    // With a single quest the expected count would be 0, and a bar that built no dividers at all
    // would pass.
    ASSERT_GE(n, 2) << "the first level has a set of quests";
    EXPECT_EQ(bar.DividerCount(), n - 1);
    EXPECT_FLOAT_EQ(bar.View().fill->FillAmount(), 0.0f);
    EXPECT_FALSE(bar.PromotionOffered());
    EXPECT_FALSE(bar.PromotionTextShown());
    EXPECT_TRUE(bar.NextJobTitleShown());
    const EconomyBalance& economy = GameData().economy;
    EXPECT_EQ(bar.View().jobTitle->GetText(), economy.CurrentJobTitle(1) + " <size=75%><alpha=#AA>LVL1");
    EXPECT_EQ(bar.View().nextJobTitle->GetText(), economy.GetJobTitle(1));
}

TEST_F(QuestLevelContainerTest, FillsAStepPerQuestDoneAndOffersThePromotionOnlyWhenFull) {
    LaunchIdlePlayer();
    QuestLevelContainer& bar = Bar();
    // Taken once for the whole loop; nothing here levels the player up, so the set stays the same.
    const std::vector<QuestProgress*> progress = CurrentSet();
    const int n = static_cast<int>(progress.size());
    for (int done = 1; done <= n; ++done) {
        QuestProgress& q = *progress[static_cast<size_t>(done - 1)];
        while (!q.IsComplete()) q.TriggerProgress();
        // For a set of 3 the shares are 1/3, 2/3 and 1.
        const float share = static_cast<float>(done) / static_cast<float>(n);
        EXPECT_FLOAT_EQ(bar.View().fill->FillAmount(), share);
        // The solid fill eases after it, most of the way within a quarter second.
        const float before = bar.View().fillFollow->FillAmount();
        // No frame has run since the quest was completed, so the follower must still be behind.
        EXPECT_LT(before, share);
        RunSeconds(0.25f);
        // At 60 frames a second each frame closes about a sixth of the gap, so after 15 frames
        // some 6% is left, well inside the 20% allowed.
        EXPECT_GT(bar.View().fillFollow->FillAmount(), before + 0.8f * (share - before));
        RunSeconds(1.0f);
        EXPECT_NEAR(bar.View().fillFollow->FillAmount(), share, 1e-3f);
        EXPECT_EQ(bar.PromotionOffered(), done == n) << done << " of " << n;
        EXPECT_EQ(bar.PromotionTextShown(), done == n);
        EXPECT_EQ(bar.NextJobTitleShown(), done != n);
        // The full bar drops its dividers, which would cut through the promotion text.
        EXPECT_EQ(Shown(Idle(Content::QUEST_BAR_DIVIDERS)), done != n);
    }
}

TEST_F(QuestLevelContainerTest, TheFullBarPulsesItsTextAndButton) {
    LaunchIdlePlayer();
    CompleteCurrentSet();
    QuestLevelContainer& bar = Bar();
    ASSERT_TRUE(bar.PromotionOffered());
    // Both start outside the button's range of 1 to 1.2, so the first frame replaces them.
    float smallest = 2.0f;
    float largest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        app->Step(1);
        // Read after the step, so it is the same game time that the bar's Update has just used.
        const float p = QuestLevelContainer::PulseAt(Platform::Time::GameTime());
        const float button = bar.View().levelUpButton->transform().LocalScale().x;
        const float text = bar.View().promotionAvailableText->transform().LocalScale().x;
        ASSERT_NEAR(button, 1.0f + 0.2f * p, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(text, 1.0f + 0.1f * p, 1e-4f) << "frame " << frame;
        smallest = std::min(smallest, button);
        largest = std::max(largest, button);
    }
    // With a button pulse of 0.2, a scale under 1.02 means the wave fell below 0.1, and one over
    // 1.18 that it rose above 0.9.
    EXPECT_LT(smallest, 1.02f);
    EXPECT_GT(largest, 1.18f) << "two seconds cover a whole beat of the pulse";
}

TEST_F(QuestLevelContainerTest, ThePromoteButtonPromotesOnceAndTheBarStartsOverForTheNewSet) {
    LaunchIdlePlayer();
    CompleteCurrentSet();
    QuestLevelContainer& bar = Bar();
    // Lets the pulse run first, so the scale check after the tap has something to undo.
    RunSeconds(0.5f);
    TapPromote();
    EXPECT_EQ(PlayerStats::Instance().CurrentLevel(), 2);
    EXPECT_FALSE(bar.PromotionOffered());
    EXPECT_FALSE(bar.PromotionTextShown());
    EXPECT_TRUE(bar.NextJobTitleShown());
    EXPECT_FLOAT_EQ(bar.View().fill->FillAmount(), 0.0f);
    // Checked with no wait for easing: the follower has to be reset along with the solid fill.
    EXPECT_FLOAT_EQ(bar.View().fillFollow->FillAmount(), 0.0f);
    EXPECT_EQ(bar.View().nextJobTitle->GetText(), GameData().economy.GetJobTitle(2));
    EXPECT_EQ(bar.View().levelUpButton->transform().LocalScale().x, 1.0f) << "the pulse ends with the offer";

    // The rebuild waits one frame after the level-up; two steps see it through.
    app->Step(2);
    const int n = Quests().NumCurrentQuests();
    ASSERT_GE(n, 2);
    EXPECT_EQ(bar.DividerCount(), n - 1) << "the dividers follow the new set's size";
    EXPECT_TRUE(Shown(Idle(Content::QUEST_BAR_DIVIDERS)));
    EXPECT_EQ(Quests().GetCurrentPercentQuestsComplete(), 0.0f);
    // A second tap where the button was does nothing now.
    TapPromote();
    // The tap must fail on the withdrawn offer; a second promotion would make this 3.
    EXPECT_EQ(PlayerStats::Instance().CurrentLevel(), 2);
}

}  // namespace
