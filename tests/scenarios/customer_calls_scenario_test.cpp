// A shift of customer calls end to end through the real scenes and a finger: the calls launch from
// the room, every call is answered by a tap on an answer button once it has connected, the run is
// graded on the helpful answers, the result screen pays, and continuing returns to the room.
#include <gtest/gtest.h>

#include <string>

#include "content/idle_screen.h"
#include "core/game_manager.h"
#include "minigames/framework/win_lose_ui.h"
#include "minigames/framework/win_lose_view.h"
#include "minigames/work/customer_service/customer_service.h"
#include "minigames/work/customer_service/customer_service_template.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "progression/player_stats.h"
#include "support/main_scene_fixture.h"

using namespace Platform;
using namespace Velmora;
namespace Calls = Velmora::CustomerServiceMinigame;

namespace {

const DateTime CALLS_START = *DateTime::FromParts(2026, 1, 5, 9, 0, 0, 0, 0);
const std::string CALLS_OVERLAY = std::string(Content::OVERLAY_CANVAS) + "/";

class CustomerCallsScenario : public Testing::MainSceneFixture {
protected:
    Calls::CustomerService& Calls() {
        auto* game = dynamic_cast<Calls::CustomerService*>(GameManager::Instance().activeMiniGame.Get());
        EXPECT_NE(game, nullptr);
        return *game;
    }
    GameObject& Screen() {
        GameObject* first = Calls().gameObject().Find(Calls::SCREEN1);
        return first->ActiveSelf() ? *first : *Calls().gameObject().Find(Calls::SCREEN2);
    }
    // The answer the customer needs, or the other one.
    int AnswerOf(bool helpful) {
        const auto& responses = Calls().currentProblem.responses;
        for (size_t i = 0; i < responses.size(); ++i) {
            if (responses[i].isPositiveResponse == helpful) return static_cast<int>(i);
        }
        return 0;
    }
    void TapAnswer(int index) {
        GameObject& button = *Screen().Find(index == 0 ? Calls::ANSWER0 : Calls::ANSWER1);
        app->Script().Tap(static_cast<RectTransform&>(button.transform()).WorldRect().Center());
        app->RunScript();
    }
};

TEST_F(CustomerCallsScenario, AShiftOfCallsAnsweredByTapsIsGradedAndPaid) {
    Launch(CALLS_START);
    app->Step(3);
    GameManager& manager = GameManager::Instance();
    int index = -1;
    for (size_t i = 0; i < manager.minigames.size(); ++i) {
        if (manager.minigames[i]->GetData().minigameName == "Customer Service") index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0) << "the calls are registered and authored";
    const int32_t before = PlayerStats::Instance().Money();
    manager.GoToMinigame(index);
    ASSERT_EQ(manager.CurrentGameState(), GameState::ActiveTask);
    Minigame* played = manager.activeMiniGame.Get();
    const int calls = Calls().currentProblemTotal;
    ASSERT_GE(calls, 3);

    // Help every customer but the last one, who hears the wrong answer.
    for (int call = 0; call < calls; ++call) {
        RunSeconds(1.5f);  // connecting, then the iris opens
        ASSERT_TRUE(Screen().Find(Calls::ANSWER0)->ActiveInHierarchy()) << "call " << call;
        TapAnswer(AnswerOf(call < calls - 1));
        RunSeconds(2.2f);  // reaction, reply emoji, the iris closes and the answer counts
        EXPECT_EQ(Calls().currentProblemCount, call + 1);
    }
    EXPECT_EQ(Calls().currentPositiveResponses, calls - 1);
    // All but one helped: two thirds or more of the calls, three stars.
    const int expected = static_cast<float>(calls - 1) / static_cast<float>(calls) > 0.66f ? 3 : 2;
    EXPECT_EQ(played->StarCount(), expected);

    RunSeconds(5.0f);
    WinLoseUI& result = *Find(CALLS_OVERLAY + Velmora::WIN_LOSE_UI).GetComponent<WinLoseUI>();
    ASSERT_TRUE(result.Showing());
    EXPECT_GT(result.moneyEarned, 0);
    Tap(CALLS_OVERLAY + Velmora::WIN_LOSE_CONTINUE);
    RunSeconds(6.0f);
    EXPECT_EQ(manager.CurrentGameState(), GameState::IdleTask);
    EXPECT_EQ(manager.activeMiniGame, nullptr);
    EXPECT_EQ(PlayerStats::Instance().Money(), before + result.moneyEarned);
    if (GameObject* avatar = manager.playerAvatar.Get()) EXPECT_TRUE(avatar->ActiveSelf()) << "back at the desk";
}

}  // namespace
