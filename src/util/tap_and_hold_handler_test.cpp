/*
 * Drives a hold area with scripted touches in a headless app. The fixture builds one area on a
 * canvas and subscribes to both events, writing H for each hold call and R for each release call.
 * A test scripts a finger, runs some frames and compares the letters, so the string shows both the
 * state and its timing. The expected strings rest on touches arriving after the updates of the
 * same frame.
 */
#include "util/tap_and_hold_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

using namespace Platform;

namespace {
class TapAndHoldHandlerTest : public ::testing::Test {
protected:
    TapAndHoldHandlerTest() {
        Log::SetEcho(false);
        app.GetEngine().AddSystem(ui);
        app.GetEngine().AddSystem(events);
        GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& area = GameObject::CreateWith<RectTransform>("HoldArea", &canvas.transform());
        static_cast<RectTransform&>(area.transform()).Place({0.5f, 0.5f}, {600, 600});
        area.AddComponent<Image>();
        handler = &area.AddComponent<TapAndHoldHandler>();
        // The events are static, so these subscriptions are kept as members: they end with the
        // fixture and do not reach into the next test.
        holding = TapAndHoldHandler::SubscribeOnHold([this] { frames += "H"; });
        releasing = TapAndHoldHandler::SubscribeOnRelease([this] { frames += "R"; });
        on = static_cast<RectTransform&>(area.transform()).WorldRect().Center();
    }

    // Runs frames and returns what the listeners heard in them, one letter per call.
    std::string Run(int count) {
        frames.clear();
        app.Step(count);
        return frames;
    }

    HeadlessApp app;
    UISystem ui;
    EventSystem events;
    TapAndHoldHandler* handler = nullptr;
    Subscription holding, releasing;
    std::string frames;
    Vector2 on;
};

TEST_F(TapAndHoldHandlerTest, UntouchedItReportsAReleaseEveryFrameFromTheFirst) {
    EXPECT_EQ(Run(1), "R");
    EXPECT_EQ(Run(4), "RRRR");
    EXPECT_FALSE(handler->isCurrentlyHeld);
}

TEST_F(TapAndHoldHandlerTest, AHoldingFingerReportsAHoldEveryFrameUntilItLifts) {
    app.Script().Hold(on, 5);
    // The press is seen after the frame's updates, so the hold is first reported the frame after it.
    EXPECT_EQ(Run(1), "R");
    EXPECT_TRUE(handler->isCurrentlyHeld);
    EXPECT_EQ(Run(5), "HHHHH");
    EXPECT_FALSE(handler->isCurrentlyHeld);
    EXPECT_EQ(Run(3), "RRR");
}

TEST_F(TapAndHoldHandlerTest, SlidingOffCountsAsLettingGo) {
    // The area is 600 high, so 500 above its centre is 200 past its edge.
    const Vector2 off = on + Vector2(0, 500);
    app.Script().Press(on);
    app.Script().Move(off, 3);
    app.Script().Move(on, 5);  // coming back without a new press is no hold
    app.Script().Release(7);
    // The press lands after the update of frame 0, which gives R and then two H.
    EXPECT_EQ(Run(3), "RHH");
    EXPECT_EQ(Run(1), "H") << "the exit comes after this frame's update";
    EXPECT_FALSE(handler->isCurrentlyHeld);
    EXPECT_EQ(Run(5), "RRRRR");
}

TEST_F(TapAndHoldHandlerTest, ResettingTheSubscriptionStopsTheCalls) {
    releasing.Reset();
    app.Script().Hold(on, 2);
    // The two held frames are heard, while the release frames around them now add nothing.
    EXPECT_EQ(Run(4), "HH");
    holding.Reset();
    EXPECT_EQ(Run(2), "");
}

TEST_F(TapAndHoldHandlerTest, TurningTheAreaOffEndsAHold) {
    app.Script().Hold(on, 10);
    EXPECT_EQ(Run(2), "RH");
    // The scripted finger is still down here, so only OnDisable can have cleared the flag.
    handler->gameObject().SetActive(false);
    handler->gameObject().SetActive(true);
    EXPECT_FALSE(handler->isCurrentlyHeld);
    EXPECT_EQ(Run(1), "R");
}
}  // namespace
