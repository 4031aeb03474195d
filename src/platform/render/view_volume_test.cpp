/*
 * Checks the box test against the matrices of a real camera in a headless app. The edges of the
 * view are worked out separately at the boxes' distance, and the borderline boxes are placed
 * relative to them. Each box then goes through MayBeSeen.
 */
#include "platform/render/view_volume.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/headless_app.h"
#include "platform/app/screen.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

using namespace Platform;

namespace {

struct BoxCase {
    const char* what;
    Vector3 center;
    Vector3 size;
    bool seen;
};

// A camera ten units back from the origin, looking at it at 60 degrees, on a portrait screen.
TEST(ViewVolume, KeepsWhatCanShowAndDropsOnlyWhatLiesWhollyOutside) {
    Log::SetEcho(false);
    HeadlessApp app;
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.transform().SetPosition({0, 0, -10});
    // The view matrix applies first, from world to camera space, then the projection takes that to
    // clip space.
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // The view's half height and half width where the boxes stand, ten units ahead.
    const float halfHeight = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    const float halfWidth = halfHeight * static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    // halfHeight is about 5.77. The box just beside the view starts 0.5 past halfWidth; its far
    // face is 10.5 units ahead, where the edge lies 5 percent further out, under 0.29 on a
    // portrait screen, so the whole box stays outside.
    const BoxCase cases[] = {
        {"in front", {0, 0, 0}, {1, 1, 1}, true},
        {"behind the camera", {0, 0, -20}, {1, 1, 1}, false},
        {"far to the side", {40, 0, 0}, {1, 1, 1}, false},
        {"above the view", {0, 30, 0}, {1, 1, 1}, false},
        {"beyond the far plane", {0, 0, camera.farClipPlane + 50}, {1, 1, 1}, false},
        {"straddling the side of the view", {halfWidth, 0, 0}, {2, 1, 1}, true},
        {"just beside the view", {halfWidth + 1.5f, 0, 0}, {2, 1, 1}, false},
        {"around the camera", {0, 0, -10}, {50, 50, 50}, true},
        {"over a corner of the view", {halfWidth, halfHeight, 0}, {2, 2, 1}, true},
    };
    for (const BoxCase& c : cases) {
        EXPECT_EQ(MayBeSeen(viewProjection, Bounds(c.center, c.size)), c.seen) << c.what;
    }
}

}  // namespace
