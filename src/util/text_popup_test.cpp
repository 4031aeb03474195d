// The praise bubble built by the kit's view: its pop, its colours and messages, and the fallback curve.
#include "util/text_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "kit/text_popup_view.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/badge_bounce.h"
#include "util/easing.h"

using namespace Platform;
using namespace Velmora;

namespace {

// At 0.05 s a frame, the default growth of 0.25 s lasts about five frames, few enough to follow
// one by one.
constexpr float FRAME = 1.0f / 20.0f;

// The app is held by pointer because its settings have to be filled in before it is constructed.
// One frame runs before the test body, so each test starts from a scene that has already been
// stepped.
class TextPopupTest : public ::testing::Test {
protected:
    TextPopupTest() {
        Log::SetEcho(false);
        Log::Clear();
        HeadlessSettings settings;
        settings.frameTime = FRAME;
        app = std::make_unique<HeadlessApp>(std::move(settings));
        GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        popup = &Kit::BuildTextPopup(canvas.transform(), {"Nice!", "Great!", "Wow!"});
        app->Step();
    }
    // One axis stands for all three, since SetBubbleScale sets them alike.
    float Scale() const { return popup->View().textContainer->transform().LocalScale().x; }

    std::unique_ptr<HeadlessApp> app;
    TextPopup* popup = nullptr;
};

TEST_F(TextPopupTest, PopsInStaysAndShrinksAway) {
    EXPECT_EQ(Scale(), 0.0f) << "hidden until a success";
    const Color before = popup->View().textContainer->GetColor();
    popup->HandlePopup();
    EXPECT_TRUE(popup->Showing());
    const std::string& text = popup->View().popupText->GetText();
    EXPECT_TRUE(text == "Nice!" || text == "Great!" || text == "Wow!") << text;
    app->Step();  // the first grow frame, at k = 0
    app->Step();
    // The scale is set before the timer advances, so the second frame shows k = 0.05 / 0.25 = 0.2.
    EXPECT_NEAR(Scale(), Easing::Elastic::Out(FRAME / popup->scaleSpeed), 1e-5f);
    // Another 0.25 + 0.25 = 0.5 s brings the total to 0.6 s, past the growth and inside the hold.
    app->RunSeconds(popup->scaleSpeed + popup->messageLifetime * 0.5f);
    EXPECT_EQ(Scale(), 1.0f) << "held at full size";
    // This adds 0.25 + 0.25 + 0.2 = 0.7 s: the rest of the hold, the shrink, and a margin for the
    // frames that the stage changes take.
    app->RunSeconds(popup->messageLifetime * 0.5f + popup->scaleSpeed + 0.2f);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(popup->Showing());

    // A fresh hue at each pop keeps the bubble's saturation and brightness.
    std::set<int> hues;
    // HandlePopup sets the colour at once, so no frame has to run between the pops.
    for (int i = 0; i < 8; ++i) {
        popup->HandlePopup();
        const Color c = popup->View().textContainer->GetColor();
        EXPECT_EQ(c.a, 1.0f);
        // The largest channel is the brightness, and the spread divided by it is the saturation.
        // Both must match the colour from before the first pop.
        EXPECT_NEAR(std::max({c.r, c.g, c.b}), std::max({before.r, before.g, before.b}), 1e-4f);
        const float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
        const float bMax = std::max({before.r, before.g, before.b}), bMin = std::min({before.r, before.g, before.b});
        EXPECT_NEAR((max - min) / max, (bMax - bMin) / bMax, 1e-4f);
        // Packs the first decimal of each channel into one key, so (0.95, 0.42, 0.35) becomes 943
        // and nearly equal colours fall together.
        hues.insert(static_cast<int>(c.r * 10) * 100 + static_cast<int>(c.g * 10) * 10 + static_cast<int>(c.b * 10));
    }
    // The hues are random, so the test asks for only four distinct keys out of eight pops.
    EXPECT_GT(hues.size(), 3u);
}

TEST_F(TextPopupTest, AnUnknownCurveIsReportedAndGrowsElastically) {
    struct Case {
        EasingType type;
        float (*curve)(float);
        bool reported;
    };
    // The value 7 matches neither case in Grow, so it reaches the fallback after the switch.
    const Case cases[] = {
        {EasingType::ELASTIC, Easing::Elastic::Out, false},
        {EasingType::EXPONENTIAL, Easing::Exponential::Out, false},
        {static_cast<EasingType>(7), Easing::Elastic::Out, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Log::Clear();
        EXPECT_FLOAT_EQ(TextPopup::Grow(c.type, 0.3f), c.curve(0.3f));
        EXPECT_EQ(Log::Contains(LogLevel::Error, "Easing function not found. Defaulting to elastic."), c.reported);
    }
    // Now the same fallback through the running component: three frames sample k = 0, 0.2 and 0.4,
    // so the bubble has left zero size.
    popup->scalingEaseFunction = static_cast<EasingType>(7);
    Log::Clear();
    popup->HandlePopup();
    app->Step(3);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Easing function not found. Defaulting to elastic."));
    EXPECT_GT(Scale(), 0.0f);
}

// Sixty frames at 1/30 s sample two seconds of the pulse. The starting extremes, 2 and 0, lie
// outside the expected range, so the first sample replaces both. The paired bounds then require
// the pulse to come close to each limit without passing it.
TEST(BadgeBounce, PulsesBetweenFourFifthsAndSixFifthsWhileItsImageIsOn) {
    Log::SetEcho(false);
    HeadlessSettings settings;
    settings.frameTime = 1.0f / 30.0f;
    HeadlessApp app(std::move(settings));
    GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& badge = GameObject::CreateWith<RectTransform>("Badge", &canvas.transform());
    Image& image = badge.AddComponent<Image>();
    badge.AddComponent<BadgeBounce>();
    float smallest = 2.0f, largest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        app.Step();
        const float s = badge.transform().LocalScale().x;
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
    }
    EXPECT_GE(smallest, 0.8f);
    EXPECT_LT(smallest, 0.82f);
    EXPECT_LE(largest, 1.2f);
    EXPECT_GT(largest, 1.18f);
    image.SetEnabled(false);
    const Vector3 still = badge.transform().LocalScale();
    app.Step(10);
    EXPECT_EQ(badge.transform().LocalScale(), still) << "an unshown badge is left alone";
}

}  // namespace
