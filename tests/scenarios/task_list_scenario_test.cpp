// The idle screen's work task list on the real main scene, played with scripted touches: unlocking,
// upgrading by tap and by hold, the panel during a minigame, and the list after a promotion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/idle_screen.h"
#include "content/level_up_screen_view.h"
#include "content/task_list_view.h"
#include "core/game_manager.h"
#include "data/economy_data.h"
#include "platform/app/engine.h"
#include "platform/services/service_recorder.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/player_stats.h"
#include "support/group_flags.h"
#include "support/idle_play_fixture.h"
#include "ui/tab_button.h"
#include "ui/task_element_ui.h"
#include "ui/ui_tab_handler.h"
#include "util/big_number_helper.h"

using namespace Platform;
using namespace Velmora;

namespace {

// Plays the work task list on the running main scene and checks it from four sides: the entry's
// state and texts, the player's statistics, the money-spent notices and the recorded analytics
// reports. A test launches a player, sets the purse with SetMoney, touches an entry's button and
// then compares those sides. SetMoney empties the spent list, so it has to come before the action
// whose spending is checked. Entry pointers are fetched again after a level-up, because the list
// is rebuilt for the new job.
class TaskListScenario : public Testing::IdlePlayFixture {
protected:
    // The first argument of the notice is the amount, which is all these tests compare; the second
    // is ignored. Clearing first keeps amounts from an earlier start out of the list.
    void Started() override {
        spent.clear();
        spending = PlayerStats::OnMoneySpent.Subscribe([this](int32_t v, int32_t) { spent.push_back(v); });
    }

    UITabHandler& Handler() {
        return *Find(std::string(Content::IDLE_CANVAS) + "/" + Content::TASK_PANEL).GetComponent<UITabHandler>();
    }
    // The pointers belong to the list as it stands now. A promotion rebuilds it, so tests call
    // this again afterwards instead of keeping the old result.
    std::vector<TaskElementUI*> Entries() {
        std::vector<TaskElementUI*> entries;
        Handler().GetEntries(entries);
        return entries;
    }
    GameObject& ButtonOf(TaskElementUI& entry) { return *entry.gameObject().Find(Content::TASK_ENTRY_BUTTON); }
    void TapObject(GameObject& object) {
        // The tap is only scripted here; RunScript plays it through the frames, so the checks
        // after this call see its effect.
        app->Script().Tap(OnScreen(object));
        app->RunScript();
    }
    // Leaves the player with exactly this much money.
    void SetMoney(int32_t amount) {
        PlayerStats& stats = PlayerStats::Instance();
        // ASSERT_TRUE leaves only this helper when it fails, not the calling test. An empty purse
        // skips the spend, so no spending of zero is asked for.
        if (stats.Money() > 0) ASSERT_TRUE(stats.SpendMoney(stats.Money(), "Test", "test"));
        stats.AddMoneyNoAnalytics(amount, false);
        // Last on purpose: emptying the purse above is itself a spending, and its amount must not
        // show up in the test's expectations.
        spent.clear();
    }
    // Counts whatever the engine still lists as recent, taps from earlier in the run included, so
    // tests compare the difference around a gesture and not the number itself.
    size_t LightPulses() const {
        size_t n = 0;
        for (HapticPulse p : app->GetEngine().Haptics().Recent()) n += p == HapticPulse::LightImpact ? 1 : 0;
        return n;
    }

    std::vector<int32_t> spent;
    // Declared after spent and therefore destroyed before it, as its handler writes into that
    // list.
    Subscription spending;
};

TEST_F(TaskListScenario, AFreeFirstTaskIsUnlockedAsTheListIsBuiltAndItsSpendingOfNothingReported) {
    LaunchIdlePlayer();
    const std::vector<TaskElementUI*> first = Entries();
    const std::vector<WorkTask>& internTasks = GameData().economy.CurrentJobTasks(1);
    ASSERT_EQ(first.size(), internTasks.size());
    EXPECT_TRUE(first[0]->isUnlocked) << "a new player's first task";
    EXPECT_EQ(first[0]->View().buttonSubtext->GetText(), "Upgrade");
    EXPECT_FALSE(first[1]->isUnlocked);
    EXPECT_EQ(first[1]->View().buttonSubtext->GetText(), "Unlock");
    // A locked entry already shows how long its tick takes, before anything is paid for it.
    EXPECT_EQ(first[1]->View().timeText->GetText(), TaskElementUI::TickTimeText(internTasks[1].tickRate));

    // The next job's first task is free but not yet unlocked: the rebuilt list unlocks it.
    PlayerStats& stats = PlayerStats::Instance();
    // With nothing in the purse, the unlock that follows can only succeed because its price is
    // zero. This also clears the notices, leaving the level-up's own as the only ones.
    SetMoney(0);
    stats.LevelUp();
    const WorkTask& task = GameData().economy.CurrentJobTasks(2)[0];
    ASSERT_EQ(task.moneyToUnlock, 0);
    EXPECT_TRUE(stats.IsWorkTaskUnlocked(task.uuid));
    EXPECT_TRUE(Entries()[0]->isUnlocked);
    // One notice with the amount 0: the free unlock takes the same spending path as a paid one and
    // happens once. The braces make a list holding a single zero.
    EXPECT_EQ(spent, std::vector<int32_t>{0});
    const ServiceCall* report = app->GetEngine().Services().Recorder().Last("gameAnalytics", "resource");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->name, task.name);
    EXPECT_EQ(report->Field("itemType"), "TaskUnlock");
}

TEST_F(TaskListScenario, UnlockingTakesTheMoneyOnlyWhenThePlayerHasIt) {
    LaunchIdlePlayer();
    TaskElementUI& entry = *Entries()[1];
    const WorkTask& task = *entry.task;
    // Above 1, so that one less than the price is still a purse with money in it, not the empty
    // case.
    ASSERT_GT(task.moneyToUnlock, 1);
    PlayerStats& stats = PlayerStats::Instance();

    // One short of the price: the tap must change neither the task, the entry nor the money, and
    // must send no notice.
    SetMoney(task.moneyToUnlock - 1);
    TapObject(ButtonOf(entry));
    EXPECT_FALSE(stats.IsWorkTaskUnlocked(task.uuid));
    EXPECT_FALSE(entry.isUnlocked);
    EXPECT_EQ(stats.Money(), task.moneyToUnlock - 1);
    EXPECT_TRUE(spent.empty());

    // Exactly the price has to be enough, which pins the comparison at its boundary and leaves 0
    // behind.
    SetMoney(task.moneyToUnlock);
    TapObject(ButtonOf(entry));
    EXPECT_TRUE(stats.IsWorkTaskUnlocked(task.uuid));
    EXPECT_TRUE(entry.isUnlocked);
    EXPECT_EQ(stats.Money(), 0);
    EXPECT_EQ(spent, std::vector<int32_t>{task.moneyToUnlock});
    EXPECT_EQ(entry.View().buttonSubtext->GetText(), "Upgrade");
    EXPECT_FALSE(entry.View().disabledCover->ActiveInHierarchy());
    // Half a tick should fill about half of the bar; asking for more than 0.3 leaves room for
    // frame timing.
    RunSeconds(task.tickRate * 0.5f);
    EXPECT_GT(entry.View().progressFill->FillAmount(), 0.3f) << "the unlocked task's tick fills the bar";
}

// Money for three upgrades, held long enough for two: the release does not buy the third.
TEST_F(TaskListScenario, AHoldBuysWhatItHeldAndTheReleaseIsNotATapAsWell) {
    LaunchIdlePlayer();
    TaskElementUI& entry = *Entries()[0];
    const WorkTask& task = *entry.task;
    PlayerStats& stats = PlayerStats::Instance();
    // GetUpgradeCost takes the level being left, so the costs for 1 and 2 together carry a new
    // task from level 1 to level 3.
    const int32_t two = task.GetUpgradeCost(1) + task.GetUpgradeCost(2);
    SetMoney(two + task.GetUpgradeCost(3));
    const size_t pulsesBefore = LightPulses();
    // 0.3 s to the first held upgrade, 0.1 s to the second, let go before the third.
    Hold(ButtonOf(entry), 30);
    // Gives the release its frames, so an extra purchase made on letting go would show up in the
    // checks below.
    app->Step(2);
    EXPECT_EQ(stats.GetWorkTaskLevel(task.uuid), 3);
    // The third upgrade's price is still there. Had the release counted as a tap too, the level
    // would be 4 and the purse empty.
    EXPECT_EQ(stats.Money(), task.GetUpgradeCost(3));
    // Down, two held upgrades, up.
    EXPECT_EQ(LightPulses() - pulsesBefore, 4u);
    EXPECT_EQ(entry.View().taskLevelText->GetText(), "LVL3");
}

TEST_F(TaskListScenario, HoldingWithMoneyForTwoUpgradesUpgradesTwiceWithTwoPulsesThenStops) {
    LaunchIdlePlayer();
    TaskElementUI& entry = *Entries()[0];
    const WorkTask& task = *entry.task;
    PlayerStats& stats = PlayerStats::Instance();
    // Exactly two upgrades' worth, so it is the money and not the length of the hold that ends the
    // buying.
    SetMoney(task.GetUpgradeCost(1) + task.GetUpgradeCost(2));
    const size_t pulsesBefore = LightPulses();
    Hold(ButtonOf(entry), 90);  // a second and a half: many repeats, money for two
    app->Step(2);
    EXPECT_EQ(stats.GetWorkTaskLevel(task.uuid), 3);
    EXPECT_EQ(stats.Money(), 0);
    // Repeats that come after the money has run out send no notice, so the count stays at two.
    EXPECT_EQ(spent.size(), 2u);
    EXPECT_EQ(LightPulses() - pulsesBefore, 2u + 2u) << "press and release, and one per held upgrade";
    const ServiceRecorder& recorder = app->GetEngine().Services().Recorder();
    // The report is named after the task and the level reached, padded to three digits: going from
    // 1 to 2 gives _002, then _003. A count of one each rules out double reports.
    EXPECT_EQ(recorder.Count("gameAnalytics", "resource", task.name + "_002"), 1u);
    EXPECT_EQ(recorder.Count("gameAnalytics", "resource", task.name + "_003"), 1u);
    EXPECT_EQ(recorder.Last("gameAnalytics", "resource")->Field("itemType"), "TaskUpgrade");
}

TEST_F(TaskListScenario, MinigamesHideThePanelAndTheWorkTabComesBackAtTheGroupsHeight) {
    LaunchIdlePlayer();
    Testing::CurrentGroupFlags().questSystem = true;
    UITabHandler& handler = Handler();
    const std::string panel = std::string(Content::IDLE_CANVAS) + "/";
    Tap(panel + Content::BG_TAB_PARENT + "/" + Content::FURNITURE_TAB_NAME);
    EXPECT_TRUE(handler.FurnitureTabSelected());
    // The panel needs time to settle at its new height before the exact comparison.
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(handler.View().container->SizeDelta().y, UITabHandler::FURNITURE_HEIGHT);
    EXPECT_TRUE(Shown(std::string(Content::IDLE_CANVAS) + "/" + Content::FURNITURE_CONTAINER));

    Tap(FocusEntry());
    ASSERT_EQ(GameManager::Instance().CurrentGameState(), GameState::ActiveTask);
    // The panel is hidden by switching its canvas off; the handler itself stays, so the reference
    // taken at the start is used again after the minigame.
    EXPECT_FALSE(handler.canvas->Enabled());
    // Sets the result by hand and ends the minigame directly, as only the way back to the idle
    // screen matters here.
    GameManager::Instance().activeMiniGame->overrideSuccessAmount = 3;
    GameManager::Instance().activeMiniGame->OnMinigameComplete(false);
    RunSeconds(6.0f);
    Tap(Overlay(Velmora::WIN_LOSE_CONTINUE));
    RunSeconds(6.0f);
    ASSERT_EQ(GameManager::Instance().CurrentGameState(), GameState::IdleTask);

    EXPECT_TRUE(handler.canvas->Enabled());
    // The furniture tab was selected when the minigame began, so this shows that the return
    // selects the work tab anew and does not restore the last choice.
    EXPECT_FALSE(handler.FurnitureTabSelected());
    // A selected tab is moved under another parent, so a path through BG_TAB_PARENT finds a tab
    // only while it is not selected.
    EXPECT_EQ(&handler.View().workTaskTab->transform().Parent()->gameObject(),
              &Find(panel + Content::SELECTED_TAB_PARENT));
    // The selected tab takes no taps while the other one does, so the two flags have to change
    // together.
    EXPECT_FALSE(handler.View().workTaskTab->isInteractive);
    EXPECT_TRUE(handler.View().furnitureTab->isInteractive);
    EXPECT_FLOAT_EQ(handler.View().container->SizeDelta().y, UITabHandler::WORK_HEIGHT_WITH_PRODUCTIVITY);
}

TEST_F(TaskListScenario, APromotionRebuildsTheListWithTheNewJobsTasksInShortMoney) {
    LaunchIdlePlayer();
    PlayerStats& stats = PlayerStats::Instance();
    const int32_t top = PlayerStats::MAX_LEVEL;
    while (stats.CurrentLevel() < top) stats.LevelUp();
    // The level-up screen covers everything until the player continues.
    RunSeconds(1.5f);
    Tap(std::string(Content::OVERLAY_CANVAS) + "/" + Content::LEVELUP_CONTINUE);
    RunSeconds(1.5f);
    const std::vector<WorkTask>& tasks = GameData().economy.CurrentJobTasks(top);
    const std::vector<TaskElementUI*> entries = Entries();
    ASSERT_EQ(entries.size(), tasks.size());
    for (size_t i = 0; i < tasks.size(); ++i) {
        // Compares addresses, not contents: each entry must point at the catalogue's own task.
        // That is why tasks is held by reference; a copy would have other addresses.
        EXPECT_EQ(entries[i]->task, &tasks[i]);
        EXPECT_EQ(entries[i]->View().taskNameText->GetText(), tasks[i].name);
    }
    EXPECT_TRUE(entries[0]->isUnlocked) << "the new job's free task";

    // An upgrade keeps the short form the entry was built with.
    const WorkTask& task = tasks[0];
    SetMoney(task.GetUpgradeCost(1));
    TapObject(ButtonOf(*entries[0]));
    ASSERT_EQ(stats.GetWorkTaskLevel(task.uuid), 2);
    // Guards the text check below: the amount has to reach the thousands for a short form to be
    // worth testing.
    ASSERT_GE(task.GetMoneyPerTick(2), 1000);
    EXPECT_EQ(entries[0]->View().moneyText->GetText(),
              "$" + BigNumberHelper::ShortHand(static_cast<double>(task.GetMoneyPerTick(2))));
}

}  // namespace
