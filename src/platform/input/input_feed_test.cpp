/*
 * Drives the input feed through a headless app and checks what the game-facing queries return
 * frame by frame. Some tests plan actions with the script, others call the feed directly; either
 * way nothing is visible to the queries until Step runs a frame.
 */
#include <gtest/gtest.h>

#include "platform/app/headless_app.h"
#include "platform/input/input.h"
#include "platform/log/log.h"

using namespace Platform;

namespace {
class InputFeedTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    HeadlessApp app;
};
}  // namespace

TEST_F(InputFeedTest, TouchPhasesFollowTheFinger) {
    // Frame offsets are 0 for the press, 2 for the move and 3 for the release, which leaves frame
    // 1 with nothing to do and so Stationary.
    app.Script().Press({100, 200});
    app.Script().Move({110, 200}, 2);
    app.Script().Release(3);
    struct Expect {
        TouchPhase phase;
        float x;
        float dx;
    };
    // The last dx is 0 because the move to 110 was already reported in the frame before the
    // release.
    const Expect frames[] = {{TouchPhase::Began, 100, 0}, {TouchPhase::Stationary, 100, 0},
                             {TouchPhase::Moved, 110, 10}, {TouchPhase::Ended, 110, 0}};
    for (const Expect& e : frames) {
        app.Step();
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, e.phase);
        EXPECT_EQ(Input::GetTouch(0).position.x, e.x);
        EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, e.dx);
    }
    // The ended finger is shown for one frame, then erased at the start of this one.
    app.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "out of range reads a default touch";
}

TEST_F(InputFeedTest, APressAndReleaseBetweenTwoFramesAreBothSeen) {
    app.Input().PressTouch(3, {5, 5});
    app.Input().ReleaseTouch(3);
    app.Input().PressMouse(MouseButton::Left);
    app.Input().ReleaseMouse(MouseButton::Left);
    app.Input().PressKey(Key::Space);
    app.Input().ReleaseKey(Key::Space);
    app.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    app.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    // A third frame confirms that the up flags last a single frame.
    app.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

TEST_F(InputFeedTest, FingersKeepTheOrderTheyWentDownIn) {
    app.Input().PressTouch(7, {1, 1});
    app.Step();
    app.Input().PressTouch(2, {2, 2});
    app.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    app.Input().ReleaseTouch(7);
    // The first frame shows finger 7 as Ended; the second drops it, and finger 2 moves down to
    // index 0.
    app.Step(2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    app.Input().CancelTouch(2);
    app.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputFeedTest, ScriptedDragMovesInEqualSteps) {
    app.Script().Drag({0, 0}, {300, 0}, 3);
    // The first frame presses at 0 and the second makes the first of three steps, 300 / 3 = 100.
    app.Step(2);
    EXPECT_EQ(Input::GetTouch(0).position.x, 100);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    app.RunScript();
    // The release comes one frame after the last move, so the finger ends at the full 300.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position.x, 300);
    EXPECT_TRUE(app.Script().Finished());
}
