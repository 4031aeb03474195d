/*
 * Checks the camera moves frame by frame in a headless app whose fixed frame time makes each
 * expected pose computable. The fixture puts a Camera and a CameraSystem on one object and counts
 * completion events. The tests start a move, step a number of frames, and compare the pose, field
 * of view and count with the same easing curves the moves use.
 */
#include "minigames/framework/camera_system.h"

#include <gtest/gtest.h>

#include <memory>

#include "progression/ab_manager.h"
#include "minigames/framework/win_lose_ui.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "util/easing.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

constexpr float FRAME = 1.0f / 16.0f;  // a power of two, so sixteen frames are exactly one second

// Each test gets a fresh app. The camera and system pointers are only borrowed from its scene, and
// must not be used once the app is gone.
class CameraSystemTest : public ::testing::Test {
protected:
    CameraSystemTest() {
        Log::SetEcho(false);
        HeadlessSettings settings;
        settings.frameTime = FRAME;
        app = std::make_unique<HeadlessApp>(std::move(settings));
        Velmora::Testing::CreatePersistentInstances();
        GameObject& cameraObject = GameObject::Create("Main Camera");
        // The Camera is added before the system, whose OnEnable looks for it on the same object.
        camera = &cameraObject.AddComponent<Camera>();
        system = &cameraObject.AddComponent<CameraSystem>();
        completions = CameraSystem::OnCameraAnimComplete.Subscribe([this] { ++completed; });
    }
    // Switches chores mode off again so it does not carry over into another test; the body runs
    // before the members are destroyed, while the app still exists.
    ~CameraSystemTest() override { SetChoresMode(false); }

    static void SetChoresMode(bool on) {
        ABManager::Instance().allGroups[ABManager::CurrentABGroup()].choresMode = on;
    }
    Transform& Viewpoint(Vector3 position, Vector3 euler) {
        Transform& t = GameObject::Create("Viewpoint").transform();
        t.SetPosition(position);
        t.SetEulerAngles(euler);
        return t;
    }
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }

    std::unique_ptr<HeadlessApp> app;
    Camera* camera = nullptr;
    CameraSystem* system = nullptr;
    int completed = 0;
    // Declared last, so it is destroyed first and stops listening before the counter and the app
    // go.
    Subscription completions;
};

// No frame has run when the move starts, so its immediate first step adds no time and the camera
// stays at the start point. The first frame brings the timer to 1/16, and fifteen more bring it to
// exactly 1.
TEST_F(CameraSystemTest, DropInBacksUpTwoUnitsEvenOntoItsOwnPlace) {
    Transform& here = Viewpoint({1, 2, 3}, {0, 90, 0});
    system->transform().SetPosition(here.Position());
    system->transform().SetRotation(here.Rotation());
    camera->fieldOfView = 40.0f;
    system->ManuallyTransitionToMinigameCamera(here, 60.0f);
    // Turned at once and two units behind the target, which lies straight ahead.
    ExpectNear(system->transform().Position(), here.Position() - here.Forward() * 2.0f);
    app->Step(1);
    const float e = Easing::Exponential::Out(FRAME);
    ExpectNear(system->transform().Position(), here.Position() - here.Forward() * (2.0f * (1.0f - e)));
    EXPECT_NEAR(camera->fieldOfView, 40.0f + 20.0f * e, 1e-3f);
    // The sixteenth frame lands exactly; completion comes one frame later, once.
    app->Step(15);
    ExpectNear(system->transform().Position(), here.Position());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_EQ(completed, 0);
    app->Step(1);
    EXPECT_EQ(completed, 1);
    // Twenty further frames would show a second report if the routine kept running.
    app->Step(20);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(system->Moving());
}

TEST_F(CameraSystemTest, AGlideCancelsADropInFromWhereItIsAndStillTakesASecond) {
    Transform& first = Viewpoint({0, 0, 10}, {0, 0, 0});
    Transform& second = Viewpoint({5, 1, 0}, {20, -45, 0});
    system->ManuallyTransitionToMinigameCamera(first, 60.0f);
    // Eight frames leave the drop-in at half its time, so the glide has a running move to cancel.
    app->Step(8);
    const Vector3 halfway = system->transform().Position();
    // A started move takes its first step at once, with the frame time of the frame it starts in.
    system->LerpToPosition(second, 45.0f);
    const float q = Easing::Quadratic::InOut(FRAME);
    ExpectNear(system->transform().Position(), halfway + (second.Position() - halfway) * q);
    // The glide's immediate step already counted 1/16, so fifteen frames complete the second here,
    // and one more reports it.
    app->Step(15);
    EXPECT_EQ(completed, 0);
    ExpectNear(system->transform().Position(), second.Position());
    EXPECT_NEAR(Quaternion::Dot(system->transform().Rotation(), second.Rotation()), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    app->Step(1);
    EXPECT_EQ(completed, 1);  // the cancelled drop-in never reports
}

TEST_F(CameraSystemTest, DismissedResultReturnsToIdleExceptInTheChoresMode) {
    // Without a game manager there is no idle viewpoint: a logged no-op, never a crash.
    Log::Clear();
    WinLoseUI::OnWinScreenDismissed(nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "No idle camera viewpoint"));
    SetChoresMode(true);
    // The first dismissal logged the same message, so the log has to be emptied for the last check
    // to mean anything.
    Log::Clear();
    system->transform().SetPosition({7, 7, 7});
    WinLoseUI::OnWinScreenDismissed(nullptr);
    app->Step(20);
    ExpectNear(system->transform().Position(), {7, 7, 7});
    // The absent error shows that the handler returned before asking for the idle view.
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "No idle camera viewpoint"));
}

}  // namespace
