/*
 * Drives one button with scripted touches and mouse moves, and checks how often onClick runs and
 * which tint its graphic shows. The fixture builds the button beside a Box and counts clicks; each
 * test queues input and then steps the app, because queued input does nothing until a frame runs.
 * Calls made straight on the button take effect at once and need no step.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "platform/ui/selectable_test_scene.h"

namespace Platform {
namespace {
using UiTestScene::Box;

class ButtonTest : public UiTestScene::InterfaceTest {
protected:
    ButtonTest() {
        GameObject& go = Element("Play", nullptr, Rect(300, 800, 480, 160));
        box = go.GetComponent<Box>();
        box->SetColor(BASE);
        button = &go.AddComponent<Button>();
        counting = button->onClick.Subscribe([this] { ++clicks; });
        app.Step();
        at = CenterOf(go);
    }

    // The expected colour is the graphic's own colour times the state's, so the tests follow
    // whatever state colours the button has.
    Color Tint(SelectionState state) const { return BASE * button->colors.For(state); }

    // Not white, so a graphic given the bare state colour instead of the product would fail.
    static constexpr Color BASE{0.5f, 1.0f, 0.8f, 1.0f};
    Box* box = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    Subscription counting;
    Vector2 at;
};

TEST_F(ButtonTest, ClicksOncePerTapAndNeverWhenLetGoElsewhere) {
    app.Script().Tap(at);
    // One frame plays only the press; the release comes in the frames after it.
    app.Step();
    EXPECT_EQ(clicks, 0) << "clicks on release, not on press";
    app.Step(3);
    EXPECT_EQ(clicks, 1);

    app.Script().Hold(at, 20);
    app.RunScript();
    EXPECT_EQ(clicks, 2) << "a long press is one click";

    // The button is 160 tall, so its edge is 80 from the centre and 400 is well outside.
    app.Script().Drag(at, at + Vector2(0, 400), 4);
    app.RunScript();
    EXPECT_EQ(clicks, 2) << "slid off before letting go";

    button->Press();
    EXPECT_EQ(clicks, 3) << "pressed from code";
}

TEST_F(ButtonTest, TheTargetGraphicShowsEachState) {
    ASSERT_EQ(button->targetGraphic.Get(), box) << "the graphic beside the button by default";
    const Vector2 off = at + Vector2(0, 400);
    struct Step {
        const char* name;
        void (*act)(InputScript&, Vector2 at, Vector2 off);
        SelectionState state;
    };
    // The steps build on each other and must stay in this order: one finger goes down, leaves,
    // returns and lifts. The lambdas capture nothing, so that they convert to plain function
    // pointers; the points come in as arguments instead.
    const Step steps[] = {
        {"untouched", [](InputScript&, Vector2, Vector2) {}, SelectionState::Normal},
        {"finger down", [](InputScript& s, Vector2 at, Vector2) { s.Press(at); }, SelectionState::Pressed},
        {"slid off", [](InputScript& s, Vector2, Vector2 off) { s.Move(off, 0); }, SelectionState::Normal},
        {"back on", [](InputScript& s, Vector2 at, Vector2) { s.Move(at, 0); }, SelectionState::Pressed},
        {"lifted", [](InputScript& s, Vector2, Vector2) { s.Release(0); }, SelectionState::Normal},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(app.Script(), at, off);
        app.Step();
        EXPECT_EQ(button->CurrentSelectionState(), step.state);
        EXPECT_TRUE(ApproxEqual(box->GetColor(), Tint(step.state)));
    }

    // The finger has lifted, so only the mouse resting over the button can account for the
    // highlight.
    app.Input().MoveMouse(at);
    app.Step();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Highlighted) << "a mouse over it";
    EXPECT_TRUE(ApproxEqual(box->GetColor(), Tint(SelectionState::Highlighted)));
    app.Input().MoveMouse({0, 0});
    app.Step();
    EXPECT_TRUE(ApproxEqual(box->GetColor(), Tint(SelectionState::Normal)));
}

TEST_F(ButtonTest, ANonInteractableButtonLooksDisabledAndIgnoresTaps) {
    button->SetInteractable(false);
    // Checked without a step: the tint changes within SetInteractable itself.
    EXPECT_TRUE(ApproxEqual(box->GetColor(), Tint(SelectionState::Disabled)));
    app.Script().Tap(at);
    app.RunScript();
    button->Press();
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(true);
    EXPECT_TRUE(ApproxEqual(box->GetColor(), Tint(SelectionState::Normal)));
    app.Script().Tap(at);
    app.RunScript();
    // Exactly one click, so the tap and the press made while it was locked were not saved up.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AColourSetFromOutsideIsTintedFromThenOn) {
    const Color gold{1.0f, 0.8f, 0.2f, 1.0f};
    // Set while the button shows its normal state; from here the tints multiply gold and no longer
    // BASE.
    box->SetColor(gold);
    app.Script().Hold(at, 2);
    // A single frame into the hold, so the finger is still down.
    app.Step();
    EXPECT_TRUE(ApproxEqual(box->GetColor(), gold * button->colors.For(SelectionState::Pressed)));
    app.RunScript();
    EXPECT_TRUE(ApproxEqual(box->GetColor(), gold)) << "the normal colour is white: the graphic's own colour";

    // Unlike SetInteractable(false), switching the component off shows no Disabled tint.
    button->SetEnabled(false);
    EXPECT_TRUE(ApproxEqual(box->GetColor(), gold)) << "a disabled button leaves its graphic alone";
}

}  // namespace
}  // namespace Platform
