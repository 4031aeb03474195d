#pragma once
// Sits on each sleeping figure: once the alarm hands over control it wakes the figure and steers its
// right hand by the player's drag, freely within reach of the goal's parent or, in the guided reach,
// along the straight way to the phone.
#include "platform/animation/animator.h"
#include "platform/events/static_event.h"
#include "platform/math/vector.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace Velmora::AlarmMinigame {

class IKHandMover : public Platform::Component {
public:
    // The guided reach has come close enough to the phone.
    static Platform::StaticEvent<> OnHandReachedEnd;

    static constexpr float REACHED_PROGRESS = 0.9f;

    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Platform::Transform> ikGoal;  // authored: the point the right hand reaches for
    bool canIK = false;
    float weight = 0.0f;
    float reachDistance = 0.6f;  // radius of the reach around the goal's parent
    // A drag moves the hand by its length in pixels, never by its speed, so a reach feels the same at
    // any frame rate: world units of the goal's parent per pixel (free reach), share of the way to the
    // phone per pixel (guided reach).
    float freeReachPerPixel = 0.00033f;
    float guidedProgressPerPixel = 0.0015f;
    // How quickly the hand closes on where the drag puts it: the share left shrinks by e^-rate a second.
    float followRate = 10.0f;
    Platform::Vector3 targetPosition;
    Platform::Vector3 startPos;
    float progress = 0.0f;

    void BeginAnimation();
    // One frame of steering by a drag of this many pixels of a 1920-pixel-tall screen (what Update does
    // with the finger's move, scaled to that screen).
    void Steer(Platform::Vector2 dragDelta, float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Platform::Routine WakeUp();
    void ApplyReach();
    Platform::Subscription begin;
    Platform::Subscription reach;
    Platform::RoutineHandle wakeUp;
};

}  // namespace Velmora::AlarmMinigame
