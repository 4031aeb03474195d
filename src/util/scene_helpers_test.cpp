// The small scene components of the utility kit.
#include <gtest/gtest.h>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/app/application.h"
#include "platform/render/primitives.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/physics/collider_shapes.h"
#include "util/arm_collider_updater.h"
#include "util/custom_canvas_scaling.h"
#include "util/debug_canvas_manager.h"
#include "util/scrolling_raw_image.h"
#include "util/scrolling_texture.h"

using namespace Platform;

// The three shapes fall on both sides of WIDE_ASPECT: 1080 / 1920 is 0.5625 and keeps the authored
// 0.25, while 1200 / 1600 is 0.75 and 1920 / 1080 about 1.78, so both get 1. The middle case shows
// that a portrait screen can count as wide.
TEST(CustomCanvasScalingTest, OnlyWideScreensMatchHeight) {
    Log::SetEcho(false);
    struct Case {
        int width, height;
        float expected;
    };
    for (const Case& c : {Case{1080, 1920, 0.25f}, Case{1200, 1600, 1.0f}, Case{1920, 1080, 1.0f}}) {
        // Each case gets its own app, since the screen size is part of the settings it is built
        // with.
        HeadlessApp app{HeadlessSettings{.screenWidth = c.width, .screenHeight = c.height}};
        GameObject& go = GameObject::CreateWith<RectTransform>("Canvas");
        go.SetActive(false);  // authored first, then woken, as a scene is built
        go.AddComponent<Canvas>();
        go.AddComponent<CanvasScaler>().matchWidthOrHeight = 0.25f;
        go.AddComponent<CustomCanvasScaling>();
        // Activation runs Awake, which remembers 0.25, and then OnEnable, which chooses the blend,
        // so the result can be checked without a step.
        go.SetActive(true);
        EXPECT_FLOAT_EQ(go.GetComponent<CanvasScaler>()->matchWidthOrHeight, c.expected) << c.width << "x" << c.height;
    }
}

TEST(CustomCanvasScalingTest, ChoosesAgainWhenTheScreenChangesShape) {
    Log::SetEcho(false);
    // The start is tall, 540 / 960 = 0.5625, so the authored blend is in use before the first
    // change.
    HeadlessApp app{HeadlessSettings{.screenWidth = 540, .screenHeight = 960}};
    GameObject& go = GameObject::CreateWith<RectTransform>("Canvas");
    go.SetActive(false);
    Canvas& canvas = go.AddComponent<Canvas>();
    CanvasScaler& scaler = go.AddComponent<CanvasScaler>();
    scaler.matchWidthOrHeight = 0.25f;
    go.AddComponent<CustomCanvasScaling>();
    go.SetActive(true);
    struct Case {
        int width, height;
        float match;
    };
    // Turned, resized while wide, turned back, and a change made while the canvas was switched off.
    const Case cases[] = {{960, 540, 1.0f}, {1200, 900, 1.0f}, {540, 960, 0.25f}, {1200, 1600, 1.0f}};
    // The cases run in order on one canvas, each starting from the shape the last one left. Going
    // from 960x540 to 1200x900 keeps the blend at 1, so the blend alone could not show that Choose
    // ran again; the canvas checks cover that.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // In the last case the canvas is inactive during the resize and the step, so Update cannot
        // notice the new size and OnEnable has to make the choice.
        const bool whileOff = i + 1 == std::size(cases);
        if (whileOff) go.SetActive(false);
        app.Resize(c.width, c.height);
        app.Step();
        if (whileOff) go.SetActive(true);
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match);
        // Fitted at once, not at the interface's next refresh (there is no interface system here).
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), scaler.ComputeScale(c.width, c.height));
        // The canvas height in its own units times the scale factor must give back the screen
        // height in pixels, which shows that the rectangle was refitted together with the factor.
        EXPECT_NEAR(canvas.rectTransform().Size().y * canvas.ScaleFactor(), static_cast<float>(c.height), 1e-2f);
    }
}

TEST(ScrollersTest, OffsetsGrowWithFrameTimeWithoutBound) {
    Log::SetEcho(false);
    HeadlessApp app{HeadlessSettings{.frameTime = 0.5f}};
    GameObject& belt = GameObject::Create("Belt");
    auto shared = Material::Create(ShaderKind::Unlit, Color::White());
    belt.AddComponent<MeshRenderer>(CreateQuadMesh(), shared);
    auto& scroller = belt.AddComponent<ScrollingTexture>();
    scroller.scrollVector = Vector2(1.5f, -0.25f);
    GameObject& sky = GameObject::CreateWith<RectTransform>("Sky");
    // The rectangle starts at x = 0.25 so that the test can tell scrolling on from the image's own
    // rectangle apart from starting at zero: after 1 s x must be 0.25 + 0.1 = 0.35.
    sky.AddComponent<RawImage>().SetUvRect(Rect(0.25f, 0, 1, 1));
    auto& rawScroller = sky.AddComponent<ScrollingRawImage>();
    rawScroller.scrollDir = Vector2(0.1f, 0.2f);

    app.Step(10);  // the frame time is clamped to 0.1 s: 10 frames are 1 s
    // Ten frames of 0.1 s at 1.5 units per second; going past 1 shows that the offset is not
    // wrapped.
    EXPECT_NEAR(scroller.scroll.x, 1.5f, 1e-4f);
    EXPECT_NEAR(belt.GetComponent<MeshRenderer>()->material->GetTextureOffset("_MainTex").y, -0.25f, 1e-4f);
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vector2::Zero()) << "the shared material is left alone";
    EXPECT_NEAR(sky.GetComponent<RawImage>()->UvRect().x, 0.35f, 1e-4f);
    EXPECT_NEAR(sky.GetComponent<RawImage>()->UvRect().y, 0.2f, 1e-4f);
}

TEST(DebugCanvasManagerTest, ShownInDevelopmentBuildsOnly) {
    Log::SetEcho(false);
    HeadlessApp app;
    GameObject& canvas = GameObject::Create("DebugCanvas");
    // Neither possible result is 2, so a component that did nothing would fail in both kinds of
    // build.
    canvas.transform().SetLocalScale(Vector3(2, 2, 2));
    canvas.AddComponent<DebugCanvasManager>();
    // The expectation follows the build the test runs in, so one run covers only one of the two
    // outcomes.
    const float expected = Application::IsDevelopmentBuild() ? 1.0f : 0.0f;
    EXPECT_EQ(canvas.transform().LocalScale(), Vector3(expected, expected, expected));
}

// The bones lie 2 apart along x, so the collider must sit at their midpoint (1, 1, 0), point its
// up axis along x and be 2 high.
TEST(ArmColliderUpdaterTest, SpansTheTwoBones) {
    Log::SetEcho(false);
    HeadlessApp app;
    GameObject& forearm = GameObject::Create("Forearm");
    GameObject& hand = GameObject::Create("Hand");
    forearm.transform().SetPosition(Vector3(0, 1, 0));
    hand.transform().SetPosition(Vector3(2, 1, 0));
    GameObject& arm = GameObject::Create("ArmCollider");
    arm.AddComponent<CapsuleCollider>();
    auto& updater = arm.AddComponent<ArmColliderUpdater>();
    updater.handTransform = hand.transform();
    updater.forearmTransform = forearm.transform();
    app.Step();
    EXPECT_TRUE(ApproxEqual(arm.transform().Position(), Vector3(1, 1, 0)));
    EXPECT_TRUE(ApproxEqual(arm.transform().Up(), Vector3(1, 0, 0)));
    EXPECT_FLOAT_EQ(arm.GetComponent<CapsuleCollider>()->height, 2.0f);

    // Now the bones are at y = 1 and y = 4, so the height becomes 3.
    hand.transform().SetPosition(Vector3(0, 4, 0));  // follows every frame
    app.Step();
    EXPECT_FLOAT_EQ(arm.GetComponent<CapsuleCollider>()->height, 3.0f);
}
