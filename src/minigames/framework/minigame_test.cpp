// The minigame contract: grade to money, grade to need changes, the preview list, and the idle-mode
// launcher's life cycle from spawn to destruction.
#include "minigames/framework/minigame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "progression/ab_manager.h"
#include "progression/current_economy_flags.h"
#include "data/economy_data.h"
#include "core/game_manager.h"
#include "progression/player_stats.h"
#include "minigames/framework/minigame_timer.h"
#include "minigames/framework/win_lose_ui.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

// A minigame whose grade the test sets by hand. It counts how often it is asked for its grade and
// cleaned up, and Finish stands for the end of play by raising the completion event without
// overriding the result screen.
class GradedMinigame : public Minigame {
public:
    int32_t stars = 0;
    int successCalls = 0;
    int cleanups = 0;
    int32_t SuccessAmount() override {
        ++successCalls;
        return stars;
    }
    void Cleanup() override { ++cleanups; }
    void Finish() { OnMinigameComplete(false); }
};

// Uses at(), so a data file with too few needs throws instead of reading past the end. The
// reference points into the shared game data, which matters because definitions refer to needs by
// address.
const NeedResourceData& Need(size_t i) {
    return GameData().needs.needs.at(i);
}

// The first need gains focusRate and the second loses 0.2, so the two effects can be checked
// apart. Only the default record is enabled; improvements1 is left for the tests that want it.
MinigameDefinition Definition(std::string name, float focusRate) {
    MinigameDefinition d;
    d.minigameName = std::move(name);
    d.uuid = d.minigameName + "-uuid";
    d.earnMoney = 10;
    d.defaultData.dataEnabled = true;
    d.defaultData.positiveResourceEffects = {{&Need(0), focusRate}};
    d.defaultData.negativeResourceEffects = {{&Need(1), -0.2f}};
    d.cameraPosition = {0, 1, -2};
    return d;
}

// The function handed to the template puts the minigame component on the new copy's root and gives
// it the definition. Spawn relies on this when it looks the component up.
std::shared_ptr<const MinigameTemplate> Template(const MinigameDefinition& d) {
    return std::make_shared<MinigameTemplate>(d.minigameName, d,
                                              [](GameObject& root, const MinigameDefinition& data) {
                                                  root.AddComponent<GradedMinigame>().SetDefinition(data);
                                              });
}

// Builds a headless game for each test: the app, the persistent instances and the game manager,
// with the three AB flags off. A test that needs other flags sets them itself.
class MinigameTest : public ::testing::Test {
protected:
    MinigameTest() {
        Log::SetEcho(false);
        Log::Clear();
        app = std::make_unique<HeadlessApp>();
        Velmora::Testing::CreatePersistentInstances();
        // The flags are set before the game manager is built, so nothing in its construction sees
        // values left by an earlier test.
        SetFlags(false, false, false);
        manager = &Content::BuildGameManager();
        // One frame runs before the needs manager is fetched, so the tests begin with a scene that
        // has already been stepped.
        app->Step();
        needs = manager->Needs();
    }
    ~MinigameTest() override {
        // The flags go back to off before the app is torn down, so a test that switched them on
        // leaves nothing for the next one.
        SetFlags(false, false, false);
        app.reset();
    }
    // Writes straight into the current group's variables, so a change takes effect at the next
    // read. slowerNeedUnlocks is held off throughout, as no test here varies it.
    static void SetFlags(bool chores, bool improvements1, bool singleNeed) {
        ABVariables& vars = ABManager::Instance().allGroups[ABManager::CurrentABGroup()];
        vars.choresMode = chores;
        vars.choresImprovements1 = improvements1;
        vars.singleNeedSetup = singleNeed;
        vars.slowerNeedUnlocks = false;
    }
    // The template is a temporary that this function lets go on return; the reference is to the
    // component on the spawned copy, which belongs to the scene.
    GradedMinigame& Spawn(const MinigameDefinition& d) {
        return *Template(d)->Spawn().GetComponent<GradedMinigame>();
    }

    std::unique_ptr<HeadlessApp> app;
    GameManager* manager = nullptr;
    NeedsManager* needs = nullptr;
};

TEST_F(MinigameTest, GradeToMoneyAndTheOverride) {
    GradedMinigame& game = Spawn(Definition("Coffee", 1.0f));
    struct Case {
        int32_t stars;
        int32_t money;
    };
    // 0.75 x 10 = 7.5 truncates to 7; any grade outside the table pays in full.
    for (const Case c : {Case{0, 2}, Case{1, 5}, Case{2, 7}, Case{3, 10}, Case{7, 10}}) {
        // One copy serves all the cases, since the grade is asked for afresh on each
        // GetMoneyEarned call. With 10 to earn, 0 stars pay 0.25 x 10 = 2.5, cut to 2.
        game.stars = c.stars;
        EXPECT_EQ(game.GetMoneyEarned(), c.money) << c.stars;
    }
    // Zero stars would pay 2, so a result of 10 can only come from the override. The call count is
    // reset because the loop above has already raised it.
    game.stars = 0;
    game.overrideSuccessAmount = 3;
    game.successCalls = 0;
    EXPECT_EQ(game.GetMoneyEarned(), 10);
    EXPECT_EQ(game.successCalls, 0);  // the override is final; the minigame is not asked
}

TEST_F(MinigameTest, IdleRewardsByGradeAndTheNegativeEffects) {
    PlayerStats::Instance().LevelUp();  // the second level opens the second need
    // Both needs must be present, because the loop dereferences the result of GetNeed for each of
    // them.
    ASSERT_GE(needs->GetNeedResources().size(), 2u);
    GradedMinigame& game = Spawn(Definition("Coffee", 0.4f));
    struct Case {
        int32_t stars;
        float restored;  // share of the 0.4 that comes back
    };
    // A failed attempt restores in full on purpose; only one and two stars are cut.
    for (const Case c : {Case{0, 1.0f}, Case{1, 0.5f}, Case{2, 0.75f}, Case{3, 1.0f}}) {
        // Rewards add to the current value, so every case starts again from 0.5. That leaves room
        // both ways: with a maximum of 1, full restoration gives 0.9 and the loss gives 0.3, so no
        // limit hides a wrong amount.
        for (NeedResource& need : needs->GetNeedResources()) need.SetValue(0.5f);
        game.stars = c.stars;
        game.HandleMinigameRewards();
        const NeedResource& focus = *needs->GetNeed(Need(0));
        const NeedResource& health = *needs->GetNeed(Need(1));
        // With a maximum of 1, one star gives 0.5 + 0.5 x 0.4 = 0.7 and two stars give 0.5 + 0.75
        // x 0.4 = 0.8.
        EXPECT_FLOAT_EQ(focus.GetCurrentValue(), 0.5f + c.restored * 0.4f * focus.GetMaxValue()) << c.stars;
        // The loss carries no grade factor: 0.2 of the maximum goes whether the play earned no
        // stars or three.
        EXPECT_FLOAT_EQ(health.GetCurrentValue(), 0.5f - 0.2f * health.GetMaxValue()) << c.stars;
    }
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "negative change value: -0.2"));
    const std::vector<NeedResourceModifier> preview = game.CombinedResourceModifiers();
    // The preview lists the positive effect before the negative one.
    ASSERT_EQ(preview.size(), 2u);
    EXPECT_EQ(preview[0].need, &Need(0));
    EXPECT_EQ(preview[1].need, &Need(1));
}

TEST_F(MinigameTest, EffectRecordByGroupAndFullRestoreCheck) {
    MinigameDefinition d = Definition("Coffee", 1.0f);
    // The second record names a different need from the default one, so each answer tells which
    // record was used.
    d.improvements1.positiveResourceEffects = {{&Need(1), 1.0f}};
    SetFlags(false, true, false);
    EXPECT_TRUE(d.DoesImproveNeed(Need(0), ABManager::Instance().CurrentABVars()));  // improvements1 not in use: the default record holds
    d.improvements1.dataEnabled = true;
    // The enabled record replaces the default one instead of adding to it, so the first need no
    // longer counts.
    EXPECT_FALSE(d.DoesImproveNeed(Need(0), ABManager::Instance().CurrentABVars()));
    EXPECT_TRUE(d.DoesImproveNeed(Need(1), ABManager::Instance().CurrentABVars()));
    SetFlags(false, false, false);
    // Just under 1 is not a full restore; the comparison has no tolerance.
    EXPECT_FALSE(Definition("Tea", 0.99f).DoesImproveNeed(Need(0), ABManager::Instance().CurrentABVars()));
}

TEST_F(MinigameTest, ChoresModeWorkMinigameDrainsEveryUnlockedNeed) {
    SetFlags(true, false, false);
    MinigameDefinition d = Definition("Calls", 1.0f);
    // The work flag is what sets this play apart from the chore further down, which has the same
    // kind of effects but changes nothing.
    d.workTask = true;
    GradedMinigame& game = Spawn(d);
    for (NeedResource& need : needs->GetNeedResources()) need.SetValue(0.8f);
    game.HandleMinigameRewards();
    // The drain is a signed amount, added to the 0.8 start below. It comes from the economy data,
    // and the definition's own effects play no part in the expected value.
    const float drain = GameData().economy.NeedReducedFromWorkTasks(CurrentEconomyFlags());
    const auto& unlocked = manager->GetUnlockedNeeds();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(unlocked.empty());
    for (const NeedResourceData* need : unlocked) {
        EXPECT_FLOAT_EQ(needs->GetNeed(*need)->GetCurrentValue(), 0.8f + drain) << need->name;
    }
    const std::vector<NeedResourceModifier> preview = game.CombinedResourceModifiers();
    ASSERT_EQ(preview.size(), unlocked.size());
    // In the preview each unlocked need carries -1, not the drain that was really applied.
    for (const NeedResourceModifier& m : preview) EXPECT_EQ(m.changeRate, -1.0f);
    // A chore the day system does not list changes nothing.
    GradedMinigame& chore = Spawn(Definition("Coffee", 1.0f));
    // A fresh start value, away from the 0.8 used above, shows that neither the positive nor the
    // negative effect of the chore is applied.
    for (NeedResource& need : needs->GetNeedResources()) need.SetValue(0.3f);
    chore.HandleMinigameRewards();
    for (const NeedResource& need : needs->GetNeedResources()) EXPECT_FLOAT_EQ(need.GetCurrentValue(), 0.3f);
}

TEST_F(MinigameTest, IdleLauncherFromSpawnToDestruction) {
    // Only Coffee and Nap restore the first need at a rate of 1; Tea's 0.5 falls short, which
    // gives the indices 0 and 2 below.
    manager->minigames = {Template(Definition("Coffee", 1.0f)), Template(Definition("Tea", 0.5f)),
                          Template(Definition("Nap", 1.0f))};
    EXPECT_EQ(manager->GetMinigamesIndicesWhichIncreaseStat(Need(0)), (std::vector<int>{0, 2}));

    std::vector<std::string> order;
    Subscription init = GameManager::OnMinigameInit.Subscribe(
        [&](const Ref<Minigame>& m, bool) { order.push_back("init " + m->minigameName); });
    Subscription begin = Minigame::OnMinigameBegin.Subscribe([&](bool) { order.push_back("begin"); });
    Subscription complete = GameManager::OnMinigameComplete.Subscribe(
        [&](const Ref<Minigame>& m, bool) { order.push_back("complete " + m->minigameName); });

    // Index 2 is Nap, so the names in the recorded order also prove that the right template was
    // spawned.
    manager->GoToMinigame(2);
    ASSERT_NE(manager->activeMiniGame, nullptr);
    EXPECT_EQ(manager->CurrentGameState(), GameState::ActiveTask);
    // The base raises init itself, then the launcher once more, then the play begins.
    EXPECT_EQ(order, (std::vector<std::string>{"init Nap", "init Nap", "begin"}));
    ASSERT_NE(manager->activeMiniGame->cameraTransform, nullptr);

    // A launch during a play is refused with an error, and the running copy stays active: the
    // completion below still names Nap.
    manager->GoToMinigame(0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Already in an active minigame!!"));
    // Held as a Ref so that the test can later see the copy's destruction; a plain reference could
    // not show it.
    Ref<GradedMinigame> copy(static_cast<GradedMinigame*>(manager->activeMiniGame.Get()));
    copy->Finish();
    copy->Finish();  // a second report is nobody's business any more
    EXPECT_EQ(order.back(), "complete Nap");
    EXPECT_EQ(std::count(order.begin(), order.end(), "complete Nap"), 1);
    // Completion alone does not end the task. The launcher stays in ActiveTask until the result
    // screen is dismissed.
    EXPECT_EQ(manager->CurrentGameState(), GameState::ActiveTask);

    // Dismissal does the rest within this one call: back to idle, Cleanup run once and the active
    // minigame cleared. The copy itself lives until the frame ends, so its cleanup count can still
    // be read.
    WinLoseUI::OnWinScreenDismissed(copy.Get());
    EXPECT_EQ(manager->CurrentGameState(), GameState::IdleTask);
    EXPECT_EQ(copy->cleanups, 1);
    EXPECT_EQ(manager->activeMiniGame, nullptr);
    app->Step();
    EXPECT_FALSE(copy);                        // destroyed at the end of the frame
    WinLoseUI::OnWinScreenDismissed(nullptr);  // not listening any more
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "already in idle state"));

    // Only three templates exist, so index 9 is logged as an error and the state stays idle.
    manager->GoToMinigame(9);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "No minigame at index 9"));
    EXPECT_EQ(manager->CurrentGameState(), GameState::IdleTask);
}

TEST_F(MinigameTest, AnOverriddenResultScreenStillReturnsTheLauncherToIdle) {
    manager->minigames = {Template(Definition("Alarm", 1.0f))};
    // The result screen's part: with its screen overridden it reports the dismissal at once, inside
    // the completion notice.
    Subscription resultScreen = GameManager::OnMinigameComplete.Subscribe([](const Ref<Minigame>& m, bool overrideUI) {
        // Reports the dismissal only when the screen is overridden, so the launcher hears it while
        // its completion notice is still being delivered.
        if (overrideUI) WinLoseUI::OnWinScreenDismissed(m);
    });
    manager->GoToMinigame(0);
    Ref<GradedMinigame> copy(static_cast<GradedMinigame*>(manager->activeMiniGame.Get()));
    ASSERT_TRUE(copy);
    copy->OnMinigameComplete(true);
    // Already idle without a step: the nested dismissal was handled before the completion call
    // returned.
    EXPECT_EQ(manager->CurrentGameState(), GameState::IdleTask);
    EXPECT_EQ(copy->cleanups, 1);
    app->Step();
    EXPECT_FALSE(copy);
    // A second launch shows that no active minigame was left behind; a leftover would log the
    // error checked below.
    manager->GoToMinigame(0);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "Already in an active minigame!!"));
}

TEST_F(MinigameTest, TimerGaugeRestsAtFullAndThrobsAsTimeRunsOut) {
    GameObject& root = GameObject::CreateWith<RectTransform>("Timer");
    MinigameTimer& timer = root.AddComponent<MinigameTimer>();
    GameObject& container = GameObject::CreateWith<RectTransform>("Gauge", &root.transform());
    Image& fill = GameObject::CreateWith<RectTransform>("Fill", &container.transform()).AddComponent<Image>();
    // A view without its fill is refused and the missing part named; the same timer can then be
    // bound with a complete view.
    EXPECT_FALSE(timer.Bind(MinigameTimerView{.container = container}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "MinigameTimer view: the part \"fill\" is missing"));
    ASSERT_TRUE(timer.Bind(MinigameTimerView{.container = container, .fill = fill}));
    EXPECT_EQ(MinigameTimer::Find(), &timer);
    timer.ShowTimer();
    app->Step();
    // A full gauge gives sin(0) = 0, so t is 0.5 and the scale is 0.9 + 0.2 x 0.5 = 1.
    EXPECT_FLOAT_EQ(container.transform().LocalScale().x, 1.0f);
    timer.UpdateTimerPercent(0.5f);
    app->Step();
    // At half time the update computes 12 x 0.5 = 6, and 6 squared is the 36 used here. Its sine
    // is about -0.99, so the scale lies close to the lower limit of 0.9.
    const float t = (std::sin(36.0f) + 1.0f) * 0.5f;
    EXPECT_FLOAT_EQ(container.transform().LocalScale().x, 0.9f + 0.2f * t);
    timer.HideTimer();
    EXPECT_FALSE(container.ActiveSelf());
}

}  // namespace
