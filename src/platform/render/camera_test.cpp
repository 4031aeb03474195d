/*
 * Checks the camera's conversions in two ways: as round trips over a table of varied cameras, and
 * against pixel positions worked out by hand. The fixture supplies a headless app with a 1080 x
 * 1920 screen, and cameras are made as components of objects in it. The table tests place points
 * in the camera's own space and move them to world space, so the expected depth is known whatever
 * the pose. The last two tests cover the pixel rectangle and the choice of main camera.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/headless_app.h"
#include "platform/app/screen.h"
#include "platform/log/log.h"
#include "platform/render/render_texture.h"

using namespace Platform;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float eps, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

struct CameraCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    Rect viewport;
};

// The cases mix both projections with turned and rolled poses and with viewports that do not start
// at the origin, so a swapped axis or a forgotten viewport offset shows up in at least one of
// them.
const CameraCase CAMERA_CASES[] = {
    {"perspective at the origin", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
    {"perspective looking down at a room", false, {1, 6, -8}, {35, -20, 0}, {0, 0, 1, 1}},
    {"perspective with roll, in a corner viewport",
     false,
     {-3, 2, 4},
     {-10, 130, 15},
     {0.5f, 0.25f, 0.5f, 0.5f}},
    {"orthographic straight ahead", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
    {"orthographic from above", true, {2, 20, 1}, {90, 0, 0}, {0, 0, 1, 1}},
    {"orthographic turned, in a strip", true, {5, 1, -2}, {20, 200, -30}, {0, 0.6f, 1, 0.4f}},
};

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }

    // Each call adds another camera and leaves the earlier ones alive. That does no harm, as the
    // tests using it call the returned camera directly and do not ask for Camera::Main().
    Camera& Make(const CameraCase& c) {
        Camera& camera = GameObject::Create(c.name).AddComponent<Camera>();
        camera.orthographic = c.orthographic;
        camera.fieldOfView = 50.0f;
        camera.orthographicSize = 4.0f;
        camera.rect = c.viewport;
        camera.transform().SetPosition(c.position);
        camera.transform().SetEulerAngles(c.euler);
        return camera;
    }

    HeadlessApp app;  // 1080 x 1920
};

}  // namespace

TEST_F(CameraTest, WorldToScreenAndBackReturnsThePoint) {
    // Local z is positive, so the points lie in front of the camera, but not all are in view: at
    // 50 degrees the half width at depth 3 is about 0.79, so x = 1.5 falls off the side.
    // Conversions do not clip, and the round trip must still hold.
    const Vector3 offsets[] = {{0, 0, 5}, {1.5f, -0.7f, 3}, {-2, 2.5f, 12}, {0.2f, 0.1f, 0.5f}};
    for (const CameraCase& c : CAMERA_CASES) {
        Camera& camera = Make(c);
        for (Vector3 local : offsets) {
            const Vector3 world = camera.transform().TransformPoint(local);
            const Vector3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-4f) << c.name << ": z is the depth along the view";
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 2e-3f, c.name);
            const Vector3 viewport = camera.WorldToViewportPoint(world);
            ExpectNear(camera.ViewportToWorldPoint(viewport), world, 2e-3f, c.name);
        }
    }
}

TEST_F(CameraTest, ScreenRaysPassThroughWhatThePixelShows) {
    const Vector3 offsets[] = {{0, 0, 6}, {1, -1.2f, 4}, {-2.5f, 3, 15}};
    for (const CameraCase& c : CAMERA_CASES) {
        Camera& camera = Make(c);
        for (Vector3 local : offsets) {
            const Vector3 world = camera.transform().TransformPoint(local);
            const Ray ray = camera.ScreenPointToRay(ToVector2(camera.WorldToScreenPoint(world)));
            EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f) << c.name;
            // The ray starts on the near plane and reaches the point after travelling forward.
            const float along = Vector3::Dot(world - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f) << c.name;
            ExpectNear(ray.GetPoint(along), world, 2e-3f, c.name);
            // Measured along the camera's forward axis, not along the ray: a slanted perspective
            // ray starts further than nearClipPlane from the eye.
            EXPECT_NEAR(
                Vector3::Dot(ray.origin - camera.transform().Position(), camera.transform().Forward()),
                camera.nearClipPlane, 1e-4f)
                << c.name;
        }
    }
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithTheConversions) {
    for (const CameraCase& c : CAMERA_CASES) {
        Camera& camera = Make(c);
        const Vector3 world = camera.transform().TransformPoint({0.8f, -1.1f, 7});
        const Vector4 clip = camera.ProjectionMatrix() * (camera.ViewMatrix() * Vector4(world, 1));
        const Vector3 viewport = camera.WorldToViewportPoint(world);
        // Dividing by w brings clip space to -1..1, and halving and adding 0.5 brings that to the
        // viewport's 0..1. What is drawn and what is picked would drift apart if the two
        // disagreed.
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f) << c.name;
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f) << c.name;
    }
}

TEST_F(CameraTest, KnownPointsLandOnKnownPixels) {
    // A 90-degree view: at depth d the top edge is d above the axis; portrait screen 1080 x 1920.
    Camera& perspective = GameObject::Create("P").AddComponent<Camera>();
    perspective.fieldOfView = 90.0f;
    ExpectNear(perspective.WorldToScreenPoint({0, 0, 3}), {540, 960, 3}, 1e-3f, "centre");
    ExpectNear(perspective.WorldToScreenPoint({0, 3, 3}), {540, 1920, 3}, 1e-2f, "top edge");
    // Half the height at depth 3 is 3, so half the width is 3 * 0.5625 = 1.6875, which must land
    // on pixel column 1080.
    ExpectNear(perspective.WorldToScreenPoint({3 * 1080.0f / 1920.0f, 0, 3}), {1080, 960, 3}, 1e-2f,
               "right edge");
    ExpectNear(perspective.ScreenPointToRay({540, 960}).direction, {0, 0, 1}, 1e-6f, "centre ray");

    Camera& ortho = GameObject::Create("O").AddComponent<Camera>();
    ortho.orthographic = true;
    ortho.orthographicSize = 5.0f;
    ortho.transform().SetPosition({0, 0, -10});
    ExpectNear(ortho.WorldToScreenPoint({0, -5, 0}), {540, 0, 10}, 1e-3f, "bottom edge");
    ExpectNear(ortho.WorldToScreenPoint({-5 * 1080.0f / 1920.0f, 5, 0}), {0, 1920, 10}, 1e-2f,
               "top-left corner");
    const Ray ray = ortho.ScreenPointToRay({0, 0});
    ExpectNear(ray.direction, {0, 0, 1}, 1e-6f, "orthographic rays are parallel");
    // The left edge is 5 * 0.5625 = 2.8125 to the side, and the ray starts 0.1 in front of the
    // camera, at z = -9.9.
    ExpectNear(ray.origin, {-5 * 1080.0f / 1920.0f, -5, -10 + ortho.nearClipPlane}, 1e-3f, "from the corner");
}

TEST_F(CameraTest, PixelRectFollowsTheScreenOrTheTargetTexture) {
    Camera& camera = GameObject::Create("C").AddComponent<Camera>();
    camera.rect = {0.25f, 0.5f, 0.5f, 0.5f};
    // x runs from 0.25 to 0.75 of 1080, or 270 to 810, and y from 0.5 to 1 of 1920, or 960 to
    // 1920.
    EXPECT_TRUE(ApproxEqual(camera.PixelRect(), Rect(270, 960, 540, 960)));
    EXPECT_FLOAT_EQ(camera.Aspect(), 540.0f / 960.0f);

    Screen::SetSize(2000, 1000);
    EXPECT_EQ(camera.PixelWidth(), 1000);
    EXPECT_EQ(camera.PixelHeight(), 500);

    RenderTexture target(256, 128);
    camera.targetTexture = &target;
    camera.rect = {0, 0, 1, 1.5f};  // clipped to the target
    EXPECT_TRUE(ApproxEqual(camera.PixelRect(), Rect(0, 0, 256, 128)));
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    // The texture is a local that dies before the fixture's app, so the camera must not keep
    // pointing at it.
    camera.targetTexture = nullptr;
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& side = GameObject::Create("Side").AddComponent<Camera>();
    side.isMain = false;
    EXPECT_EQ(Camera::Main(), &side) << "with none marked, the first enabled camera";
    Camera& first = GameObject::Create("First").AddComponent<Camera>();
    Camera& second = GameObject::Create("Second").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &first);
    // Disabling the component and, below, deactivating its object must both take a camera out of
    // the running.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &side);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
    Destroy(first.gameObject());
    app.Step();
    // The second camera is still inactive, so the unmarked one is all that is left.
    EXPECT_EQ(Camera::Main(), &side);
}
