/*
 * Runs camera moves as routines that step a timer each frame, ease it, and write the result to
 * this object's transform and, if there is one, its Camera. The public calls first stop the
 * running move, then set the moving flag and start DropIn or Glide, and the routine clears the
 * flag and raises OnCameraAnimComplete at its end. While enabled, it also listens for the
 * dismissed result screen to go back to the idle view.
 */
#include "minigames/framework/camera_system.h"

#include <algorithm>

#include "progression/ab_manager.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/win_lose_ui.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "util/easing.h"

namespace Velmora {

CameraEvent CameraSystem::OnCameraAnimComplete;

// The camera is looked up on this same object, and may be absent: moves then change only the
// transform.
void CameraSystem::OnEnable() {
    camRef = GetComponent<Platform::Camera>();
    winScreenDismissed = WinLoseUI::OnWinScreenDismissed.Subscribe(
        [this](const Platform::Ref<Minigame>& minigame) { HandleMinigameComplete(minigame); });
}

void CameraSystem::OnDisable() {
    winScreenDismissed.Reset();
    moving = false;
}

// Clears the flag by hand because a stopped routine never reaches the lines that clear it and
// raise the event.
void CameraSystem::StopMove() {
    StopAllRoutines();
    moving = false;
}

void CameraSystem::ManuallyTransitionToMinigameCamera(const Platform::Transform& t, float fov) {
    StopMove();
    transform().SetRotation(t.Rotation());
    const Platform::Vector3 target = t.Position();
    // Forward is read after the rotation was set, so the two units back are along the new view,
    // not the old one.
    const Platform::Vector3 start = target - transform().Forward() * 2.0f;
    moving = true;
    StartRoutine(DropIn(start, target, fov));
}

// With no idle viewpoint it returns before StopMove, so a move already running carries on.
void CameraSystem::ManuallyTransitionToIdle() {
    const Platform::Transform* idle = idleViewpoint.Get();
    if (idle == nullptr) {
        Platform::Log::Error("No idle camera viewpoint to return to");
        return;
    }
    ManuallyTransitionToMinigameCamera(*idle, DEFAULT_FOV);
}

void CameraSystem::LerpToPosition(const Platform::Transform& t, float fov) {
    StopMove();
    moving = true;
    // The pose is passed by value, so the routine does not depend on the viewpoint once started.
    StartRoutine(Glide(t.Position(), t.Rotation(), fov));
}

void CameraSystem::HandleMinigameComplete(const Platform::Ref<Minigame>& minigame) {
    // Returns before the reference is stored, so in this mode minigameReference keeps its earlier
    // value.
    if (ABManager::Instance().CurrentABVars().choresMode) return;
    minigameReference = minigame;
    ManuallyTransitionToIdle();
}

void CameraSystem::HandleMinigameInit(const Platform::Ref<Minigame>& minigame, bool) {
    minigameReference = minigame;
    if (!minigame || !minigame->cameraTransform) {
        Platform::Log::Error("Minigame without a camera viewpoint");
        return;
    }
    ManuallyTransitionToMinigameCamera(*minigame->cameraTransform, DEFAULT_FOV);
}

Platform::Routine CameraSystem::DropIn(Platform::Vector3 start, Platform::Vector3 target, float targetFOV) {
    const float startFOV = camRef != nullptr ? camRef->fieldOfView : targetFOV;
    float timer = 0.0f;
    for (;;) {
        timer += Platform::Time::DeltaTime();
        // The curve is read at most at 1: past its end it falls short of 1 again, and the move must
        // land exactly on its target in the frame the timer passes 1.
        const float e = std::clamp(Easing::Exponential::Out(std::min(timer, 1.0f)), 0.0f, 1.0f);
        transform().SetPosition(start + (target - start) * e);
        if (camRef != nullptr) camRef->fieldOfView = startFOV + (targetFOV - startFOV) * e;
        co_await Platform::NextFrame();
        // Tested after the wait, so the finished pose stands for one frame before completion is
        // reported.
        if (timer >= 1.0f) break;
    }
    // Cleared before the event, so listeners find Moving() false and a move begun by one of them
    // is not marked as over afterwards.
    moving = false;
    OnCameraAnimComplete();
}

Platform::Routine CameraSystem::Glide(Platform::Vector3 position, Platform::Quaternion rotation,
                                      float targetFOV) {
    // The start pose is captured once; reading it inside the loop would ease from an already moved
    // camera and bend the curve.
    const Platform::Vector3 startPosition = transform().Position();
    const Platform::Quaternion startRotation = transform().Rotation();
    const float startFOV = camRef != nullptr ? camRef->fieldOfView : targetFOV;
    float timer = 0.0f;
    for (;;) {
        timer += Platform::Time::DeltaTime();
        const float q = std::clamp(Easing::Quadratic::InOut(std::min(timer, 1.0f)), 0.0f, 1.0f);
        transform().SetPosition(startPosition + (position - startPosition) * q);
        transform().SetRotation(Platform::Quaternion::Lerp(startRotation, rotation, q));
        if (camRef != nullptr) camRef->fieldOfView = startFOV + (targetFOV - startFOV) * q;
        co_await Platform::NextFrame();
        if (timer >= 1.0f) break;
    }
    moving = false;
    OnCameraAnimComplete();
}

}  // namespace Velmora
