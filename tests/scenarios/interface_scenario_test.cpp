// The interface as a player meets it: a canvas built in code on a phone-sized screen, its elements
// found by path and pressed through the input script, so the whole way from a finger to a handler
// (input snapshot, layout, hit test, event routing, the controls) is under test.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/ui_system.h"
#include "util/phone_scroll_rect.h"

using namespace Platform;

namespace {
// At this size an element laid out as 480 by 160 covers about 320 by 107 pixels, so distances in
// finger positions are not layout units: 200 pixels of drag are 300 units.
HeadlessSettings PhoneScreen() {
    HeadlessSettings settings;
    settings.screenWidth = 720;  // two thirds of the reference layout
    settings.screenHeight = 1280;
    return settings;
}

// The cast is unchecked, so the object must have been created with a RectTransform, as the canvas
// and everything from Child are.
RectTransform& RectOf(GameObject& object) {
    return static_cast<RectTransform&>(object.transform());
}
// The result goes straight to the input script as a finger position.
Vector2 CenterOf(GameObject& object) {
    return RectOf(object).WorldRect().Center();
}

GameObject& Child(const std::string& name, GameObject& parent) {
    GameObject& child = GameObject::CreateWith<RectTransform>(name, &parent.transform());
    child.AddComponent<Image>();
    return child;
}

// Googletest builds a new fixture for each test, so scroll positions and click counts never carry
// over between them.
class InterfaceScenario : public ::testing::Test {
protected:
    InterfaceScenario() {
        Log::SetEcho(false);
        app.GetEngine().AddSystem(ui);
        app.GetEngine().AddSystem(events);

        GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        GameObject& panel = Child("Panel", canvas);
        // With the panel filling the canvas, child anchors work as fractions of the screen: 0.25
        // of 720 puts the phone list's centre at x 180, and 0.75 puts the plain one's at 540.
        RectOf(panel).Stretch();
        GameObject& play = Child("PlayButton", panel);
        RectOf(play).Place({0.5f, 0.8f}, {480, 160});
        play.AddComponent<Button>();
        BuildList<PhoneScrollRect>("Phone", panel, {0.25f, 0.4f});
        BuildList<ScrollRect>("Plain", panel, {0.75f, 0.4f});
        // Tests read rectangles and press at once, so a frame runs over the finished tree first.
        app.Step();
    }

    // A vertical list whose content is three times the height of its masked viewport, scrolled to
    // the middle, with a button on it.
    template <class List>
    void BuildList(const std::string& name, GameObject& panel, Vector2 anchor) {
        GameObject& view = Child(name, panel);
        RectOf(view).Place(anchor, {400, 600});
        view.AddComponent<Mask>();
        GameObject& content = Child("Content", view);
        // Anchor and pivot both sit at the top edge, so the anchored y is the length scrolled
        // past: 0 at the top, 1200 at the end.
        RectOf(content).Place({0.5f, 1.0f}, {400, 1800}, {}, {0.5f, 1.0f});
        GameObject& icon = Child("App", content);
        RectOf(icon).Place({0.5f, 0.5f}, {300, 200});
        icon.AddComponent<Button>();
        List& list = view.AddComponent<List>();
        list.content = &RectOf(content);
        list.horizontal = false;
        // Set last, because the position depends on the content and both heights: half of the
        // hidden 1800 - 600 is 600, which brings the button to the middle of the viewport.
        list.SetVerticalNormalizedPosition(0.5f);
    }

    static Button& ButtonAt(const char* path) {
        GameObject* found = GameObject::FindByPath(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->GetComponent<Button>();
    }
    // Asking for the base type also finds the PhoneScrollRect, so one helper serves both lists.
    static ScrollRect& ListAt(const char* path) {
        return *GameObject::FindByPath(path)->GetComponent<ScrollRect>();
    }

    // Declared first, the app is constructed before the two systems and destroyed after them.
    HeadlessApp app{PhoneScreen()};
    UISystem ui;
    EventSystem events;
};

TEST_F(InterfaceScenario, TappingThePlayButtonClicksItExactlyOnce) {
    Button& play = ButtonAt("Canvas/Panel/PlayButton");
    int clicks = 0;
    // The subscription is a named local declared after the counter, so it ends before the counter
    // its handler refers to.
    Subscription counting = play.onClick.Subscribe([&clicks] { ++clicks; });

    app.Script().Tap(CenterOf(play.gameObject()));
    app.RunScript();
    // The extra frames would expose a second, late click.
    app.Step(30);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceScenario, SlidingOffThePlayButtonBeforeLettingGoDoesNotClick) {
    Button& play = ButtonAt("Canvas/Panel/PlayButton");
    int clicks = 0;
    Subscription counting = play.onClick.Subscribe([&clicks] { ++clicks; });
    const Vector2 on = CenterOf(play.gameObject());
    const Vector2 elsewhere = on + Vector2(0, -250);  // the empty panel below it

    app.Script().Press(on);
    app.Step();
    EXPECT_EQ(play.CurrentSelectionState(), SelectionState::Pressed);
    // Halfway is already 125 pixels below the centre, well past the button's half height of about
    // 53.
    app.Script().Move(on + (elsewhere - on) * 0.5f, 0);
    app.Script().Move(elsewhere, 1);
    app.Step(2);
    EXPECT_FALSE(play.IsPointerInside()) << "the finger left the button";
    EXPECT_EQ(play.CurrentSelectionState(), SelectionState::Normal);
    app.Script().Release(0);
    app.RunScript();
    app.Step(5);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InterfaceScenario, ThePhoneListIgnoresTheDragThatScrollsAPlainList) {
    struct Seen {
        Vector2 anchored;
        Vector2 normalized;
        int appClicks;
    };
    // The same swipe over each list, starting on the button in its middle.
    auto swipe = [this](const char* listPath, const char* appPath) {
        ScrollRect& list = ListAt(listPath);
        Button& appButton = ButtonAt(appPath);
        int clicks = 0;
        Subscription counting = appButton.onClick.Subscribe([&clicks] { ++clicks; });
        const Vector2 from = CenterOf(appButton.gameObject());
        // The finger rises from the viewport's centre by 200 pixels, half of its height on screen.
        app.Script().Drag(from, from + Vector2(0, 200), 8);
        app.RunScript();
        // Movement left over after the release gets time to play out before the positions are
        // read.
        app.Step(60);
        return Seen{list.content->AnchoredPosition(), list.NormalizedPosition(), clicks};
    };

    ScrollRect& phone = ListAt("Canvas/Panel/Phone");
    const Vector2 phoneBefore = phone.content->AnchoredPosition();
    const Seen phoneAfter = swipe("Canvas/Panel/Phone", "Canvas/Panel/Phone/Content/App");
    EXPECT_EQ(phoneAfter.anchored, phoneBefore);
    EXPECT_FLOAT_EQ(phoneAfter.normalized.y, 0.5f);
    EXPECT_EQ(phoneAfter.appClicks, 0)
        << "the phone took the drag, so the app under the finger was not clicked";

    ScrollRect& plain = ListAt("Canvas/Panel/Plain");
    const Vector2 plainBefore = plain.content->AnchoredPosition();
    const Seen plainAfter = swipe("Canvas/Panel/Plain", "Canvas/Panel/Plain/Content/App");
    // Unhindered, 200 pixels would move the content about 300 units, from 600 to 900; asking for
    // only 100 leaves room for whatever the drag's start uses up.
    EXPECT_GT(plainAfter.anchored.y, plainBefore.y + 100.0f) << "the same swipe scrolls a plain list";
    EXPECT_LT(plainAfter.normalized.y, 0.5f);
    EXPECT_EQ(plainAfter.appClicks, 0);

    // The phone's content moves when the phone's own code sets the position.
    phone.SetVerticalNormalizedPosition(0.0f);
    // A frame passes first, so the check also shows that the list's own update leaves the new
    // position alone.
    app.Step();
    EXPECT_FLOAT_EQ(phone.VerticalNormalizedPosition(), 0.0f);
    // Position 0 is the bottom, so y goes from 600 to the full hidden 1200.
    EXPECT_NEAR(phone.content->AnchoredPosition().y, phoneBefore.y + 600.0f, 1e-3f)
        << "half its hidden length";
}
}  // namespace
