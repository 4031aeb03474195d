/*
 * Drives a slider with scripted taps and drags and checks the value, the anchors that show it and
 * the list of values its listener was told. The fixture lays separate fill and handle areas over
 * one square 800 units wide, so a pointer offset divided by 800 is the change in normalized value.
 */
#include "platform/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/selectable_test_scene.h"

namespace Platform {
namespace {

// A square slider, so that every direction can use the same taps.
const Rect AREA(100, 500, 800, 800);

class SliderTest : public UiTestScene::InterfaceTest {
protected:
    SliderTest() {
        GameObject& go = Element("Volume", nullptr, AREA);
        GameObject& fillArea = Element("FillArea", &go, AREA, false);
        fill = &RectOf(Element("Fill", &fillArea, AREA));
        // With no size added to its anchors, the fill is exactly the span between them, which the
        // slider moves.
        fill->SetSizeDelta(Vector2::Zero());
        GameObject& handleArea = Element("HandleArea", &go, AREA, false);
        handle = &RectOf(Element("Handle", &handleArea, Rect(0, 0, 40, 40)));
        handle->SetPivot({0.5f, 0.5f});
        handle->SetAnchoredPosition(Vector2::Zero());
        handle->SetSizeDelta({40, 40});
        slider = &go.AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        values = slider->onValueChanged.Subscribe([this](float v) { seen.push_back(v); });
        app.Step();
    }

    void TapAt(Vector2 point) {
        app.Script().Tap(point);
        app.RunScript();
    }

    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    Slider* slider = nullptr;
    std::vector<float> seen;
    Subscription values;
};

TEST_F(SliderTest, ATapOnTheTrackSetsTheValueAlongItsDirection) {
    struct Case {
        SliderDirection direction;
        float expected;
        Vector2 fillMin, fillMax, handleAnchor;
    };
    // Taps a quarter of the way in from the left and from the bottom.
    const Case cases[] = {
        {SliderDirection::LeftToRight, 0.25f, {0, 0}, {0.25f, 1}, {0.25f, 0.5f}},
        {SliderDirection::RightToLeft, 0.75f, {0.25f, 0}, {1, 1}, {0.25f, 0.5f}},
        {SliderDirection::BottomToTop, 0.25f, {0, 0}, {1, 0.25f}, {0.5f, 0.25f}},
        {SliderDirection::TopToBottom, 0.75f, {0, 0.25f}, {1, 1}, {0.5f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        // Set quietly so that `seen` records the taps alone. At 0.5 the handle is centred 200
        // units along the axis from the tap at (300, 700), so the press lands on the track and no
        // grab offset applies.
        slider->SetValueWithoutNotify(0.5f);
        slider->SetDirection(c.direction);
        TapAt(AREA.Position() + AREA.Size() * 0.25f);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected);
        EXPECT_TRUE(ApproxEqual(fill->AnchorMin(), c.fillMin));
        EXPECT_TRUE(ApproxEqual(fill->AnchorMax(), c.fillMax));
        const Vector2 handleCenter = handle->WorldRect().Center();
        const Vector2 expectedCenter = AREA.Position() + Vector2::Scale(AREA.Size(), c.handleAnchor);
        const int axis =
            c.direction == SliderDirection::LeftToRight || c.direction == SliderDirection::RightToLeft ? 0
                                                                                                       : 1;
        EXPECT_NEAR(handleCenter[axis], expectedCenter[axis], 1e-3f) << "the handle sits at the value";
    }
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 0.25f, 0.75f}));
}

TEST_F(SliderTest, TheHandleFollowsTheFingerFromWhereItWasGrabbed) {
    slider->SetValue(0.5f);
    app.Step();
    // Ten units right of the handle's centre at x = 500, still within its width of 40, so the
    // press stores an offset of 10.
    const Vector2 grab = handle->WorldRect().Center() + Vector2(10, 0);
    app.Script().Press(grab);
    // Distances count from the grab point: 4 / 800 adds 0.005, 200 / 800 adds 0.25, and 2000 runs
    // past the end. The steps below play them one at a time.
    app.Script().Move(grab + Vector2(4, 0), 1);
    app.Script().Move(grab + Vector2(200, 0), 2);
    app.Script().Move(grab + Vector2(2000, 0), 3);
    app.Script().Release(4);

    app.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f) << "grabbing the handle does not make it jump";
    app.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.505f) << "no drag threshold: it moves with the first pixels";
    app.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    app.RunScript();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f) << "clamped at the end of the track";
}

TEST_F(SliderTest, RangeWholeNumbersAndQuietChanges) {
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    seen.clear();
    TapAt({AREA.x + 0.2875f * AREA.width, AREA.Center().y});  // 2.875 of 10
    EXPECT_EQ(slider->Value(), 3.0f);
    slider->SetValue(42.0f);
    EXPECT_EQ(slider->Value(), 10.0f);
    slider->SetValueWithoutNotify(4.0f);
    // The quiet change has already made it 4, so this call must add nothing to `seen`.
    slider->SetValue(4.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.4f);
    // Shrinking the range pulls 4 down to 3 and does notify, which is the last entry expected.
    slider->SetMaxValue(3.0f);
    EXPECT_EQ(slider->Value(), 3.0f);
    EXPECT_EQ(seen, (std::vector<float>{3.0f, 10.0f, 3.0f}));

    slider->SetInteractable(false);
    // Ten units in is 0.0375 of a range of 3, which would round to 0, so a value still at 3 shows
    // the tap was ignored.
    TapAt({AREA.x + 10.0f, AREA.Center().y});
    EXPECT_EQ(slider->Value(), 3.0f) << "a disabled slider ignores the finger";
}

}  // namespace
}  // namespace Platform
