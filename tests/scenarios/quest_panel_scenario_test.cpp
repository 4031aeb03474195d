// A new player of the live idle group plays through the first level's quests as a player would: a
// coffee from the needs row, a task unlocked and upgraded in the work tab, the bar filling a segment
// per quest, the promotion taken from the bar's button, and the second level's set, where a piece
// bought in the furniture tab counts. Restarts halfway, at a finished set and after the promotion
// each carry on where the player was. The quests are found by their kind: the set is tuning.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/idle_screen.h"
#include "content/level_up_screen_view.h"
#include "content/needs_panel_view.h"
#include "content/promotion_popup_view.h"
#include "content/quest_panel_view.h"
#include "content/revenue_bar_view.h"
#include "content/task_list_view.h"
#include "core/game_manager.h"
#include "minigames/framework/win_lose_view.h"
#include "minigames/home/coffee/coffee_minigame.h"
#include "minigames/home/coffee/coffee_template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/player_stats.h"
#include "quests/quest.h"
#include "quests/quest_system.h"
#include "support/furniture_shop_fixture.h"
#include "support/idle_play_fixture.h"
#include "ui/promotion_available_canvas.h"
#include "ui/quest_entry_ui.h"
#include "ui/quest_level_container.h"
#include "ui/quest_ui_container.h"
#include "ui/revenue_level_bar_ui.h"
#include "ui/task_element_ui.h"

using namespace Platform;
using namespace Velmora;

namespace {

class QuestPanelScenario : public Testing::IdlePlay<Testing::FurnitureShopFixture> {
protected:
    QuestPanelScenario() { group = ABTESTGROUP::TESTE_CONTROL; }

    void Started() override {
        FurnitureShopFixture::Started();
        promotions = 0;
        popupOffers = 0;
        levelUps = PlayerStats::OnLevelUp.Subscribe([this](int32_t, int32_t) { ++promotions; });
        offers = RevenueLevelBarUI::OnPromotionAvailable.Subscribe([this] { ++popupOffers; });
    }

    static QuestLevelContainer& Bar() { return *Find(Idle(Content::QUEST_BAR)).GetComponent<QuestLevelContainer>(); }
    static QuestSystem& Quests() { return QuestSystem::Instance(); }
    static std::vector<QuestEntryUI*> QuestEntries() {
        std::vector<QuestEntryUI*> out;
        Transform& list = Find(Idle(Content::QUEST_LIST)).transform();
        for (int i = 0; i < list.ChildCount(); ++i) {
            GameObject& child = list.GetChild(i)->gameObject();
            if (child.IsDestroyPending()) continue;
            if (auto* entry = child.GetComponent<QuestEntryUI>()) out.push_back(entry);
        }
        return out;
    }
    // The entry of the set's first quest of a kind, or a failure.
    template <class Kind>
    static QuestEntryUI& EntryOfKind() {
        for (QuestEntryUI* e : QuestEntries()) {
            if (dynamic_cast<Kind*>(e->quest->quest) != nullptr) return *e;
        }
        ADD_FAILURE() << "the set has no quest of this kind";
        return *QuestEntries().front();
    }
    template <class Kind>
    static bool HasKind() {
        for (QuestEntryUI* e : QuestEntries()) {
            if (dynamic_cast<Kind*>(e->quest->quest) != nullptr) return true;
        }
        return false;
    }
    static std::string Reads(const QuestEntryUI& e) { return e.View().progressText->GetText(); }
    static int DoneCount() {
        int done = 0;
        for (QuestEntryUI* e : QuestEntries()) done += e->ShowsDone() ? 1 : 0;
        return done;
    }
    // The bar's fill against the share of entries reading DONE, once the solid fill has caught up.
    void ExpectBarAt(int done) {
        RunSeconds(1.0f);
        const float share = static_cast<float>(done) / static_cast<float>(QuestEntries().size());
        EXPECT_FLOAT_EQ(Bar().View().fill->FillAmount(), share);
        EXPECT_NEAR(Bar().View().fillFollow->FillAmount(), share, 1e-3f);
        EXPECT_EQ(DoneCount(), done);
    }

    // A coffee through the needs row; the quest list is out of sight while it is played.
    void PlayCoffee() {
        PlayCoffeeAndContinue([this] {
            EXPECT_EQ(Find(Idle(Content::QUEST_PANEL)).GetComponent<QuestUIContainer>()->View().group->alpha, 0.0f);
        });
    }

    std::vector<TaskElementUI*> TaskEntries() {
        std::vector<TaskElementUI*> entries;
        Tabs().GetEntries(entries);
        return entries;
    }
    void TapTaskButton(TaskElementUI& entry) {
        app->Script().Tap(OnScreen(*entry.gameObject().Find(Content::TASK_ENTRY_BUTTON)));
        app->RunScript();
        RunSeconds(0.3f);
    }
    void TapPromote() {
        Tap(Idle(Content::QUEST_BAR_PROMOTE));
        RunSeconds(1.5f);
        Tap(Overlay(Content::LEVELUP_CONTINUE));
        RunSeconds(1.5f);
    }

    int promotions = 0;
    int popupOffers = 0;
    Subscription levelUps;
    Subscription offers;
};

TEST_F(QuestPanelScenario, TheFirstLevelsQuestsArePlayedThroughToThePromotionAndTheNextSet) {
    LaunchPlayer();
    ASSERT_TRUE(Vars().questSystem);
    EXPECT_TRUE(Shown(Idle(Content::QUEST_BAR)));
    EXPECT_FALSE(Shown(Idle(Content::REVENUE_BAR)));
    EXPECT_TRUE(Shown(Idle(Content::QUEST_PANEL)));
    const std::vector<QuestEntryUI*> entries = QuestEntries();
    ASSERT_EQ(static_cast<int>(entries.size()), Quests().NumCurrentQuests());
    EXPECT_EQ(Bar().DividerCount(), Quests().NumCurrentQuests() - 1);
    for (QuestEntryUI* e : entries) EXPECT_EQ(Reads(*e), "0/" + std::to_string(e->quest->quest->triggerValue));
    ASSERT_TRUE(HasKind<PlayMinigameQuest>());
    ASSERT_TRUE(HasKind<UpgradeTaskQuest>());

    // A coffee: a minigame played, and the focus it restores.
    PlayCoffee();
    EXPECT_TRUE(EntryOfKind<PlayMinigameQuest>().ShowsDone());
    if (HasKind<ReplenishNeedQuest>()) {
        QuestEntryUI& need = EntryOfKind<ReplenishNeedQuest>();
        EXPECT_GE(need.quest->triggerCount, 1) << need.quest->quest->questName;
    }
    ExpectBarAt(DoneCount());
    EXPECT_GE(DoneCount(), 1);
    EXPECT_FALSE(Bar().PromotionOffered());

    // The work tab: the next task unlocked, then upgrades of the first one, each counted as it lands.
    SetMoney(1'000'000);
    RunSeconds(0.5f);
    std::vector<TaskElementUI*> tasks = TaskEntries();
    ASSERT_GE(tasks.size(), 2u);
    int guard = 0;
    for (QuestEntryUI* e : QuestEntries()) {
        auto* quest = dynamic_cast<UpgradeTaskQuest*>(e->quest->quest);
        if (quest == nullptr) continue;
        while (!e->ShowsDone() && guard++ < 40) {
            const int before = e->quest->triggerCount;
            const int doneBefore = DoneCount();
            if (quest->unlockTasks) {
                TaskElementUI* locked = nullptr;
                for (TaskElementUI* t : TaskEntries()) {
                    if (!t->isUnlocked) { locked = t; break; }
                }
                ASSERT_NE(locked, nullptr) << "a task to unlock";
                TapTaskButton(*locked);
            } else {
                TapTaskButton(*TaskEntries().front());
            }
            ASSERT_EQ(e->quest->triggerCount, before + 1) << quest->questName;
            if (e->ShowsDone()) {
                ExpectBarAt(doneBefore + 1);
            } else {
                EXPECT_EQ(Reads(*e), std::to_string(before + 1) + "/" + std::to_string(quest->triggerValue));
            }
        }
    }
    // Whatever is left of the set's needs quests: more coffee.
    while (DoneCount() < static_cast<int>(QuestEntries().size()) && guard++ < 40) {
        PlayCoffee();
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(DoneCount(), static_cast<int>(QuestEntries().size()));
    ExpectBarAt(DoneCount());
    EXPECT_TRUE(Bar().PromotionOffered());
    EXPECT_TRUE(Bar().PromotionTextShown());
    EXPECT_FALSE(Bar().NextJobTitleShown());
    // In quest groups the revenue bar's pop-up never offers a promotion of its own.
    EXPECT_EQ(popupOffers, 0);
    EXPECT_FALSE(Shown(Overlay(Content::PROMOTION_POPUP_CONTAINER)));
    EXPECT_EQ(promotions, 0);

    TapPromote();
    EXPECT_EQ(promotions, 1);
    EXPECT_EQ(PlayerStats::Instance().CurrentLevel(), 2);
    EXPECT_FALSE(Bar().PromotionOffered());
    const std::vector<QuestEntryUI*> second = QuestEntries();
    ASSERT_EQ(static_cast<int>(second.size()), Quests().NumCurrentQuests());
    EXPECT_EQ(Bar().DividerCount(), static_cast<int>(second.size()) - 1);
    for (QuestEntryUI* e : second) EXPECT_FALSE(e->ShowsDone()) << e->quest->quest->questName;
    ExpectBarAt(0);

    // The second level's furniture quest, from the shop.
    ASSERT_TRUE(HasKind<BuyFurnitureQuest>());
    QuestEntryUI& furniture = EntryOfKind<BuyFurnitureQuest>();
    const int before = furniture.quest->triggerCount;
    OpenShop();
    EXPECT_FALSE(Shown(Idle(std::string(Content::QUEST_PANEL) + "/Card"))) << "the card steps aside in the shop";
    const Furniture& piece = First([](const Furniture& f) {
        return Way(f) == FurnitureUnlockWay::Money && f.UnlockLevel(Vars()) <= 2 && f.ReplaceFurniture(Vars()) == nullptr;
    }, "piece for money at level 2");
    if (Menu().currentZone != piece.furnitureZone) TapZone(piece.furnitureZone);
    ASSERT_EQ(Menu().currentZone, piece.furnitureZone);
    TapBuy(piece);
    RunSeconds(1.0f);
    ASSERT_TRUE(PlayerStats::Instance().IsFurnitureEquipped(piece));
    EXPECT_EQ(furniture.quest->triggerCount, before + 1);
    Tap(WorkTab());
    RunSeconds(1.0f);
    EXPECT_TRUE(Shown(Idle(std::string(Content::QUEST_PANEL) + "/Card")));
    if (furniture.ShowsDone()) ExpectBarAt(DoneCount());
    EXPECT_EQ(promotions, 1);
}

TEST_F(QuestPanelScenario, RestartsHalfwayAtAFinishedSetAndAfterThePromotionCarryOn) {
    LaunchPlayer();
    PlayCoffee();
    if (HasFatalFailure()) return;
    const int doneHalfway = DoneCount();
    ASSERT_GE(doneHalfway, 1);
    ASSERT_LT(doneHalfway, static_cast<int>(QuestEntries().size()));
    std::vector<std::string> readings;
    for (QuestEntryUI* e : QuestEntries()) readings.push_back(Reads(*e));
    app->GetEngine().Store().Save();

    // Halfway: the same entries with the same counts, the bar where it was, no offer.
    Relaunch();
    RunSeconds(0.5f);
    std::vector<std::string> again;
    for (QuestEntryUI* e : QuestEntries()) again.push_back(Reads(*e));
    EXPECT_EQ(again, readings);
    ExpectBarAt(doneHalfway);
    EXPECT_EQ(Bar().DividerCount(), static_cast<int>(QuestEntries().size()) - 1);
    EXPECT_FALSE(Bar().PromotionOffered());
    // The restarted set still counts real play.
    PlayCoffee();
    if (HasFatalFailure()) return;
    EXPECT_GE(EntryOfKind<PlayMinigameQuest>().quest->triggerCount, 1);

    // The rest of the set, then a restart with it finished: the offer is back, for one promotion.
    for (QuestEntryUI* e : QuestEntries()) {
        while (!e->quest->IsComplete()) e->quest->TriggerProgress();
    }
    ASSERT_TRUE(Bar().PromotionOffered());
    app->GetEngine().Store().Save();
    Relaunch();
    RunSeconds(0.5f);
    EXPECT_EQ(DoneCount(), static_cast<int>(QuestEntries().size()));
    ExpectBarAt(DoneCount());
    EXPECT_TRUE(Bar().PromotionOffered()) << "a finished set offers the promotion again after a restart";
    EXPECT_TRUE(Bar().PromotionTextShown());
    TapPromote();
    EXPECT_EQ(promotions, 1);
    EXPECT_EQ(PlayerStats::Instance().CurrentLevel(), 2);
    EXPECT_FALSE(Bar().PromotionOffered()) << "the new level's set is not done";
    ExpectBarAt(0);
    std::vector<std::string> secondSet;
    for (QuestEntryUI* e : QuestEntries()) secondSet.push_back(e->quest->quest->uuid);

    // After the promotion: the second level's set, as drawn, and no promotion to take.
    app->GetEngine().Store().Save();
    Relaunch();
    RunSeconds(0.5f);
    EXPECT_EQ(PlayerStats::Instance().CurrentLevel(), 2);
    std::vector<std::string> reloaded;
    for (QuestEntryUI* e : QuestEntries()) reloaded.push_back(e->quest->quest->uuid);
    EXPECT_EQ(reloaded, secondSet);
    ExpectBarAt(0);
    EXPECT_FALSE(Bar().PromotionOffered());
    EXPECT_EQ(promotions, 0) << "this run promoted nobody";
}

}  // namespace
