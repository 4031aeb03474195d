#pragma once
// Moves the one scene camera between viewpoints: the idle view of the room, each minigame's own
// viewpoint, the furniture zones, the bed. A move is a one-second timed routine that also changes the
// field of view; starting a move cancels the one running, from wherever the camera is.
#include "platform/events/static_event.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Camera;
class Transform;
}  // namespace Platform

namespace Velmora {

class Minigame;

using CameraEvent = Platform::StaticEvent<>;

class CameraSystem : public Platform::Component {
public:
    // Raised when a move finishes; never for a cancelled one.
    static CameraEvent OnCameraAnimComplete;

    static constexpr float DEFAULT_FOV = 60.0f;

    Platform::Ref<Minigame> minigameReference;
    // The idle view of the room: the game manager's idleCameraTransform, given by the scene.
    Platform::Ref<Platform::Transform> idleViewpoint;

    Platform::Camera* Camera() const { return camRef.Get(); }

    // Drop-in: turn to the target at once, start two units behind it, and move forward onto it.
    void ManuallyTransitionToMinigameCamera(const Platform::Transform& t, float fov);
    void ManuallyTransitionToIdle();
    // Glide: position, rotation and field of view ease together from where the camera is.
    void LerpToPosition(const Platform::Transform& t, float fov);

    // The result screen was dismissed: back to the idle view, except in the chores mode, whose
    // controller moves the camera itself.
    void HandleMinigameComplete(const Platform::Ref<Minigame>& minigame);
    // The launcher hands over a new minigame: drop in to its viewpoint.
    void HandleMinigameInit(const Platform::Ref<Minigame>& minigame, bool overrideUI);

    bool Moving() const { return moving; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Routine DropIn(Platform::Vector3 start, Platform::Vector3 target, float targetFOV);
    Platform::Routine Glide(Platform::Vector3 position, Platform::Quaternion rotation, float targetFOV);
    void StopMove();

    Platform::Ref<Platform::Camera> camRef;
    Platform::Subscription winScreenDismissed;
    bool moving = false;
};

}  // namespace Velmora
