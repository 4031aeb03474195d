// The idle game's whole loop for a player of a group without quests, through taps on the screen: unlock
// the second task, upgrade by tap and by hold, reach the revenue target, meet the promotion pop-up
// once, put it off, take it from the bar's button after a restart, celebrate, and find the new job's
// list. A restart keeps every step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/idle_screen.h"
#include "content/level_up_screen_view.h"
#include "content/promotion_popup_view.h"
#include "content/revenue_bar_view.h"
#include "content/task_list_view.h"
#include "data/economy_data.h"
#include "platform/scene/game_object.h"
#include "progression/player_stats.h"
#include "support/promotion_fixture.h"
#include "ui/promotion_available_canvas.h"
#include "ui/task_element_ui.h"
#include "ui/ui_tab_handler.h"

using namespace Platform;
using namespace Velmora;

namespace {

const std::string OVERLAY = std::string(Content::OVERLAY_CANVAS) + "/";
const std::string IDLE = std::string(Content::IDLE_CANVAS) + "/";

class IdleProgressionScenario : public Testing::PromotionFixture {
protected:
    std::vector<TaskElementUI*> Entries() {
        std::vector<TaskElementUI*> entries;
        Find(IDLE + Content::TASK_PANEL).GetComponent<UITabHandler>()->GetEntries(entries);
        return entries;
    }
    GameObject& ButtonOf(TaskElementUI& entry) { return *entry.gameObject().Find(Content::TASK_ENTRY_BUTTON); }
    void TapButtonOf(TaskElementUI& entry) {
        app->Script().Tap(OnScreen(ButtonOf(entry)));
        app->RunScript();
    }
    // Leaves the player with exactly this much money.
    static void SetMoney(int32_t amount) {
        PlayerStats& stats = PlayerStats::Instance();
        if (stats.Money() > 0) ASSERT_TRUE(stats.SpendMoney(stats.Money(), "Test", "test"));
        stats.AddMoneyNoAnalytics(amount, false);
    }
    bool PopupShowing() {
        return Find(OVERLAY + Content::PROMOTION_POPUP).GetComponent<PromotionAvailableCanvas>()->Showing();
    }
    const std::vector<WorkTask>& Job() { return GameData().economy.CurrentJobTasks(PlayerStats::Instance().CurrentLevel()); }
};

TEST_F(IdleProgressionScenario, FromTheFirstTasksToANewJobAcrossRestarts) {
    Start();
    PlayerStats& stats = PlayerStats::Instance();
    ASSERT_EQ(stats.CurrentLevel(), 1);
    const std::vector<WorkTask>& job = Job();
    ASSERT_GE(job.size(), 2u);
    std::vector<TaskElementUI*> entries = Entries();
    ASSERT_EQ(entries.size(), job.size());
    EXPECT_TRUE(stats.IsWorkTaskUnlocked(job[0].uuid)) << "the free first task";

    // The second task, for exactly its price.
    SetMoney(job[1].moneyToUnlock);
    TapButtonOf(*entries[1]);
    EXPECT_TRUE(stats.IsWorkTaskUnlocked(job[1].uuid));
    EXPECT_EQ(stats.Money(), 0);

    // One upgrade by a tap, then three by a hold with the money for exactly three.
    SetMoney(job[0].GetUpgradeCost(1));
    TapButtonOf(*entries[0]);
    ASSERT_EQ(stats.GetWorkTaskLevel(job[0].uuid), 2);
    SetMoney(job[0].GetUpgradeCost(2) + job[0].GetUpgradeCost(3) + job[0].GetUpgradeCost(4));
    Hold(ButtonOf(*entries[0]), 60);
    EXPECT_EQ(stats.GetWorkTaskLevel(job[0].uuid), 5) << "exactly the held upgrades";
    EXPECT_EQ(stats.Money(), 0);
    EXPECT_FALSE(PopupShowing()) << "short of the target";
    EXPECT_EQ(LastOffered(), -1);

    // The revenue reaches the target: the next upgrade's check offers the promotion, once.
    RaiseRevenueTo(1.1f);
    SetMoney(job[0].GetUpgradeCost(stats.GetWorkTaskLevel(job[0].uuid)));
    TapButtonOf(*entries[0]);
    RunSeconds(1.2f);
    ASSERT_TRUE(PopupShowing());
    EXPECT_EQ(LastOffered(), 1);
    EXPECT_TRUE(Bar().PromotionTextShown());

    // Later: the pop-up goes and the bar keeps the offer on its button.
    Tap(OVERLAY + Content::PROMOTION_POPUP_LATER);
    RunSeconds(1.5f);
    EXPECT_FALSE(PopupShowing());
    EXPECT_TRUE(Bar().UpgradeButtonShown());
    EXPECT_EQ(stats.CurrentLevel(), 1);

    // A restart keeps the tasks and the offer, and the pop-up is not offered again at this level.
    const int32_t firstTaskLevel = stats.GetWorkTaskLevel(job[0].uuid);
    app->Quit();
    Start();
    PlayerStats& again = PlayerStats::Instance();
    EXPECT_EQ(again.GetWorkTaskLevel(job[0].uuid), firstTaskLevel);
    EXPECT_TRUE(again.IsWorkTaskUnlocked(job[1].uuid));
    RunSeconds(1.2f);
    EXPECT_FALSE(PopupShowing()) << "offered once per level";
    ASSERT_TRUE(Bar().UpgradeButtonShown());

    // Taken from the bar's button: promoted, celebrated, and the list is the new job's.
    Tap(IDLE + Content::REVENUE_BAR_UPGRADE);
    EXPECT_EQ(again.CurrentLevel(), 2);
    RunSeconds(1.5f);
    ASSERT_TRUE(Shown(OVERLAY + Content::LEVELUP_CONTINUE));
    Tap(OVERLAY + Content::LEVELUP_CONTINUE);
    RunSeconds(1.5f);
    EXPECT_FALSE(Shown(OVERLAY + Content::LEVELUP_CONTINUE));
    const std::vector<WorkTask>& newJob = Job();
    entries = Entries();
    ASSERT_EQ(entries.size(), newJob.size());
    for (size_t i = 0; i < newJob.size(); ++i) EXPECT_EQ(entries[i]->task, &newJob[i]);
    EXPECT_TRUE(again.IsWorkTaskUnlocked(newJob[0].uuid)) << "the new job's free first task";
    EXPECT_FALSE(Bar().UpgradeButtonShown()) << "the new level's target is not met yet";

    // And a last restart keeps the promotion.
    app->Quit();
    Start();
    EXPECT_EQ(PlayerStats::Instance().CurrentLevel(), 2);
    EXPECT_EQ(Entries().size(), Job().size());
    EXPECT_TRUE(PlayerStats::Instance().IsWorkTaskUnlocked(Job()[0].uuid));
}

}  // namespace
