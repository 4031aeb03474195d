// The chores controller's own rules on the real main scene of a chores group: the day button's label
// in each phase, the low-need gate, and a screen that comes back whenever nothing can be launched.
#include "ui/chores_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/chores_mode_view.h"
#include "content/idle_screen.h"
#include "content/needs_panel_view.h"
#include "needs/day_system.h"
#include "needs/needs_manager.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/ab_manager.h"
#include "support/main_scene_fixture.h"

namespace Velmora {
namespace {

using Platform::DateTime;

// DayButtonLabel is called as a static with plain values, so this test needs no scene. End and
// NewDay are expected to share one label, and only the Middle case passes a work name.
TEST(ChoresModeLabel, EachPhaseHasItsLabel) {
    struct Case {
        DayPhase phase;
        int32_t day;
        std::string work;
        std::string label;
    };
    const std::vector<Case> cases = {
        {DayPhase::Start, 1, "", "Start Day 1"},
        {DayPhase::Start, 12, "", "Start Day 12"},
        {DayPhase::Middle, 3, "Customer Service", "<size=50%>Day 3</size>\nCustomer Service"},
        {DayPhase::End, 2, "", "<size=50%>End of Day 2</size>\nGo To Bed"},
        {DayPhase::NewDay, 4, "", "<size=50%>End of Day 4</size>\nGo To Bed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChoresMode::DayButtonLabel(c.phase, c.day, c.work), c.label) << static_cast<int>(c.phase);
    }
}

// Odd seconds: the live chores group.
const DateTime CHORES_START = *DateTime::FromParts(2026, 1, 5, 9, 0, 1, 0, 0);
// The path of the focus row's tappable body. The "focus" in it is the same need that Focus() takes
// from the front of the manager's list and that the work gate reports by name.
const std::string FOCUS_BODY =
    std::string(Content::IDLE_CANVAS) + "/" + Content::NEEDS_PANEL + "/focus/" + Content::NEED_ENTRY_BODY;

class ChoresModeScene : public Testing::MainSceneFixture {
protected:
    // A returning player in the middle of day 1 (the morning's alarm already played).
    void Started() override {
        // The flag is read while the game launches, so a test that wants the middle of the day
        // must set middleOfDay before it calls LaunchChores.
        if (middleOfDay) app->GetEngine().Store().SetInt("Current_Day_Phase", static_cast<int>(DayPhase::Middle));
    }
    void LaunchChores() {
        Launch(CHORES_START);
        // An ASSERT in a helper leaves only the helper, so a test whose launch lands in the wrong
        // group is marked failed but still runs its own body.
        ASSERT_TRUE(ABManager::Instance().CurrentABVars().choresMode);
        app->Step(3);
    }
    static ChoresMode& Mode() { return ChoresMode::Instance(); }
    static DaySystem& Days() { return DaySystem::Instance(); }
    static NeedResource& Focus() { return NeedsManager::Instance().GetNeedResources().front(); }
    // Every shown part of the mode's screen: the buttons, the checklist and a needs row that takes taps.
    void ExpectModeScreen() {
        EXPECT_TRUE(Shown(Content::CHORES_START_BUTTON));
        EXPECT_TRUE(Shown(Content::CHORES_CHECKLIST));
        EXPECT_FLOAT_EQ(Mode().View().needUI->View().needsGroup->alpha, 1.0f);
        EXPECT_EQ(Mode().activeMinigame, nullptr);
    }
    // After a chore, as the result screen's dismissal has the day look at the needs again.
    void CheckNeedsAfterChore() {
        // The front need chore stands for the one just played, so the list must not be empty here.
        // A test that clears the lists has to keep a chore aside and make these two calls itself.
        Days().UpdatePhase(&Days().NeedMinigames().front()->GetData());
        Mode().CheckLowNeed();
    }
    bool middleOfDay = false;
};

TEST_F(ChoresModeScene, AWakeUpThatCannotBeGivenBringsTheButtonsBack) {
    LaunchChores();
    ASSERT_EQ(Days().CurrentPhase(), DayPhase::Start);
    // All three lists are emptied so that no wake-up is left to pick. The tap must then log the
    // error, bring the screen back and leave the phase at Start.
    Days().dayStartMinigames.clear();
    Days().dayStartMinigames2.clear();
    Days().dayStartMinigames3.clear();
    Tap(Content::CHORES_START_BUTTON);
    app->Step(2);
    ExpectModeScreen();
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "Nothing to launch"));
    EXPECT_EQ(Days().CurrentPhase(), DayPhase::Start);
}

TEST_F(ChoresModeScene, ANeedWithoutAChoreBringsTheButtonsBack) {
    LaunchChores();
    Focus().SetValue(Focus().GetMaxValue() * 0.6f);  // a need that is not full takes the tap
    // With the three need lists empty, the tap on the row is accepted but finds no chore, which is
    // the path that has to bring the buttons back.
    Days().needMinigames.clear();
    Days().needMinigames2.clear();
    Days().needMinigames3.clear();
    Tap(FOCUS_BODY);
    app->Step(2);
    ExpectModeScreen();
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "No valid minigames to launch!!!"));
}

TEST_F(ChoresModeScene, ALowNeedGreysTheButtonAndPointsAtTheNeedUntilAChoreRestoresIt) {
    middleOfDay = true;
    LaunchChores();
    ASSERT_EQ(Days().CurrentPhase(), DayPhase::Middle);
    // The colour is read before the gate greys the button, so the last check can compare with it.
    // The ASSERT_NE makes sure that greying is a visible change at all.
    const Platform::Color own = Mode().startButtonColor;
    ASSERT_NE(own, ChoresMode::BLOCKED_COLOR);
    Platform::Transform& button = Find(Content::CHORES_START_BUTTON).transform();
    EXPECT_TRUE(Mode().canDoWork);

    // Setting the value is followed by the same two steps as after a chore: UpdatePhase looks at
    // the needs, then CheckLowNeed applies the result to the button.
    Focus().SetValue(Focus().GetMaxValue() * 0.3f);
    CheckNeedsAfterChore();
    EXPECT_FALSE(Mode().canDoWork);
    EXPECT_FLOAT_EQ(button.LocalScale().x, ChoresMode::BLOCKED_SCALE);
    EXPECT_FLOAT_EQ(button.LocalScale().y, ChoresMode::BLOCKED_SCALE);
    EXPECT_EQ(Mode().View().startButtonImage->GetColor(), ChoresMode::BLOCKED_COLOR);

    std::vector<std::string> attempted;
    // The handler writes to the local vector by reference. The subscription is declared after the
    // vector, so it is destroyed first and cannot call into a dead one.
    Platform::Subscription heard =
        ChoresMode::OnWorkAttempted.Subscribe([&](const NeedResourceData& need) { attempted.push_back(need.name); });
    // Taken before the tap, so the later comparison shows that a refused attempt uses up none of
    // the day's planned work.
    const int32_t started = Days().NumWorkTasksCompleted();
    Tap(Content::CHORES_START_BUTTON);
    app->Step(2);
    EXPECT_EQ(attempted, std::vector<std::string>{"focus"});
    EXPECT_EQ(Mode().activeMinigame, nullptr);
    EXPECT_EQ(Days().NumWorkTasksCompleted(), started) << "no planned work was taken";
    EXPECT_TRUE(Shown(Content::CHORES_START_BUTTON));

    Focus().SetValue(Focus().GetMaxValue());
    CheckNeedsAfterChore();
    EXPECT_TRUE(Mode().canDoWork);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1.0f);
    EXPECT_EQ(Mode().View().startButtonImage->GetColor(), own);
}

TEST_F(ChoresModeScene, ALowNeedThatNoChoreRestoresNeverRefusesTheWork) {
    middleOfDay = true;
    LaunchChores();
    // The shared pointer is taken before the lists are cleared, because it keeps the chore alive
    // for the UpdatePhase call below, when front() would have nothing to return.
    const std::shared_ptr<const MinigameTemplate> coffee = Days().NeedMinigames().front();
    Days().needMinigames.clear();
    Days().needMinigames2.clear();
    Days().needMinigames3.clear();
    Focus().SetValue(Focus().GetMaxValue() * 0.3f);
    Days().UpdatePhase(&coffee->GetData());  // the day looks at the needs after a play
    Mode().CheckLowNeed();
    // The focus value is the same 0.3 of the maximum that blocks work in the test above. The only
    // difference is that no chore could raise it again, so the gate stays open and a warning is
    // logged.
    EXPECT_TRUE(Mode().canDoWork) << "nothing could ever lift the refusal";
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Warning, "no chore restores it"));
    Tap(Content::CHORES_START_BUTTON);
    app->Step(2);
    EXPECT_NE(Mode().activeMinigame, nullptr) << "the day's work goes on";
}

TEST_F(ChoresModeScene, TheIdleGroupsHaveNoChoresScreen) {
    // Launched one second earlier than CHORES_START, at second 0 instead of 1, which puts this
    // player in an idle group.
    Launch(*DateTime::FromParts(2026, 1, 5, 9, 0, 0, 0, 0));
    ASSERT_FALSE(ABManager::Instance().CurrentABVars().choresMode);
    app->Step(3);
    EXPECT_FALSE(Shown(Content::CHORES_CANVAS));
    EXPECT_FALSE(Shown(Content::CHORES_START_BUTTON));
    EXPECT_TRUE(Shown(Content::TAP_HINT)) << "the idle screen keeps its own parts";
}

}  // namespace
}  // namespace Velmora
