// A new idle-mode player's first minutes, end to end through the real scenes and a finger: tap the
// desk and be paid, tap the focus need, make the coffee by holding the machine's buttons, see the
// result with its stars, then continue, double by watching the placeholder ad, or meet a failed ad,
// and be back in the room with the money, needs, analytics and saved keys the rules give.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "services/ad_screens_view.h"
#include "content/idle_screen.h"
#include "content/needs_panel_view.h"
#include "minigames/framework/win_lose_view.h"
#include "progression/ab_manager.h"
#include "progression/current_economy_flags.h"
#include "data/economy_data.h"
#include "core/game_manager.h"
#include "progression/player_stats.h"
#include "data/save_load_manager.h"
#include "minigames/framework/camera_system.h"
#include "data/minigame_data.h"
#include "minigames/framework/win_lose_ui.h"
#include "minigames/home/coffee/coffee_minigame.h"
#include "minigames/home/coffee/coffee_template.h"
#include "needs/needs_manager.h"
#include "platform/services/service_recorder.h"
#include "platform/services/services.h"
#include "platform/text/culture.h"
#include "support/main_scene_fixture.h"

using namespace Platform;
using namespace Velmora;

namespace {

enum class Choice { Continue, DoubleByAd, AdFails };

const DateTime START = *DateTime::FromParts(2026, 1, 5, 9, 0, 0, 0, 0);  // even seconds: the idle group
const std::string FOCUS_ENTRY =
    std::string(Content::IDLE_CANVAS) + "/" + Content::NEEDS_PANEL + "/focus/" + Content::NEED_ENTRY_BODY;
const std::string OVERLAY = std::string(Content::OVERLAY_CANVAS) + "/";

class IdleMinigameScenario : public Testing::MainSceneFixture, public ::testing::WithParamInterface<Choice> {
protected:
    ServiceRecorder& Recorded() { return app->GetEngine().Services().Recorder(); }
    const ServiceCall* Design(const std::string& name) {
        return Recorded().Last("gameAnalytics", "design", name);
    }
    int Earned(const std::string& item) {
        int count = 0;
        for (const ServiceCall& call : Recorded().Calls()) {
            if (call.service == "gameAnalytics" && call.kind == "resource" && call.Field("itemType") == item)
                ++count;
        }
        return count;
    }
    const NeedResource& Focus() { return NeedsManager::Instance().GetNeedResources().front(); }
    CoffeeMinigame::CoffeeMinigame& Coffee() {
        auto* game = dynamic_cast<CoffeeMinigame::CoffeeMinigame*>(GameManager::Instance().activeMiniGame.Get());
        EXPECT_NE(game, nullptr);
        return *game;
    }
    GameObject& Prop(const char* path) { return *Coffee().gameObject().Find(path); }
    // The development setting that makes every ad load fail, in place before the first load (the
    // service front starts with the first scene).
    void Started() override {
        if (GetParam() == Choice::AdFails) app->GetEngine().Store().SetInt("DEBUG_ForceAdFailure", 1);
    }
};

TEST_P(IdleMinigameScenario, TapThePlayTheCoffeeAndBePaid) {
    const Choice choice = GetParam();
    Launch(START);
    ASSERT_FALSE(ABManager::Instance().CurrentABVars().choresMode) << ABManager::ABGroupString();
    app->Step(3);  // the needs row is built a frame after the screen starts
    ASSERT_TRUE(Shown(FOCUS_ENTRY));
    PlayerStats& stats = PlayerStats::Instance();
    EXPECT_EQ(stats.Money(), 0);

    // Three taps on the desk: two each at level 1 with no low need, and each tires the player a little.
    for (int i = 0; i < 3; ++i) Tap(Content::WORK_AREA);
    EXPECT_EQ(stats.Money(), 6);
    EXPECT_EQ(Earned("TapToEarn"), 3);
    EXPECT_LT(Focus().GetNormalizedValue(), 1.0f);

    const int32_t before = stats.Money();
    Tap(FOCUS_ENTRY);
    ASSERT_EQ(GameManager::Instance().CurrentGameState(), GameState::ActiveTask);
    EXPECT_EQ(Coffee().minigameName, "Coffee");
    EXPECT_EQ(app->GetEngine().Store().GetInt("PrevMinigame_focus", -1), 0);
    ASSERT_NE(Design("Coffee_Start"), nullptr);
    EXPECT_EQ(Recorded().Last("crash", "key", "LastMinigame")->Field("value"), "Coffee");
    EXPECT_FALSE(Shown(Content::TAP_HINT));
    RunSeconds(1.5f);  // the camera drops in to the coffee corner
    EXPECT_FALSE(GameManager::Instance().CamSystem()->Moving());

    // Pour each liquid for its wanted share of the cup; the last one until the cup is full.
    const float perFrame = Coffee().pourRate * app->FrameTime();
    const char* buttons[] = {CoffeeMinigame::COFFEE_BUTTON, CoffeeMinigame::CREAMER_BUTTON,
                             CoffeeMinigame::SWEETENER_BUTTON};
    for (int i = 0; i < 3; ++i) {
        const float share = Coffee().targetPattern[i]->ratio();
        const int frames = static_cast<int>(std::ceil(share / perFrame)) + (i == 2 ? 30 : 1);
        Hold(Prop(buttons[i]), frames);
    }
    Minigame* played = GameManager::Instance().activeMiniGame.Get();
    ASSERT_EQ(Coffee().awardedStars, 3);

    // The result screen: three stars and the money line.
    RunSeconds(6.0f);
    WinLoseUI& result = *Find(OVERLAY + Velmora::WIN_LOSE_UI).GetComponent<WinLoseUI>();
    EXPECT_TRUE(result.Showing());
    ASSERT_NE(Design("Coffee_Win"), nullptr);
    EXPECT_EQ(Design("Coffee_Win")->value, 3.0);
    const MinigameDefinition& coffee = *FindMinigameDefinition("Coffee");
    const int32_t moneyEarned =
        static_cast<int32_t>(static_cast<float>(coffee.earnMoney) *
                             GameData().economy.MinigameRevenueIncreasePerLevel(1, CurrentEconomyFlags()));
    EXPECT_EQ(result.moneyEarned, moneyEarned);
    EXPECT_TRUE(Shown(OVERLAY + Velmora::WIN_LOSE_CONTINUE));
    EXPECT_TRUE(Shown(OVERLAY + Velmora::WIN_LOSE_DOUBLE));
    // The need rewards are in while the room is paused: coffee fills focus.
    EXPECT_FLOAT_EQ(Focus().GetNormalizedValue(), 1.0f);
    EXPECT_EQ(stats.Money(), before);

    int32_t paid = moneyEarned;
    if (choice == Choice::Continue) {
        Tap(OVERLAY + Velmora::WIN_LOSE_CONTINUE);
    } else {
        Tap(OVERLAY + Velmora::WIN_LOSE_DOUBLE);
        ASSERT_NE(Design("Pressed2XRewards"), nullptr);
        EXPECT_EQ(Recorded().Last("crash", "key", "LastAd")->Field("value"), "Double Rewards");
        EXPECT_TRUE(Shown(OVERLAY + Velmora::AD_LOADING_SCREEN));
        if (choice == Choice::DoubleByAd) {
            RunSeconds(1.0f);  // loaded and on screen
            ASSERT_TRUE(Shown(OVERLAY + Velmora::PLACEHOLDER_AD_SCREEN));
            RunSeconds(4.0f);  // watched to the end
            Tap(OVERLAY + Velmora::PLACEHOLDER_AD_CLOSE_BUTTON);
            RunSeconds(0.1f);  // the ad's notices arrive at the start of the next frame
            EXPECT_FALSE(Shown(OVERLAY + Velmora::PLACEHOLDER_AD_SCREEN));
            EXPECT_NE(Recorded().Last("gameAnalytics", "ad", "RewardReceived"), nullptr);
            paid = 2 * moneyEarned;
        } else {
            RunSeconds(6.0f);  // no ad within five seconds
            EXPECT_FALSE(Shown(OVERLAY + Velmora::AD_LOADING_SCREEN));
            ASSERT_TRUE(Shown(OVERLAY + Velmora::AD_ERROR_SCREEN));
            EXPECT_NE(Design("ShowedErrorScreen"), nullptr);
            EXPECT_FALSE(Shown(OVERLAY + Velmora::WIN_LOSE_DOUBLE));
            Tap(OVERLAY + Velmora::AD_ERROR_CLOSE_BUTTON);
            EXPECT_FALSE(Shown(OVERLAY + Velmora::AD_ERROR_SCREEN));
            ASSERT_TRUE(Shown(OVERLAY + Velmora::WIN_LOSE_CONTINUE));
            Tap(OVERLAY + Velmora::WIN_LOSE_CONTINUE);
        }
    }
    EXPECT_FALSE(Shown(OVERLAY + Velmora::AD_LOADING_SCREEN));

    // Coins fly into the counter, the screen closes, the copy is gone and the camera is home again.
    bool dismissed = false;
    Subscription heard =
        WinLoseUI::OnWinScreenDismissed.Subscribe([&](const Ref<Minigame>& m) { dismissed = m.Get() == played; });
    RunSeconds(6.0f);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(GameManager::Instance().CurrentGameState(), GameState::IdleTask);
    EXPECT_EQ(GameManager::Instance().activeMiniGame, nullptr);
    EXPECT_FALSE(result.Showing());
    EXPECT_TRUE(Shown(Content::TAP_HINT));
    const Vector3 home = GameManager::Instance().idleCameraTransform->Position();
    EXPECT_LT((Camera::Main()->transform().Position() - home).Magnitude(), 1e-3f);

    // Paid in full, reported once with the whole amount; the earning timers stood still meanwhile.
    EXPECT_EQ(stats.Money(), before + paid);
    EXPECT_EQ(Earned("MinigameWin"), 1);
    const ServiceCall* win = Recorded().Last("gameAnalytics", "resource", "MinigameWin_Coffee");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->value, static_cast<double>(paid));
    EXPECT_EQ(win->Field("flow"), "Source");
    EXPECT_EQ(app->GetEngine().Store().GetInt(std::string(SaveLoadManager::STAT_MONEY), -1), stats.Money());
    EXPECT_LT(Focus().GetNormalizedValue(), 1.0f);  // draining again, from full
    EXPECT_GT(Focus().GetNormalizedValue(), 0.98f);

    app->Quit();
    EXPECT_FLOAT_EQ(app->GetEngine().Store().GetFloat("Need_focus", -1.0f), Focus().GetCurrentValue());
    EXPECT_EQ(app->GetEngine().Store().GetString(std::string(SaveLoadManager::TIME_SUSPENDED), ""),
              FormatDateG(app->Clock().Now()));
}

INSTANTIATE_TEST_SUITE_P(Choices, IdleMinigameScenario,
                         ::testing::Values(Choice::Continue, Choice::DoubleByAd, Choice::AdFails),
                         [](const ::testing::TestParamInfo<Choice>& info) {
                             switch (info.param) {
                                 case Choice::Continue:
                                     return std::string("Continue");
                                 case Choice::DoubleByAd:
                                     return std::string("DoubleByAd");
                                 case Choice::AdFails:
                                     return std::string("AdFails");
                             }
                             return std::string("Unknown");
                         });

}  // namespace
