// Fingers on a touch screen, as SDL reports them (the web's touch events arrive the same way), reach
// the engine as separate touches: each with an id of its own that it keeps while it is down, its own
// phases, and no mouse press beside it. Runs the desktop backend in an off-screen window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/desktop_app.h"
#include "platform/input/input_snapshot.h"
#include "platform/log/log.h"

using namespace Platform;

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

class FingerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        DesktopOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.fixedFrameTime = 1.0f / 60.0f;
        app = std::make_unique<DesktopApp>(options);
        ASSERT_TRUE(app->Open({}));
    }

    // SDL's normalised position: 0..1 across the window from its top-left corner.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.pressure = 1.0f;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    const InputSnapshot& Frame() {
        app->RunFrame(1.0f / 60.0f);
        return app->GetEngine().Input().Snapshot();
    }

    std::unique_ptr<DesktopApp> app;
};

TEST_F(FingerInputTest, TwoFingersAtOnceAreTwoTouchesThatHoldAndLiftOnTheirOwn) {
    Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 7002, 0.75f, 0.25f);
    const InputSnapshot& both = Frame();
    ASSERT_EQ(both.touchCount, 2);
    const int first = both.touches[0].fingerId;
    const int second = both.touches[1].fingerId;
    EXPECT_NE(first, second);
    EXPECT_NE(first, 0);  // touch 0 is the mouse's
    EXPECT_NE(second, 0);
    EXPECT_EQ(both.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(both.touches[1].phase, TouchPhase::Began);
    // Pixels from the bottom-left, as every position in the engine.
    EXPECT_NEAR(both.touches[0].position.x, WIDTH * 0.25f, 1.0f);
    EXPECT_NEAR(both.touches[0].position.y, HEIGHT * 0.5f, 1.0f);
    EXPECT_NEAR(both.touches[1].position.x, WIDTH * 0.75f, 1.0f);
    EXPECT_NEAR(both.touches[1].position.y, HEIGHT * 0.75f, 1.0f);
    EXPECT_FALSE(both.mouseHeld[0]) << "a finger is not also a mouse press";

    // The first lifts while the second holds and moves.
    Finger(SDL_FINGERUP, 7001, 0.25f, 0.5f);
    Finger(SDL_FINGERMOTION, 7002, 0.70f, 0.25f);
    const InputSnapshot& lifted = Frame();
    ASSERT_EQ(lifted.touchCount, 2);
    EXPECT_EQ(lifted.touches[0].fingerId, first);
    EXPECT_EQ(lifted.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(lifted.touches[1].fingerId, second);
    EXPECT_EQ(lifted.touches[1].phase, TouchPhase::Moved);

    const InputSnapshot& holding = Frame();
    ASSERT_EQ(holding.touchCount, 1);
    EXPECT_EQ(holding.touches[0].fingerId, second);
    EXPECT_EQ(holding.touches[0].phase, TouchPhase::Stationary);

    // A third finger while the second still holds is a touch of its own, begun afresh.
    Finger(SDL_FINGERDOWN, 7003, 0.5f, 0.5f);
    const InputSnapshot& again = Frame();
    ASSERT_EQ(again.touchCount, 2);
    EXPECT_EQ(again.touches[0].fingerId, second);
    EXPECT_EQ(again.touches[0].phase, TouchPhase::Stationary);
    EXPECT_NE(again.touches[1].fingerId, second);
    EXPECT_EQ(again.touches[1].phase, TouchPhase::Began);
}

TEST_F(FingerInputTest, LosingFocusEndsEveryHeldFinger) {
    Finger(SDL_FINGERDOWN, 9001, 0.3f, 0.3f);
    Finger(SDL_FINGERDOWN, 9002, 0.6f, 0.6f);
    ASSERT_EQ(Frame().touchCount, 2);
    app->ApplyFocus(false);  // the page was hidden mid-touch: the lifts will never arrive
    EXPECT_FALSE(app->GetEngine().HasFocus());
    const InputSnapshot& after = Frame();
    ASSERT_EQ(after.touchCount, 2);
    EXPECT_EQ(after.touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(after.touches[1].phase, TouchPhase::Canceled);
    app->ApplyFocus(true);
    EXPECT_EQ(Frame().touchCount, 0);
    // The same SDL fingers coming down again are new touches.
    Finger(SDL_FINGERDOWN, 9001, 0.3f, 0.3f);
    const InputSnapshot& fresh = Frame();
    ASSERT_EQ(fresh.touchCount, 1);
    EXPECT_EQ(fresh.touches[0].phase, TouchPhase::Began);
}

}  // namespace
