/*
 * Drives a ScrollRect with scripted presses, moves and releases, and checks where its content ends
 * up. The fixture builds a vertical list taller than its view, with inertia off, and counts the
 * change notifications; tests switch on what they need. Input is queued on the script and takes
 * effect as the app steps, so positions are read after stepping. The expected distances leave out
 * the first step of each drag, because that step only gets the drag started.
 */
#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/selectable_test_scene.h"

namespace Platform {
namespace {

// Covers y 400 to 1200, so the pointer positions in the tests have to lie in that range to press
// on the list.
const Rect VIEW(100, 400, 600, 800);
constexpr float CONTENT_HEIGHT = 2400.0f;  // 1600 more than the view shows

class ScrollRectTest : public UiTestScene::InterfaceTest {
protected:
    ScrollRectTest() {
        GameObject& view = Element("List", nullptr, VIEW);
        GameObject& list = Element("Content", &view, VIEW);
        content = &RectOf(list);
        // Hung from the top of the view, as a list is.
        content->Place({0.5f, 1.0f}, {VIEW.width, CONTENT_HEIGHT}, Vector2::Zero(), {0.5f, 1.0f});
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        // With no momentum, positions after a drag are exact; the fling test turns it back on.
        scroll->inertia = false;
        moves = scroll->onValueChanged.Subscribe([this](Vector2 p) {
            ++changes;
            lastReported = p;
        });
        app.Step();
    }

    // Presses at `from` and moves to `to` in `frames` equal steps, without letting go.
    void DragWithoutRelease(Vector2 from, Vector2 to, int frames) {
        app.Script().Press(from);
        for (int i = 1; i <= frames; ++i) {
            // Step i lies at i / frames of the way, so the last one lands exactly on `to`.
            app.Script().Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), i);
        }
        // One frame for the press and one for each move.
        app.Step(frames + 1);
    }
    void Release() {
        app.Script().Release(0);
        app.Step();
    }

    // 0 with the list at its top and 1600 at its bottom, so it reads as the distance scrolled.
    float ContentY() const { return content->AnchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Subscription moves;
    int changes = 0;
    Vector2 lastReported;
};

TEST_F(ScrollRectTest, TheContentFollowsTheFingerOnTheAxesThatScroll) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "starts at the top";
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentY(), 800.0f);
    EXPECT_EQ(changes, 1);

    // 30 px a frame up and 3 to the side; the drag begins after the first step, which is over the threshold.
    DragWithoutRelease({400, 600}, {430, 900}, 10);
    EXPECT_TRUE(scroll->IsDragging());
    Release();
    EXPECT_FALSE(scroll->IsDragging());
    // Ten steps of 30 px, of which nine move the content.
    EXPECT_NEAR(ContentY(), 800.0f + 270.0f, 1e-3f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f) << "not a horizontal list";
    // Moving the content up shows what lies lower, so the value falls: 0.5 - 270 / 1600 = 0.33125.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f - 270.0f / 1600.0f, 1e-5f);
    EXPECT_EQ(changes, 1 + 9) << "the first drag event starts where the drag began: no move";
    EXPECT_EQ(lastReported, scroll->NormalizedPosition());
    app.Step(30);
    EXPECT_NEAR(ContentY(), 1070.0f, 1e-3f) << "without inertia it stays where it was let go";
}

TEST_F(ScrollRectTest, EachMovementTypeTreatsThePullPastTheEdgeItsOwnWay) {
    struct Case {
        ScrollMovementType type;
        float lowestWhileHeld, highestWhileHeld;  // the content's y with the finger still down
        float settled;                            // a second after letting go
    };
    // The held values are ranges because of the elastic case. Its 270 px pull shows as about 125
    // px, and the test asks just that the content gives way by less than the finger moved. The
    // other two types have exact answers, so both their bounds are equal.
    const Case cases[] = {
        {ScrollMovementType::Unrestricted, -270.0f, -270.0f, -270.0f},
        {ScrollMovementType::Clamped, 0.0f, 0.0f, 0.0f},
        {ScrollMovementType::Elastic, -269.0f, -1.0f, 0.0f},  // rubber-banded, then springs back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        scroll->movementType = c.type;
        // Puts the content back at y 0, since the unrestricted case leaves it at -270.
        scroll->SetVerticalNormalizedPosition(1.0f);
        // Pulling the top of the list down, away from the view's top edge.
        DragWithoutRelease({400, 1100}, {400, 800}, 10);
        EXPECT_GE(ContentY(), c.lowestWhileHeld - 1e-3f);
        EXPECT_LE(ContentY(), c.highestWhileHeld + 1e-3f);
        Release();
        app.RunSeconds(1.0);
        // The tolerance is half a pixel because the spring closes in on the edge gradually.
        EXPECT_NEAR(ContentY(), c.settled, 0.5f);
    }
}

TEST_F(ScrollRectTest, AFlingCarriesOnSlowsDownAndStopsUnderAFinger) {
    scroll->inertia = true;
    scroll->movementType = ScrollMovementType::Clamped;
    // Starts at y 400, which leaves 1200 px ahead, so the edge does not interfere while the speed
    // is compared.
    scroll->SetVerticalNormalizedPosition(0.75f);
    DragWithoutRelease({400, 500}, {400, 700}, 4);
    Release();
    const float released = ContentY();
    EXPECT_GT(scroll->Velocity().y, 0.0f);
    app.Step();
    EXPECT_GT(ContentY(), released) << "it keeps going";
    const float speed = scroll->Velocity().y;
    app.Step(5);
    EXPECT_LT(scroll->Velocity().y, speed) << "and slows down";

    app.Script().Hold({400, 800}, 10);
    app.Step();
    EXPECT_EQ(scroll->Velocity(), Vector2::Zero()) << "a finger on the list catches it";
    const float caught = ContentY();
    app.Step(5);
    EXPECT_FLOAT_EQ(ContentY(), caught);
    // Plays the rest of the hold, so the finger is up before the next drag is queued.
    app.RunScript();

    // Starts at y 1440, just 160 px from the end, and the drag below covers more than that.
    scroll->SetVerticalNormalizedPosition(0.1f);
    DragWithoutRelease({400, 500}, {400, 900}, 4);
    Release();
    // Clamping stops the content but not the speed, which has to die away by itself. After five
    // seconds 0.135^5, about 0.000045, of it is left, which brings anything up to some 22000 units
    // per second below the resting speed.
    app.RunSeconds(5.0);
    EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f) << "clamped at the bottom of the list";
}

TEST_F(ScrollRectTest, AButtonInTheListScrollsItWhenDraggedAndClicksWhenTapped) {
    // A child of the content, so the press lands on the button while the list around it has to
    // take over the drag.
    GameObject& item = Element("Item", &content->gameObject(), Rect(150, 900, 500, 150));
    int clicks = 0;
    Subscription counting = item.AddComponent<Button>().onClick.Subscribe([&clicks] { ++clicks; });
    app.Step();
    const Vector2 at = CenterOf(item);

    app.Script().Drag(at, at + Vector2(0, 200), 5);
    app.RunScript();
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(ContentY(), 160.0f, 1e-3f) << "200 px, less the first step that crossed the threshold";
    EXPECT_EQ(item.GetComponent<Button>()->CurrentSelectionState(), SelectionState::Normal)
        << "the button was let go when the drag began";

    // The centre is looked up again because the button has moved up with the list.
    app.Script().Tap(CenterOf(item));
    app.RunScript();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Platform
