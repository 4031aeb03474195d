// A day of the chores mode end to end through the real scenes and a finger: the first day opens with
// the character asleep and "Start Day 1", the button wakes them with the alarm, then plays the day's
// customer-call shifts in order, each paying experience; a low need greys the button, which then only
// points at that need; the coffee, tapped from the need, restores it; "Go To Bed" fades to black and
// the next morning reads "Start Day 2". A restart in any phase comes back to the same day.
#include <gtest/gtest.h>

#include <string>

#include "content/chores_mode_view.h"
#include "content/idle_screen.h"
#include "content/level_up_screen_view.h"
#include "content/needs_panel_view.h"
#include "core/game_manager.h"
#include "minigames/framework/win_lose_ui.h"
#include "minigames/framework/win_lose_view.h"
#include "minigames/home/alarm/alarm_minigame.h"
#include "needs/day_system.h"
#include "needs/needs_manager.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "support/alarm_gesture.h"
#include "support/main_scene_fixture.h"
#include "support/minigame_gestures.h"
#include "ui/chores_mode.h"
#include "ui/need_ui_element.h"

using namespace Platform;
using namespace Velmora;

namespace {

// Odd seconds: a new player joins the live chores group.
const DateTime CHORES_START = *DateTime::FromParts(2026, 1, 5, 9, 0, 1, 0, 0);
const std::string OVERLAY = std::string(Content::OVERLAY_CANVAS) + "/";
const std::string FOCUS = std::string(Content::IDLE_CANVAS) + "/" + Content::NEEDS_PANEL + "/focus/";

const std::string MIDDLE_LABEL = "<size=50%>Day 1</size>\nCustomer Service";
const std::string END_LABEL = "<size=50%>End of Day 1</size>\nGo To Bed";

class ChoresDayScenario : public Testing::MainSceneFixture {
protected:
    void LaunchChores() {
        Launch(CHORES_START);
        ASSERT_TRUE(ABManager::Instance().CurrentABVars().choresMode) << ABManager::ABGroupString();
        app->Step(3);  // the needs row is built a frame after the screen starts
    }
    static ChoresMode& Mode() { return ChoresMode::Instance(); }
    static DaySystem& Days() { return DaySystem::Instance(); }
    std::string Label() { return Find(Content::CHORES_START_LABEL).GetComponent<Text>()->GetText(); }
    static bool Asleep() {
        const GameObject* sleeper = MinigameHost::sleepingFigure.Get();
        const GameObject* avatar = GameManager::Instance().playerAvatar.Get();
        return sleeper != nullptr && sleeper->ActiveSelf() && (avatar == nullptr || !avatar->ActiveSelf());
    }
    template <class T>
    T* Playing() {
        return dynamic_cast<T*>(Mode().activeMinigame.Get());
    }
    NeedResource& Focus() { return NeedsManager::Instance().GetNeedResources().front(); }

    // Day 1's alarm from "Start Day 1" to the middle of the day.
    void WakeUp() {
        ASSERT_EQ(Label(), "Start Day 1");
        Tap(Content::CHORES_START_BUTTON);
        ASSERT_FALSE(Shown(Content::CHORES_START_BUTTON)) << "the buttons make way for the minigame";
        ASSERT_FALSE(Shown(Content::CHORES_CHECKLIST));
        RunSeconds(1.0f);  // the camera is on the bed and the sleeper stirs
        AlarmMinigame::AlarmMinigame* alarm = Playing<AlarmMinigame::AlarmMinigame>();
        ASSERT_NE(alarm, nullptr);
        EXPECT_FALSE(MinigameHost::sleepingFigure->ActiveSelf()) << "the alarm's own sleeper takes the bed";
        ASSERT_TRUE(Testing::DragHandToPhone(*app, *alarm).knockedOff) << "the drag knocks the phone off";
        RunSeconds(3.0f);  // the closing shot; the alarm has no result screen
        ASSERT_EQ(Mode().activeMinigame, nullptr);
        ASSERT_EQ(Days().CurrentPhase(), DayPhase::Middle);
    }

    // The next planned shift from the day button, every caller helped, continued on the result screen.
    void WorkShift() {
        const int32_t xpBefore = PlayerStats::Instance().XP();
        const int32_t levelBefore = PlayerStats::Instance().CurrentLevel();
        Tap(Content::CHORES_START_BUTTON);
        RunSeconds(0.1f);
        auto* calls = Playing<CustomerServiceMinigame::CustomerService>();
        ASSERT_NE(calls, nullptr) << "the day's work is customer calls";
        Testing::AnswerEveryCall(*app, *calls, [](int) { return true; });
        RunSeconds(5.0f);  // the result screen with its stars
        ASSERT_TRUE(Shown(OVERLAY + Velmora::WIN_LOSE_CONTINUE));
        Tap(OVERLAY + Velmora::WIN_LOSE_CONTINUE);
        RunSeconds(6.0f);  // stars into the level bar, the screen closes
        ContinueLevelUp();
        ASSERT_EQ(Mode().activeMinigame, nullptr);
        const bool paid = PlayerStats::Instance().XP() > xpBefore || PlayerStats::Instance().CurrentLevel() > levelBefore;
        EXPECT_TRUE(paid) << "a shift pays experience";
    }
    // A promotion earned on the way shows its screen first; continue past it.
    void ContinueLevelUp() {
        for (int i = 0; i < 3 && !Shown(Content::CHORES_START_BUTTON); ++i) {
            if (!Shown(OVERLAY + Content::LEVELUP_CONTINUE)) break;
            Tap(OVERLAY + Content::LEVELUP_CONTINUE);
            RunSeconds(2.0f);
        }
    }

    void Restart() {
        app->Step(2);  // the frame's changes are committed
        LaunchChores();
    }
};

TEST_F(ChoresDayScenario, ADayFromWakingUpToBedAndTheNextMorning) {
    LaunchChores();
    // Day 1 opens in bed.
    EXPECT_EQ(Days().CurrentPhase(), DayPhase::Start);
    EXPECT_EQ(Label(), "Start Day 1");
    EXPECT_TRUE(Shown(Content::CHORES_START_BUTTON));
    EXPECT_TRUE(Shown(Content::CHORES_CHECKLIST));
    EXPECT_TRUE(Shown(Content::IDLE_CANVAS + std::string("/") + "TopBar/XPBar")) << "the experience bar";
    EXPECT_FALSE(Shown(Content::TAP_HINT)) << "no idle-mode hint";
    EXPECT_TRUE(Asleep());

    WakeUp();
    EXPECT_EQ(Label(), MIDDLE_LABEL);
    EXPECT_TRUE(Shown(Content::CHORES_START_BUTTON));
    EXPECT_FALSE(Asleep());

    WorkShift();
    EXPECT_EQ(Days().NumWorkTasksCompleted(), 1);
    EXPECT_EQ(Label(), MIDDLE_LABEL) << "the next shift is calls again";

    // A tired player: the day button greys and shrinks, and pressing it only points at the need.
    Focus().SetValue(Focus().GetMaxValue() * 0.2f);
    WorkShift();
    ASSERT_EQ(Days().NumWorkTasksCompleted(), 2);
    EXPECT_FALSE(Mode().canDoWork);
    EXPECT_FLOAT_EQ(Find(Content::CHORES_START_BUTTON).transform().LocalScale().x, ChoresMode::BLOCKED_SCALE);
    EXPECT_EQ(Mode().View().startButtonImage->GetColor(), ChoresMode::BLOCKED_COLOR);
    Tap(Content::CHORES_START_BUTTON);
    RunSeconds(0.1f);
    EXPECT_EQ(Mode().activeMinigame, nullptr) << "no work while a need is low";
    EXPECT_TRUE(Find(FOCUS + Content::NEED_ENTRY_ELEMENT).GetComponent<NeedUIElement>()->TooltipShown());

    // The coffee, from the need itself, restores it; the day stays on the same shift.
    Tap(FOCUS + Content::NEED_ENTRY_BODY);
    RunSeconds(1.5f);  // the camera drops in to the coffee corner
    auto* coffee = Playing<CoffeeMinigame::CoffeeMinigame>();
    ASSERT_NE(coffee, nullptr);
    Testing::PourCoffeeToThreeStars(*app, *coffee, [this](GameObject& o, int frames) { Hold(o, frames); });
    RunSeconds(6.0f);
    Tap(OVERLAY + Velmora::WIN_LOSE_CONTINUE);
    RunSeconds(6.0f);
    ContinueLevelUp();
    EXPECT_GE(Focus().GetNormalizedValue(), 0.5f);
    EXPECT_TRUE(Mode().canDoWork);
    EXPECT_FLOAT_EQ(Find(Content::CHORES_START_BUTTON).transform().LocalScale().x, 1.0f);
    EXPECT_EQ(Days().NumWorkTasksCompleted(), 2);
    EXPECT_EQ(Label(), MIDDLE_LABEL);

    WorkShift();
    EXPECT_EQ(Days().CurrentPhase(), DayPhase::End);
    EXPECT_EQ(Label(), END_LABEL);
    EXPECT_TRUE(Asleep());

    // To bed: a second's fade to black, half a second asleep, and the morning of day 2.
    Tap(Content::CHORES_START_BUTTON);
    RunSeconds(0.5f);
    ASSERT_TRUE(Shown(Content::CHORES_SLEEP_FADE));
    const float alpha = Find(Content::CHORES_SLEEP_FADE).GetComponent<Image>()->GetColor().a;
    EXPECT_GT(alpha, 0.3f);
    EXPECT_LT(alpha, 0.7f);
    EXPECT_FALSE(Shown(Content::CHORES_START_BUTTON));
    RunSeconds(1.2f);
    EXPECT_FALSE(Shown(Content::CHORES_SLEEP_FADE));
    EXPECT_TRUE(Shown(Content::CHORES_START_BUTTON));
    EXPECT_EQ(Label(), "Start Day 2");
    EXPECT_EQ(Days().CurrentPhase(), DayPhase::Start);
    EXPECT_EQ(Days().CurrentDay(), 1);
    EXPECT_TRUE(Asleep());
}

TEST_F(ChoresDayScenario, ARestartInEveryPhaseComesBackToTheSameDay) {
    LaunchChores();
    Restart();
    EXPECT_EQ(Days().CurrentPhase(), DayPhase::Start);
    EXPECT_EQ(Label(), "Start Day 1");
    EXPECT_TRUE(Asleep());

    WakeUp();
    Restart();
    EXPECT_EQ(Days().CurrentPhase(), DayPhase::Middle);
    EXPECT_EQ(Label(), MIDDLE_LABEL);
    EXPECT_FALSE(Asleep());

    WorkShift();
    Restart();
    EXPECT_EQ(Days().NumWorkTasksCompleted(), 1);
    EXPECT_EQ(Label(), MIDDLE_LABEL);
    WorkShift();
    WorkShift();
    Restart();
    EXPECT_EQ(Days().CurrentPhase(), DayPhase::End);
    EXPECT_EQ(Label(), END_LABEL);
    EXPECT_TRUE(Asleep());

    // Closed while the screen fades to black: the night is over, and the next start is the morning.
    Tap(Content::CHORES_START_BUTTON);
    RunSeconds(0.5f);
    ASSERT_TRUE(Mode().FallingAsleep());
    Restart();
    EXPECT_EQ(Days().CurrentPhase(), DayPhase::Start);
    EXPECT_EQ(Days().CurrentDay(), 1);
    EXPECT_EQ(Label(), "Start Day 2");
    EXPECT_TRUE(Shown(Content::CHORES_START_BUTTON));
    EXPECT_FALSE(Shown(Content::CHORES_SLEEP_FADE));
    Tap(Content::CHORES_START_BUTTON);
    RunSeconds(1.0f);
    EXPECT_NE(Playing<AlarmMinigame::AlarmMinigame>(), nullptr) << "the morning's alarm rings";
}

}  // namespace
