/*
 * Drives InputSystem through a headless app: scripted touches and keys or direct mouse input go
 * in, a step advances the frame, and the queries are read afterwards. Read gathers the four
 * yes-or-no queries into one value, so a test states the whole expected picture for each frame.
 * The fixture puts the input system and the debug menu on one object, which lets the menu tests
 * toggle the real menu.
 */
#include "util/input_system.h"

#include <gtest/gtest.h>

#include "debug/debug_menu.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"

using namespace Platform;
using Quorvane::DebugMenu::DebugMenu;

namespace {
class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        GameObject& go = GameObject::Create("Input");
        input = &go.AddComponent<InputSystem>();
        menu = &go.AddComponent<DebugMenu>();
    }
    // Comparing all four flags together also catches one that is true when it should not be.
    struct Seen {
        bool tapped, held, releaseTap, touchRelease;
        bool operator==(const Seen&) const = default;
    };
    // The four queries are const and change nothing, so reading them does not affect later checks.
    Seen Read() const {
        return {input->GetPlayerTapped(), input->GetHeldTouch(), input->GetPlayerReleaseTap(), input->GetTouchRelease()};
    }
    // Constructed with the fixture, so it already exists when SetUp creates the scene objects.
    HeadlessApp app;
    InputSystem* input = nullptr;
    DebugMenu* menu = nullptr;
};
}  // namespace

TEST_F(InputSystemTest, IsTheInstanceFromWakingUntilDestroyedAndASecondGivesWay) {
    EXPECT_EQ(InputSystem::Find(), input);
    input->SetEnabled(false);
    EXPECT_EQ(InputSystem::Find(), input) << "a disabled one is still the one";
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<InputSystem>();
    // The id is taken while the object still exists; after the step the reference may no longer be
    // used.
    const ObjectId secondId = second.Id();
    input->SetEnabled(true);
    app.Step(1);
    EXPECT_EQ(Object::Resolve(secondId), nullptr) << "the second destroys its own object";
    EXPECT_EQ(InputSystem::Find(), input);
    Destroy(input->gameObject());
    app.Step(1);
    EXPECT_EQ(InputSystem::Find(), nullptr);
}

TEST_F(InputSystemTest, EachSourceReportsPressHoldAndRelease) {
    struct Source {
        const char* name;
        void (*press)(InputScript&);
        void (*release)(InputScript&);
        bool releaseCountsAsTouchRelease;
    };
    // The mouse entry has empty actions because the loop drives the mouse through app, which these
    // plain function pointers cannot capture.
    const Source sources[] = {
        {"finger", [](InputScript& s) { s.Press({10, 10}); }, [](InputScript& s) { s.Release(0); }, true},
        {"mouse", [](InputScript&) {}, [](InputScript&) {}, true},
        {"space", [](InputScript& s) { s.PressKey(Key::Space); }, [](InputScript& s) { s.ReleaseKey(Key::Space, 0); },
         false},
    };
    for (const Source& src : sources) {
        SCOPED_TRACE(src.name);
        const bool mouse = std::string(src.name) == "mouse";
        if (mouse) app.Input().PressMouse(MouseButton::Left); else src.press(app.Script());
        app.Step();
        // A finger that just went down is a press but not yet a hold; the mouse button is held at once.
        EXPECT_EQ(Read(), (Seen{true, mouse || std::string(src.name) == "space", false, false}));
        app.Step();
        EXPECT_EQ(Read(), (Seen{false, true, false, false}));
        if (mouse) app.Input().ReleaseMouse(MouseButton::Left); else src.release(app.Script());
        app.Step();
        EXPECT_EQ(Read(), (Seen{false, false, true, src.releaseCountsAsTouchRelease}));
        // One more frame without input shows that a release is reported for a single frame, and
        // leaves nothing pressed for the next source.
        app.Step();
        EXPECT_EQ(Read(), (Seen{false, false, false, false}));
    }
}

TEST_F(InputSystemTest, TheOpenDebugMenuBlocksPressesButNotReleases) {
    menu->ToggleDebugMenu();
    EXPECT_TRUE(input->debugMenuOpen);
    // The three steps cover the finger going down, staying and lifting. With the menu closed, the
    // first would report a tap and the second a hold.
    app.Script().Hold({10, 10}, 2);
    app.Step();
    EXPECT_EQ(Read(), (Seen{false, false, false, false}));
    app.Step();
    EXPECT_EQ(Read(), (Seen{false, false, false, false}));
    app.Step();
    EXPECT_EQ(Read(), (Seen{false, false, true, true}));
    menu->ToggleDebugMenu();
    EXPECT_FALSE(input->debugMenuOpen);

    input->SetEnabled(false);  // unsubscribed while disabled
    menu->ToggleDebugMenu();
    EXPECT_FALSE(input->debugMenuOpen);
}

TEST_F(InputSystemTest, PositionsAndDeltas) {
    EXPECT_EQ(input->GetCurTouchPos(), Vector2::Zero());
    // The first step puts the finger at the start and the second moves it to the end, so the
    // touch's own delta is (30, 40).
    app.Script().Drag({100, 100}, {130, 140}, 1);
    app.Step();
    EXPECT_EQ(input->GetCurTouchPos(), Vector2(100, 100));
    app.Step();
    EXPECT_EQ(input->GetDeltaPosition(), Vector2(30, 40));

    // The drag is played out before the mouse takes over, because mouse movement is measured from
    // lastTouchPos rather than taken from the platform.
    app.RunScript();
    app.Step();
    app.Input().MoveMouse({50, 50});
    app.Input().PressMouse(MouseButton::Left);
    app.Step();
    // The press frame sets lastTouchPos to the current position, so the delta is zero although the
    // pointer is at (50, 50).
    EXPECT_EQ(input->GetDeltaPosition(), Vector2::Zero());
    app.Input().MoveMouse({60, 45});
    app.Step();
    EXPECT_EQ(input->GetCurTouchPos(), Vector2(60, 45));
    // From (50, 50) to (60, 45). This call also stores the new position, which is why the next one
    // finds no movement.
    EXPECT_EQ(input->GetDeltaPosition(), Vector2(10, -5));
    EXPECT_EQ(input->GetDeltaPosition(), Vector2::Zero()) << "measured from the previous call";
}
