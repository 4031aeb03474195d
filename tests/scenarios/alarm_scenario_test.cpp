// The wake-up alarm end to end through the real scenes and a finger: launched from the room, the
// sleeper stirs, a drag on the screen steers the hand to the ringing phone and knocks it off the
// table, the camera closes in, the play completes once without a result screen, and the room is
// back with its bedside items in place, in the idle and the chores mode, with the free and the
// guided reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/home_zones.h"
#include "content/idle_screen.h"
#include "core/game_manager.h"
#include "furniture/furniture_rules.h"
#include "furniture/sleep_surface.h"
#include "minigames/framework/minigame_host.h"
#include "minigames/framework/win_lose_ui.h"
#include "minigames/framework/win_lose_view.h"
#include "minigames/home/alarm/alarm_minigame.h"
#include "minigames/home/alarm/alarm_template.h"
#include "minigames/home/alarm/ik_hand_mover.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "support/alarm_gesture.h"
#include "support/group_flags.h"
#include "support/main_scene_fixture.h"

using namespace Platform;
using namespace Velmora;
namespace Alarm = Velmora::AlarmMinigame;

namespace {

const DateTime ALARM_START = *DateTime::FromParts(2026, 1, 5, 7, 0, 0, 0, 0);

struct AlarmCase {
    const char* name;
    bool chores;
    bool guided;
};

class AlarmScenario : public Testing::MainSceneFixture, public ::testing::WithParamInterface<AlarmCase> {
protected:
    void Started() override {
        completed = MinigameHost::OnMinigameComplete.Subscribe([this](const Ref<Minigame>&, bool overrideUI) {
            ++completions;
            lastOverrideUI = overrideUI;
        });
    }
    void TearDown() override {
        MinigameHost::sleepingFigure.Reset();
        completed.Reset();
    }

    static int AlarmIndex() {
        GameManager& manager = GameManager::Instance();
        for (size_t i = 0; i < manager.minigames.size(); ++i) {
            if (manager.minigames[i]->GetData().minigameName == "Alarm") return static_cast<int>(i);
        }
        return -1;
    }

    Subscription completed;
    int completions = 0;
    bool lastOverrideUI = false;
};

TEST_P(AlarmScenario, TheHandKnocksThePhoneOffAndTheRoomComesBack) {
    const AlarmCase& mode = GetParam();
    Launch(ALARM_START);
    app->Step(3);
    Testing::SetGameMode(mode.chores);
    Testing::CurrentGroupFlags().choresImprovements2 = mode.guided;
    // The chores mode's sleeping copy of the player, as its controller leaves it in bed overnight.
    GameObject& choresSleeper = GameObject::Create("ChoresSleeper");
    if (mode.chores) MinigameHost::sleepingFigure = choresSleeper;
    GameObject* avatar = GameManager::Instance().playerAvatar.Get();
    const bool avatarShown = avatar != nullptr && avatar->ActiveSelf();

    // Something was knocked about on the bedside table by an earlier morning.
    Transform& clock = Find(std::string(Content::BEDSIDE_ITEMS) + "/AlarmClock").transform();
    const Vector3 clockAt = clock.Position();

    const int index = AlarmIndex();
    ASSERT_GE(index, 0) << "the alarm is registered and authored";
    GameManager& manager = GameManager::Instance();
    manager.GoToMinigame(index);
    ASSERT_EQ(manager.CurrentGameState(), GameState::ActiveTask);
    Alarm::AlarmMinigame* alarm = Testing::RunningAlarm();
    ASSERT_NE(alarm, nullptr);
    EXPECT_TRUE(Physics::autoSimulation);
    EXPECT_EQ(choresSleeper.ActiveSelf(), !mode.chores) << "the mode's own sleeper is hidden while the alarm runs";
    // No gender saved: the male sleeper.
    ASSERT_EQ(alarm->animator, alarm->maleAnimator);
    EXPECT_TRUE(alarm->maleChar->gameObject().ActiveSelf());
    EXPECT_FALSE(alarm->femaleChar->gameObject().ActiveSelf());
    clock.SetPosition(clockAt + Vector3(0.2f, -0.6f, -0.3f));

    GameObject& phone = *alarm->gameObject().Find(Alarm::PHONE);
    const Vector3 phoneAt = phone.transform().Position();
    const Testing::AlarmGestureResult drag = Testing::DragHandToPhone(*app, *alarm);
    ASSERT_TRUE(drag.knockedOff) << "dragged " << drag.draggedPixels << " px over " << drag.dragFrames << " frames";
    auto* mover = alarm->animator->gameObject().GetComponent<Alarm::IKHandMover>();
    if (mover != nullptr && mode.guided) {
        EXPECT_GE(mover->progress, Alarm::IKHandMover::REACHED_PROGRESS);
        EXPECT_FALSE(mover->canIK);
    }
    // The phone flies: nothing holds it to the table any more.
    EXPECT_EQ(phone.GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::None);
    RunSeconds(1.0f);
    EXPECT_GT((phone.transform().Position() - phoneAt).Magnitude(), 0.15f) << "knocked off the table";
    EXPECT_EQ(completions, 0) << "the closing move plays out first";
    // The closing move has brought the camera to the closing view.
    RunSeconds(0.5f);
    EXPECT_LT((Camera::Main()->transform().Position() - alarm->targetEndPosition->Position()).Magnitude(), 0.05f);

    RunSeconds(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(lastOverrideUI);
    WinLoseUI& result = *Find(std::string(Content::OVERLAY_CANVAS) + "/" + Velmora::WIN_LOSE_UI).GetComponent<WinLoseUI>();
    EXPECT_FALSE(result.Showing()) << "the wake-up has no result screen";
    EXPECT_EQ(manager.CurrentGameState(), GameState::IdleTask);
    EXPECT_EQ(manager.activeMiniGame, nullptr);
    EXPECT_TRUE(choresSleeper.ActiveSelf());
    EXPECT_LT((clock.Position() - clockAt).Magnitude(), 1e-4f) << "the bedside items are put back";
    if (avatar != nullptr) EXPECT_EQ(avatar->ActiveSelf(), avatarShown);

    // The copy is gone, and with it every listener: nothing completes a second time.
    RunSeconds(3.0f);
    EXPECT_EQ(completions, 1);
}

// Bought beds stand higher than the first mattress: the sleeper lies on the new one, not inside it,
// and the hand still reaches the phone on the table.
TEST_F(AlarmScenario, OnABoughtBedTheSleeperLiesOnItAndStillReachesThePhone) {
    Launch(ALARM_START);
    app->Step(3);
    const float bare = SleepSurfaceHeight(-1.0f);
    PlayerStats& stats = PlayerStats::Instance();
    stats.LevelUp();
    const auto& all = GameManager::GetAllFurniture();
    const auto bed = std::find_if(all.begin(), all.end(), [](const Furniture& f) { return f.uuid == "comfy_bed"; });
    ASSERT_NE(bed, all.end());
    ASSERT_TRUE(CompleteFurnitureAcquisition(*bed, ABManager::Instance().CurrentABVars(), stats));
    app->Step(3);
    const float bought = SleepSurfaceHeight(-1.0f);
    ASSERT_GT(bought, bare + 0.2f) << "the bought bed is marked and higher";

    GameManager::Instance().GoToMinigame(AlarmIndex());
    Alarm::AlarmMinigame* alarm = Testing::RunningAlarm();
    ASSERT_NE(alarm, nullptr);
    app->Step(2);
    const Transform* hips = alarm->animator->transform().Find("Hips");
    ASSERT_NE(hips, nullptr);
    EXPECT_GT(hips->Position().y, bought) << "on the mattress";
    EXPECT_LT(hips->Position().y, bought + 0.3f);
    EXPECT_TRUE(Testing::DragHandToPhone(*app, *alarm).knockedOff);
}

// The reach is swiped across a share of the screen, not a count of pixels: a small phone and a big one
// take the same swipe.
TEST_F(AlarmScenario, TheSameShareOfTheScreenReachesThePhoneOnAnyScreen) {
    Launch(ALARM_START);
    app->Step(3);
    std::vector<float> shares;
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        app->Resize(w, h);
        app->Step(2);
        GameManager::Instance().GoToMinigame(AlarmIndex());
        Alarm::AlarmMinigame* alarm = Testing::RunningAlarm();
        ASSERT_NE(alarm, nullptr);
        const Testing::AlarmGestureResult drag = Testing::DragHandToPhone(*app, *alarm);
        ASSERT_TRUE(drag.knockedOff) << w << "x" << h;
        shares.push_back(drag.draggedPixels / static_cast<float>(h));
        RunSeconds(4.0f);  // the closing move, then back in the room
        ASSERT_EQ(GameManager::Instance().activeMiniGame, nullptr);
    }
    EXPECT_NEAR(shares[0], shares[1], 0.25f * shares[1]) << shares[0] << " of the small screen, " << shares[1]
                                                         << " of the big one";
}

INSTANTIATE_TEST_SUITE_P(Modes, AlarmScenario,
                         ::testing::Values(AlarmCase{"IdleFreeReach", false, false},
                                           AlarmCase{"IdleGuidedReach", false, true},
                                           AlarmCase{"ChoresFreeReach", true, false},
                                           AlarmCase{"ChoresGuidedReach", true, true}),
                         [](const ::testing::TestParamInfo<AlarmCase>& info) { return info.param.name; });

}  // namespace
