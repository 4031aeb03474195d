/*
 * Drives toggles with scripted taps and direct calls, alone and in groups. The fixture builds
 * toggles in a column and logs their notifications in one shared vector, so the tests can check
 * which toggles reported, in what order, and that quiet or refused changes reported nothing.
 */
#include "platform/ui/toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/selectable_test_scene.h"
#include "platform/ui/toggle_group.h"

namespace Platform {
namespace {
using UiTestScene::Box;

class ToggleTest : public UiTestScene::InterfaceTest {
protected:
    // A toggle with a checkmark, at row `index` of a column; its changes are written to `changes`.
    Toggle& MakeToggle(const std::string& name, int index) {
        // Rows start at 1500, 1300 and 1100 and are 150 high, so they do not overlap and a tap at
        // a centre meets one toggle.
        const float y = 1500.0f - 200.0f * static_cast<float>(index);
        GameObject& go = Element(name, nullptr, Rect(100, y, 400, 150));
        GameObject& check = Element(name + "Check", &go, Rect(120, y + 20, 100, 100));
        Toggle& toggle = go.AddComponent<Toggle>();
        toggle.graphic = check.GetComponent<Box>();
        subscriptions.push_back(toggle.onValueChanged.Subscribe(
            [this, name](bool on) { changes.push_back(name + (on ? "+" : "-")); }));
        return toggle;
    }

    void TapOn(const Toggle& toggle) {
        app.Script().Tap(CenterOf(toggle.gameObject()));
        app.RunScript();
    }

    static bool CheckShown(const Toggle& toggle) { return toggle.graphic->IsActiveAndEnabled(); }

    std::vector<std::string> changes;
    std::vector<Subscription> subscriptions;
};

using Changes = std::vector<std::string>;

TEST_F(ToggleTest, ATapFlipsItAndTheCheckmarkFollows) {
    Toggle& sound = MakeToggle("Sound", 0);
    app.Step();
    EXPECT_FALSE(sound.IsOn());
    EXPECT_FALSE(CheckShown(sound));

    TapOn(sound);
    EXPECT_TRUE(sound.IsOn());
    EXPECT_TRUE(CheckShown(sound));
    TapOn(sound);
    EXPECT_FALSE(sound.IsOn());
    EXPECT_FALSE(CheckShown(sound));
    EXPECT_EQ(changes, (Changes{"Sound+", "Sound-"}));

    // The quiet call turns it on without a log entry; the next call finds the state unchanged and
    // returns before notifying.
    sound.SetIsOnWithoutNotify(true);
    sound.SetIsOn(true);
    EXPECT_TRUE(CheckShown(sound));
    sound.SetInteractable(false);
    TapOn(sound);
    EXPECT_TRUE(sound.IsOn());
    EXPECT_EQ(changes, (Changes{"Sound+", "Sound-"}))
        << "quiet changes, no change and disabled taps tell nobody";
}

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
    ToggleGroup& group = GameObject::Create("Tabs").AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("A", 0);
    Toggle& b = MakeToggle("B", 1);
    Toggle& c = MakeToggle("C", 2);
    for (Toggle* t : {&a, &b, &c}) t->SetGroup(&group);
    // The step runs the group's Start, where EnsureValidState turns on the first toggle.
    app.Step();
    EXPECT_EQ(group.FirstActiveToggle(), &a) << "starting with none on, the first is switched on";
    EXPECT_EQ(changes, Changes{"A+"});
    changes.clear();

    TapOn(b);
    // A reports first because the group turns the others off before B invokes its own event.
    EXPECT_EQ(changes, (Changes{"A-", "B+"}));
    EXPECT_TRUE(CheckShown(b));
    EXPECT_FALSE(CheckShown(a));
    // No other toggle is on, so Set returns early and logs nothing.
    TapOn(b);
    EXPECT_TRUE(b.IsOn()) << "the one that is on stays on";
    c.SetIsOn(true);
    // The log was not cleared after the tap on B, so its two entries come first.
    EXPECT_EQ(changes, (Changes{"A-", "B+", "B-", "C+"}));
    changes.clear();

    group.allowSwitchOff = true;
    TapOn(c);
    EXPECT_FALSE(group.AnyTogglesOn());
    a.SetIsOn(true);
    // Turns A off quietly, which is why no "A-" follows below.
    group.SetAllTogglesOff(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(changes, (Changes{"C-", "A+"}));
}

TEST_F(ToggleTest, JoiningOrLeavingAGroup) {
    ToggleGroup& group = GameObject::Create("Tabs").AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("A", 0);
    Toggle& b = MakeToggle("B", 1);
    // Both can be on here because neither has a group yet.
    a.SetIsOn(true);
    b.SetIsOn(true);
    a.SetGroup(&group);
    b.SetGroup(&group);
    EXPECT_FALSE(a.IsOn()) << "the newcomer that is on wins";
    EXPECT_TRUE(b.IsOn());

    // Leaving only unregisters; B keeps its state.
    b.SetGroup(nullptr);
    EXPECT_EQ(group.Toggles().size(), 1u);
    a.SetIsOn(true);
    EXPECT_TRUE(b.IsOn()) << "out of the group, b is on its own";

    Destroy(b.gameObject());
    // A leaves too, so C is the only member when it is destroyed.
    a.SetGroup(nullptr);
    Toggle& c = MakeToggle("C", 2);
    c.SetGroup(&group);
    Destroy(c.gameObject());
    app.Step();
    EXPECT_TRUE(group.Toggles().empty()) << "destroyed toggles leave the group";
}

}  // namespace
}  // namespace Platform
