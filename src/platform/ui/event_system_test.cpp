/*
 * Runs scripted touches and mouse moves through app frames and checks which objects get which
 * pointer events, in what order. The recorder components append "<object>.<Event>" lines to one
 * shared list, and Take hands that list over and empties it. A test builds its elements, steps a
 * frame, queues input, steps through it and compares what was taken. Because the list is shared,
 * events left untaken would show up in the next comparison.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/collider_shapes.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/mask.h"
#include "platform/ui/selectable_test_scene.h"

namespace Platform {
namespace {
using UiTestScene::Box;

// One list for all recorders, so the order of events between different objects can be checked too.
std::vector<std::string> seen;

// The exchange leaves the list empty, so the next check sees only what was delivered after this
// one.
std::vector<std::string> Take() {
    return std::exchange(seen, {});
}

// Hears the press family of events and writes them down as "<object>.<Event>".
class PressRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler {
public:
    // A copy of the data from the latest event. It can be read after the frame, but the next event
    // to this object overwrites it, so after a whole tap it holds the Exit event.
    PointerEventData last;

    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }

private:
    void Note(const char* event, const PointerEventData& e) {
        seen.push_back(gameObject().Name() + "." + event);
        last = e;
    }
};

// Hears the drag family, as a scroll view would.
class DragRecorder : public Component,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    Vector2 dragged;  // the sum of the deltas its drag events carried

    void OnInitializePotentialDrag(PointerEventData&) override { Note("Init"); }
    void OnBeginDrag(PointerEventData&) override { Note("Begin"); }
    void OnDrag(PointerEventData& e) override {
        // Only drag events add up here. The distance covered before the drag began is not in the
        // sum.
        dragged += e.delta;
        Note("Drag");
    }
    void OnEndDrag(PointerEventData&) override { Note("End"); }

private:
    void Note(const char* event) { seen.push_back(gameObject().Name() + "." + event); }
};

using Events = std::vector<std::string>;

class EventSystemTest : public UiTestScene::InterfaceTest {
protected:
    // The list outlives each fixture, so a test that stopped early could otherwise leave its
    // events to the next one.
    EventSystemTest() { seen.clear(); }

    // Taps the point and returns what the two frames (press, release) delivered.
    Events TapAt(Vector2 point) {
        app.Script().Tap(point);
        app.Step(2);
        return Take();
    }
};

// The front area (200 to 300 on both axes) lies wholly inside the back area (100 to 500), so a tap
// at its centre, (250, 250), is over both and the event system has to choose.
const Rect BACK_AREA(100, 100, 400, 400);
const Rect FRONT_AREA(200, 200, 100, 100);

TEST_F(EventSystemTest, ATapGoesToTheTopMostTargetThatTakesPointerEvents) {
    GameObject& back = Element("Back", nullptr, BACK_AREA);
    back.AddComponent<PressRecorder>();
    GameObject& front = Element("Front", nullptr, FRONT_AREA);
    front.AddComponent<PressRecorder>();
    const Events backTap{"Back.Enter", "Back.Down", "Back.Up", "Back.Click", "Back.Exit"};
    const Events frontTap{"Front.Enter", "Front.Down", "Front.Up", "Front.Click", "Front.Exit"};

    // The lambdas capture nothing, which lets them convert to plain function pointers. The
    // expected lists are held by reference, so they must be declared before the table and outlive
    // it.
    struct Case {
        const char* name;
        void (*change)(GameObject& front);
        void (*undo)(GameObject& front);
        const Events& expected;
    };
    const Case cases[] = {
        {"front drawn last", [](GameObject&) {}, [](GameObject&) {}, frontTap},
        {"not a raycast target", [](GameObject& f) { f.GetComponent<Box>()->raycastTarget = false; },
         [](GameObject& f) { f.GetComponent<Box>()->raycastTarget = true; }, backTap},
        {"group lets rays through",
         [](GameObject& f) { f.AddComponent<CanvasGroup>().blocksRaycasts = false; },
         [](GameObject& f) { Destroy(*f.GetComponent<CanvasGroup>()); }, backTap},
        {"graphic disabled", [](GameObject& f) { f.GetComponent<Box>()->SetEnabled(false); },
         [](GameObject& f) { f.GetComponent<Box>()->SetEnabled(true); }, backTap},
        {"object inactive", [](GameObject& f) { f.SetActive(false); },
         [](GameObject& f) { f.SetActive(true); }, backTap},
        {"drawn first", [](GameObject& f) { f.transform().SetAsFirstSibling(); },
         [](GameObject& f) { f.transform().SetAsLastSibling(); }, backTap},
    };
    // All cases share the same two elements, so each undo must fully restore the front one, or the
    // following cases would start from the wrong state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(front);
        app.Step();
        // No case moves the front element, so its centre stays at (250, 250) even while it is
        // inactive or drawn first.
        EXPECT_EQ(TapAt(CenterOf(front)), c.expected);
        c.undo(front);
        app.Step();
    }
    EXPECT_EQ(TapAt({10, 10}), Events{}) << "nothing there";
}

// The window spans y 100 to 500 while the sheet inside it spans 100 to 1100. At (300, 300) the
// sheet is visible and takes the tap; at (300, 800) the point is on the sheet but above the
// window, so the tap falls through to the back element.
TEST_F(EventSystemTest, WhatAMaskHidesCannotBeTapped) {
    GameObject& back = Element("Back", nullptr, Rect(0, 0, 1080, 1920));
    back.AddComponent<PressRecorder>();
    GameObject& window = Element("Window", nullptr, BACK_AREA);
    window.AddComponent<Mask>();
    GameObject& sheet = Element("Sheet", &window, Rect(100, 100, 400, 1000));  // runs out of the top
    sheet.AddComponent<PressRecorder>();
    app.Step();

    EXPECT_EQ(TapAt({300, 300}),
              (Events{"Sheet.Enter", "Sheet.Down", "Sheet.Up", "Sheet.Click", "Sheet.Exit"}));
    EXPECT_EQ(TapAt({300, 800}), (Events{"Back.Enter", "Back.Down", "Back.Up", "Back.Click", "Back.Exit"}))
        << "the sheet is there but out of sight";
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstParentThatHandlesThem) {
    GameObject& panel = Element("Panel", nullptr, BACK_AREA);
    panel.AddComponent<PressRecorder>();
    GameObject& label = Element("Label", &panel, FRONT_AREA);
    GameObject& icon = Element("Icon", &label, Rect(220, 220, 20, 20));
    app.Step();

    // Neither the icon nor the label has a handler yet, so a hit on the icon climbs two levels to
    // the panel.
    EXPECT_EQ(TapAt(CenterOf(icon)),
              (Events{"Panel.Enter", "Panel.Down", "Panel.Up", "Panel.Click", "Panel.Exit"}));
    // The recorder's copy dates from the Exit event, so the field was already empty when Exit was
    // delivered.
    EXPECT_EQ(panel.GetComponent<PressRecorder>()->last.rawPointerPress.Get(), nullptr)
        << "cleared after release";

    // A handler switched off is skipped over; the next one up takes the events.
    label.AddComponent<PressRecorder>().SetEnabled(false);
    // The label's centre, (250, 250), is outside the icon, which ends at 240, so here the label
    // itself is hit.
    EXPECT_EQ(TapAt(CenterOf(label)),
              (Events{"Panel.Enter", "Panel.Down", "Panel.Up", "Panel.Click", "Panel.Exit"}));
    label.GetComponent<PressRecorder>()->SetEnabled(true);
    // Enter and Exit go to every handler up the chain, innermost first, while Down, Up and Click
    // stop at the nearest one. That is why the panel is entered and left but not pressed.
    EXPECT_EQ(TapAt(CenterOf(icon)), (Events{"Label.Enter", "Panel.Enter", "Label.Down", "Label.Up",
                                             "Label.Click", "Label.Exit", "Panel.Exit"}));
}

TEST_F(EventSystemTest, PressAndReleaseArriveInTheirFramesWithThePointerData) {
    GameObject& target = Element("Target", nullptr, BACK_AREA);
    auto& recorder = target.AddComponent<PressRecorder>();
    app.Step();
    const Vector2 at = CenterOf(target);
    // The tap starts at once with finger 3. An id other than 0 shows that the finger's own id
    // reaches the event data.
    app.Script().Tap(at, 0, 3);

    app.Step();
    EXPECT_EQ(Take(), (Events{"Target.Enter", "Target.Down"}));
    EXPECT_EQ(recorder.last.pointerId, 3);
    EXPECT_EQ(recorder.last.pressPosition, at);
    EXPECT_EQ(recorder.last.pointerCurrentRaycast.graphic.Get(), target.GetComponent<Box>());
    EXPECT_TRUE(events.IsPointerOverInterface(3));
    EXPECT_FALSE(events.IsPointerOverInterface(4)) << "no such finger";

    app.Step();
    EXPECT_EQ(Take(), (Events{"Target.Up", "Target.Click", "Target.Exit"}));
    EXPECT_EQ(recorder.last.clickCount, 1);
    // One more frame without input shows that the release left nothing to deliver later.
    app.Step();
    EXPECT_EQ(Take(), Events{});
    EXPECT_EQ(events.GetPointer(3), nullptr) << "a lifted finger is no longer followed";
    EXPECT_FALSE(events.IsPointerOverInterface(3));
}

// What counts is where the finger is when it lifts, not whether it stayed there: sliding off and
// back still clicks. Up goes to the pressed object even when the release happens elsewhere.
TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedObject) {
    GameObject& target = Element("Target", nullptr, FRONT_AREA);
    target.AddComponent<PressRecorder>();
    // This element has no recorder, so sliding onto it adds no events of its own to the expected
    // lists.
    GameObject& other = Element("Other", nullptr, Rect(600, 600, 100, 100));
    app.Step();
    const Vector2 on = CenterOf(target), off = CenterOf(other);

    struct Case {
        const char* name;
        std::vector<Vector2> path;  // after the press at `on`, one position a frame; released at the last
        Events expected;
    };
    const Case cases[] = {
        {"slides off and lets go elsewhere",
         {off},
         {"Target.Enter", "Target.Down", "Target.Exit", "Target.Up"}},
        {"slides off and comes back",
         {off, on},
         {"Target.Enter", "Target.Down", "Target.Exit", "Target.Enter", "Target.Up", "Target.Click",
          "Target.Exit"}},
        {"moves a little but stays on it",
         {on + Vector2(4, -3)},
         {"Target.Enter", "Target.Down", "Target.Up", "Target.Click", "Target.Exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.Script().Press(on);
        // The press takes frame 0, so position i belongs to frame i + 1 and the release to the
        // frame after the last position. For the path {off, on} the moves fall in frames 1 and 2
        // and the release in frame 3.
        for (size_t i = 0; i < c.path.size(); ++i) app.Script().Move(c.path[i], static_cast<int>(i) + 1);
        app.Script().Release(static_cast<int>(c.path.size()) + 1);
        app.RunScript();
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(EventSystemTest, ADragPastTheThresholdGoesToTheDragReceiverAndCancelsTheClick) {
    GameObject& list = Element("List", nullptr, BACK_AREA);
    auto& dragger = list.AddComponent<DragRecorder>();
    GameObject& item = Element("Item", &list, FRONT_AREA);
    item.AddComponent<PressRecorder>();
    app.Step();
    const Vector2 from = CenterOf(item);

    // The list is told of a possible drag at the press already, so Init arrives even though this
    // movement never becomes a drag and the item still gets its click.
    app.Script().Drag(from, from + Vector2(0, 8), 1);  // within 10 px: still a tap
    app.RunScript();
    EXPECT_EQ(Take(), (Events{"Item.Enter", "Item.Down", "List.Init", "Item.Up", "Item.Click", "Item.Exit"}));

    app.Script().Drag(from, from + Vector2(0, 30), 3);  // 10 px a frame
    // These two frames are the press and the move to 10 px. The next frame reaches 20 px, which is
    // the first distance above the threshold.
    app.Step(2);
    EXPECT_EQ(Take(), (Events{"Item.Enter", "Item.Down", "List.Init"}))
        << "10 px is not more than the threshold";
    app.Step();
    EXPECT_EQ(Take(), (Events{"Item.Up", "List.Begin", "List.Drag"}))
        << "the item is let go as the drag begins";
    app.RunScript();
    EXPECT_EQ(Take(), (Events{"List.Drag", "List.End", "Item.Exit"}));
    // The drag events come at 20 px and at 30 px and carry 10 px each. The first 10 px were used
    // up in reaching the threshold.
    EXPECT_EQ(dragger.dragged, Vector2(0, 20)) << "the moves from the drag's beginning on";

    // Pressed and dragged alike (a knob): it keeps its press through the drag but gets no click.
    GameObject& knob = Element("Knob", nullptr, Rect(700, 700, 100, 100));
    knob.AddComponent<PressRecorder>();
    knob.AddComponent<DragRecorder>();
    app.Step();
    app.Script().Drag(CenterOf(knob), CenterOf(knob) + Vector2(20, 0), 2);
    app.RunScript();
    // The first move only reaches the threshold and the second passes it, so there is a single
    // Drag. Unlike the item in the list, the knob gets its Up at the release, just before End.
    EXPECT_EQ(Take(), (Events{"Knob.Enter", "Knob.Down", "Knob.Init", "Knob.Begin", "Knob.Drag", "Knob.Up",
                              "Knob.End", "Knob.Exit"}));
}

TEST_F(EventSystemTest, TheDragThresholdIsInCanvasPixels) {
    canvas->SetScaleFactor(2.0f);
    GameObject& list = Element("List", nullptr, BACK_AREA);
    list.AddComponent<DragRecorder>();
    app.Step();
    const Vector2 from = CenterOf(list);
    struct Case {
        float threshold;
        float moved;  // screen pixels
        bool drags;
    };
    // At a scale factor of 2 a screen distance counts half: 15 px is 7.5 canvas pixels, under a
    // threshold of 10 but over one of 5, and 25 px is 12.5, over 10.
    for (const Case& c : {Case{10, 15, false}, Case{10, 25, true}, Case{5, 15, true}}) {
        events.dragThreshold = c.threshold;
        app.Script().Drag(from, from + Vector2(c.moved, 0), 1);
        app.RunScript();
        const Events got = Take();
        // Only the beginnings are counted, as Init is sent for a press whether or not a drag
        // follows.
        EXPECT_EQ(std::count(got.begin(), got.end(), "List.Begin"), c.drags ? 1 : 0)
            << c.threshold << " " << c.moved;
    }
}

TEST_F(EventSystemTest, GroupsThatAreNotInteractableSwitchOffTheirButtons) {
    GameObject& panel = Element("Panel", nullptr, BACK_AREA);
    GameObject& go = Element("Button", &panel, FRONT_AREA);
    int clicks = 0;
    // The lambda writes to clicks by reference. Declared before the subscription, the counter is
    // also destroyed after it.
    Subscription counting = go.AddComponent<Button>().onClick.Subscribe([&clicks] { ++clicks; });
    app.Step();

    TapAt(CenterOf(go));
    EXPECT_EQ(clicks, 1);
    // The group goes on the panel, not on the button, so the setting has to reach the button from
    // its parent.
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.interactable = false;
    // No frame is stepped after the setting changes, so the frames of the tap itself must already
    // respect it.
    TapAt(CenterOf(go));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(go.GetComponent<Button>()->CurrentSelectionState(), SelectionState::Disabled);
    group.interactable = true;
    TapAt(CenterOf(go));
    EXPECT_EQ(clicks, 2);
}

// Buttons keep the groups above them between frames; the groups' settings still count as they change.
TEST_F(EventSystemTest, ButtonsFollowTheirGroupsSettingsAndTheirComingAndGoing) {
    GameObject& panel = Element("Panel", nullptr, BACK_AREA);
    GameObject& row = Element("Row", &panel, BACK_AREA);
    GameObject& go = Element("Button", &row, FRONT_AREA);
    const Button& button = go.AddComponent<Button>();
    CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
    outer.interactable = false;
    app.Step();
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);

    CanvasGroup& inner = row.AddComponent<CanvasGroup>();
    app.Step();
    // The inner group is interactable, but that does not lift the outer group's ban: one group
    // that says no is enough.
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);
    inner.ignoreParentGroups = true;  // the row no longer hears the panel
    // Changed settings are checked with no step in between, so the button must read them from its
    // groups when asked. Only adding or destroying a group is given a frame first.
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal);
    inner.interactable = false;
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);
    inner.SetEnabled(false);
    // The state is the same as before but the reason is not: a disabled group loses both its own
    // ban and its power to shut out the groups above it.
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);  // the panel counts again
    Destroy(outer);
    app.Step();
    // With the outer group gone and the inner one disabled, no group is left to hold the button
    // back, although the inner one still says it is not interactable.
    EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Normal);
}

TEST_F(EventSystemTest, TapsOnSceneObjectsGoThroughTheMainCameraUnlessTheInterfaceIsOnTop) {
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetPosition({0, 0, -10});
    eye.AddComponent<Camera>();
    GameObject& crate = GameObject::Create("Crate");
    crate.AddComponent<BoxCollider>();
    auto& recorder = crate.AddComponent<PressRecorder>();
    GameObject& far = GameObject::Create("Far");
    far.transform().SetPosition({0, 0, 5});
    // The wide slab stands behind the crate. A ray through the middle meets both and the nearer
    // crate wins, while one at x 100 misses the crate and meets only the slab.
    far.AddComponent<BoxCollider>().size = Vector3(20, 20, 1);
    far.AddComponent<PressRecorder>();
    app.Step();
    const Vector2 middle(540, 960);

    // Holding for a frame leaves the finger down after the first step, so the pointer can be
    // queried before it is lifted.
    app.Script().Hold(middle, 1);
    app.Step();
    EXPECT_FALSE(events.IsPointerOverInterface(0)) << "a scene object is no interface";
    app.Step();
    EXPECT_EQ(Take(), (Events{"Crate.Enter", "Crate.Down", "Crate.Up", "Crate.Click", "Crate.Exit"}));
    // This refers into the recorder's copy, so it must be read before the crate hears another
    // event. The copy is from Exit, which shows that the press raycast is still filled in after
    // the release.
    const RaycastResult& hit = recorder.last.pointerPressRaycast;
    EXPECT_EQ(hit.collider.Get(), crate.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.graphic.Get(), nullptr);
    EXPECT_TRUE(ApproxEqual(hit.worldPosition, {0, 0, -0.5f}, 1e-3f));
    // The camera is at z -10 and the crate's near face at z -0.5, which gives 9.5 less the near
    // plane's distance.
    EXPECT_NEAR(hit.distance, 9.5f - eye.GetComponent<Camera>()->nearClipPlane, 1e-3f)
        << "measured from the near plane, where camera rays start";

    EXPECT_EQ(TapAt({100, 960}), (Events{"Far.Enter", "Far.Down", "Far.Up", "Far.Click", "Far.Exit"}));

    Element("Overlay", nullptr, Rect(440, 860, 200, 200));
    app.Step();
    app.Script().Hold(middle, 1);
    app.Step();
    EXPECT_TRUE(events.IsPointerOverInterface(0));
    app.Step();
    EXPECT_EQ(Take(), Events{}) << "the interface is hit first and handles nothing";
    std::vector<RaycastResult> all;
    events.RaycastAll(middle, all);
    // All hits are listed, including those behind the first: the interface comes before scene
    // objects, and those follow by distance.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject.Get()->Name(), "Overlay");
    EXPECT_EQ(all[1].gameObject.Get(), &crate);
    EXPECT_EQ(all[2].gameObject.Get(), &far);
}

TEST_F(EventSystemTest, TheMouseCountsOnlyWhenNoFingerReportsTheSamePress) {
    GameObject& target = Element("Target", nullptr, BACK_AREA);
    target.AddComponent<PressRecorder>();
    app.Step();
    const Vector2 at = CenterOf(target);

    // The desktop backend: one click arrives as finger 0 and as the left button.
    app.Input().MoveMouse(at);
    app.Input().PressTouch(0, at);
    app.Input().PressMouse(MouseButton::Left);
    app.Step();
    app.Input().ReleaseTouch(0);
    app.Input().ReleaseMouse(MouseButton::Left);
    app.Step();
    // Two devices reported the press, yet there is one set of events, so the click was not counted
    // twice.
    EXPECT_EQ(Take(), (Events{"Target.Enter", "Target.Down", "Target.Up", "Target.Click", "Target.Exit"}));
    app.Step();
    EXPECT_EQ(Take(), Events{"Target.Enter"}) << "with the finger gone the mouse hovers";
    EXPECT_TRUE(events.IsPointerOverInterface());

    // A mouse on its own: hover, click, leave.
    app.Script().Click(at);
    app.Script().Click(at, 2);
    app.RunScript();
    // The mouse was already hovering, so no Enter comes before the clicks and no Exit after them.
    EXPECT_EQ(Take(), (Events{"Target.Down", "Target.Up", "Target.Click", "Target.Down", "Target.Up",
                              "Target.Click"}));
    EXPECT_EQ(target.GetComponent<PressRecorder>()->last.clickCount, 2) << "two quick clicks";
    EXPECT_EQ(target.GetComponent<PressRecorder>()->last.pointerId, PointerEventData::MOUSE_POINTER_ID);
    app.Input().MoveMouse({5, 5});
    app.Step();
    EXPECT_EQ(Take(), Events{"Target.Exit"});
}

TEST_F(EventSystemTest, EachFingerIsItsOwnPointer) {
    GameObject& left = Element("Left", nullptr, Rect(0, 0, 500, 500));
    left.AddComponent<PressRecorder>();
    GameObject& right = Element("Right", nullptr, Rect(580, 0, 500, 500));
    right.AddComponent<PressRecorder>();
    app.Step();

    // Finger 0 is held for three frames and finger 1 taps from frame 1 on, so the second press and
    // release both fall within the first finger's hold. Neither disturbs the other's events.
    app.Script().Hold(CenterOf(left), 3, 0, 0);
    app.Script().Tap(CenterOf(right), 1, 1);
    app.Step(2);
    EXPECT_EQ(Take(), (Events{"Left.Enter", "Left.Down", "Right.Enter", "Right.Down"}));
    EXPECT_EQ(right.GetComponent<PressRecorder>()->last.pointerId, 1);
    app.RunScript();
    EXPECT_EQ(Take(),
              (Events{"Right.Up", "Right.Click", "Right.Exit", "Left.Up", "Left.Click", "Left.Exit"}));
}

TEST_F(EventSystemTest, ADestroyedPressTargetIsForgottenAndItsParentStillLeft) {
    GameObject& panel = Element("Panel", nullptr, BACK_AREA);
    panel.AddComponent<PressRecorder>();
    GameObject& item = Element("Item", &panel, FRONT_AREA);
    item.AddComponent<PressRecorder>();
    app.Step();

    app.Script().Hold(CenterOf(item), 3);
    app.Step();
    // The panel is entered along with the item but gets no Down, because the item handled the
    // press.
    EXPECT_EQ(Take(), (Events{"Item.Enter", "Panel.Enter", "Item.Down"}));
    Destroy(item);
    app.RunScript();
    // The destroyed item hears neither Up nor Exit. The panel had its Enter, so it still gets the
    // matching Exit.
    EXPECT_EQ(Take(), (Events{"Panel.Exit"})) << "no click for the panel: it was never pressed";
}

}  // namespace
}  // namespace Platform
