// The quest list on the live idle group's screen: its entries for the level's set, switched on a
// frame after they are built, gone from sight during a minigame, and built anew after a promotion.
#include "ui/quest_ui_container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "progression/player_stats.h"
#include "quests/quest_system.h"
#include "support/group_flags.h"
#include "support/quest_panel_fixture.h"

using namespace Velmora;

namespace {

class QuestUIContainerTest : public Testing::QuestPanelFixture {};

TEST_F(QuestUIContainerTest, ListsTheLevelsQuestsEachAtZero) {
    LaunchIdlePlayer();
    // The set is held by reference and the entries are compared against its stored quests, so
    // entry i must point at the very quest at place i, not at an equal copy.
    auto& set = Quests().GetCurrentQuests();
    const std::vector<QuestEntryUI*> entries = Entries();
    // An assertion rather than an expectation, because the loop indexes both lists with the same i
    // and would run past a shorter entry list.
    ASSERT_EQ(entries.size(), set.size());
    for (size_t i = 0; i < set.size(); ++i) {
        EXPECT_EQ(entries[i]->quest, set[i].get());
        EXPECT_EQ(entries[i]->View().titleText->GetText(), set[i]->quest->questName);
        EXPECT_EQ(entries[i]->View().progressText->GetText(), "0/" + std::to_string(set[i]->quest->triggerValue));
        EXPECT_TRUE(set[i]->quest->Listening()) << set[i]->quest->uuid;
    }
    EXPECT_TRUE(Panel().ListenersEnabled());
}

TEST_F(QuestUIContainerTest, IsInvisibleWhileAMinigameRuns) {
    LaunchIdlePlayer();
    std::vector<std::pair<GameState, float>> seen;
    // The alpha is read inside the callback, so the test needs the panel to have handled the new
    // state before this subscriber is called. Reading it only after the round would miss the
    // invisible phase.
    Platform::Subscription watch = GameManager::OnGameStateChanged.Subscribe([&](GameState s) {
        seen.emplace_back(s, Panel().View().group->alpha);
    });
    EXPECT_EQ(Panel().View().group->alpha, 1.0f);
    PlayCoffeeAndContinue();
    // One round of the minigame makes two state changes, out and back. Stopping here on any other
    // number keeps the two index reads below in range.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(GameState::ActiveTask, 0.0f));
    EXPECT_EQ(seen[1], std::make_pair(GameState::IdleTask, 1.0f));
    EXPECT_EQ(Panel().View().group->alpha, 1.0f);
}

TEST_F(QuestUIContainerTest, APromotionBuildsTheNewLevelsEntriesAndSwitchesThemOnAFrameLater) {
    LaunchIdlePlayer();
    CompleteCurrentSet();
    std::vector<QuestEntryUI*> before = Entries();
    // With the old entries showing done, the later checks for not done can only pass on entries
    // that stand for new quests.
    for (QuestEntryUI* e : before) EXPECT_TRUE(e->ShowsDone());
    // Emptied so that the line looked for below must come from this promotion and not from the
    // launch.
    Platform::Log::Clear();
    PlayerStats::Instance().LevelUp();
    EXPECT_TRUE(Platform::Log::Contains(QuestUIContainer::LEVEL_UP_LOG));
    auto& set = Quests().GetCurrentQuests();
    const std::vector<QuestEntryUI*> after = Entries();
    ASSERT_EQ(after.size(), set.size());
    for (size_t i = 0; i < set.size(); ++i) {
        EXPECT_EQ(after[i]->quest, set[i].get());
        EXPECT_FALSE(after[i]->ShowsDone());
        // No frame has run since LevelUp, so the entries exist already while their quests must
        // still be deaf to triggers.
        EXPECT_FALSE(set[i]->quest->Listening()) << "not before the next frame";
    }
    EXPECT_FALSE(Panel().ListenersEnabled());
    app->Step(1);
    EXPECT_TRUE(Panel().ListenersEnabled());
    for (auto& p : set) EXPECT_TRUE(p->quest->Listening()) << p->quest->uuid;
    // One more frame, then the count is taken again: old entries left beside the new ones would
    // make it larger than the set.
    app->Step(1);
    EXPECT_EQ(Entries().size(), set.size()) << "the old entries are gone";
}

TEST_F(QuestUIContainerTest, GroupsWithoutQuestsShowNoListAndDrawNoSetOnALevelUp) {
    Launch(IdleStart());
    Testing::CurrentGroupFlags().questSystem = false;
    // The flags are read as the screen starts, a frame after the scene is built.
    app->Step(3);
    EXPECT_FALSE(Shown(Idle(Content::QUEST_PANEL)));
    EXPECT_FALSE(Shown(Idle(Content::QUEST_BAR)));
    PlayerStats::Instance().LevelUp();
    app->Step(2);
    // The promotion must respect the flag too: a set drawn here would leave quests that no panel
    // shows.
    EXPECT_EQ(Quests().NumCurrentQuests(), 0);
}

}  // namespace
