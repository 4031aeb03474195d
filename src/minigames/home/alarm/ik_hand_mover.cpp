/*
 * Moves a goal point by the player's drag and gives it to the animator as the right hand's IK
 * target. The begin event starts a routine that opens steering and fades the IK weight in; each
 * Update then scales the drag to reference pixels and Steer moves the target, with the goal easing
 * after it. ApplyReach runs from the animator's own callback, so it picks up wherever the goal
 * stands by then.
 */
#include "minigames/home/alarm/ik_hand_mover.h"

#include <algorithm>
#include <cmath>

#include "minigames/home/alarm/alarm_minigame.h"
#include "minigames/home/alarm/alarm_phone.h"
#include "platform/app/screen.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "progression/ab_manager.h"
#include "util/input_system.h"

namespace Velmora::AlarmMinigame {

Platform::StaticEvent<> IKHandMover::OnHandReachedEnd;

namespace {
constexpr float TINY_LENGTH = 0.00001f;
// The drag rates are authored for a phone 1920 pixels tall; a drag is measured as the share of the
// screen's height it covers, so the same reach takes the same swipe on any screen.
constexpr float REFERENCE_SCREEN_HEIGHT = 1920.0f;
}

void IKHandMover::OnEnable() {
    animator = gameObject().GetComponent<Platform::Animator>();
    if (!animator) {
        Platform::Log::Warning(
            "Something went wrong in IKHandMover. There should be an animator attached to this gameObject.");
    } else {
        reach = animator->onAnimatorIK.Subscribe([this] { ApplyReach(); });
    }
    begin = AlarmMinigame::OnMinigameBegin.Subscribe([this] { BeginAnimation(); });
}

void IKHandMover::OnDisable() {
    begin.Reset();
    reach.Reset();
}

void IKHandMover::ApplyReach() {
    Platform::Animator* a = animator.Get();
    if (a == nullptr || weight <= 0.0f || !ikGoal) return;
    a->SetIKPositionWeight(Platform::AvatarIKGoal::RightHand, weight);
    a->SetIKPosition(Platform::AvatarIKGoal::RightHand, ikGoal->Position());
}

void IKHandMover::BeginAnimation() {
    // Without an animator there is no hand to move.
    if (!animator || !ikGoal) return;
    wakeUp = StartRoutine(WakeUp());
}

Platform::Routine IKHandMover::WakeUp() {
    animator->SetTrigger("WakingUp");
    Platform::Transform& goal = *ikGoal;
    Platform::Vector3 local = goal.LocalPosition();
    // The start is pulled onto the edge of the reach if it lies outside: with a reach of 0.6, a
    // goal 0.9 away is brought to 0.6, while one 0.2 away stays put.
    if (local.Magnitude() > reachDistance) local = local.Normalized() * reachDistance;
    goal.SetLocalPosition(local);
    targetPosition = startPos = local;
    // Steering opens before the fade-in, so drags already count while the hand is still blending
    // towards the goal.
    canIK = true;
    // The wait sits in the loop's step, so the first weight is set before any frame is awaited.
    // The clamp makes the last one exactly 1.
    for (float elapsed = 0.0f; elapsed < 1.0f; co_await Platform::NextFrame()) {
        elapsed += Platform::Time::DeltaTime();
        weight = std::clamp(elapsed, 0.0f, 1.0f);
    }
}

void IKHandMover::Update() {
    if (!canIK) return;
    InputSystem* input = InputSystem::Find();
    const Platform::Vector2 drag = input != nullptr ? input->GetDeltaPosition() : Platform::Vector2{};
    // On a screen 960 pixels tall the factor is 2, so a 100 pixel drag counts as 200. The lower
    // bound of 1 prevents a division by zero.
    const float toReference = REFERENCE_SCREEN_HEIGHT / static_cast<float>(std::max(1, Platform::Screen::Height()));
    Steer(drag * toReference, Platform::Time::DeltaTime());
}

void IKHandMover::Steer(Platform::Vector2 dragDelta, float deltaTime) {
    if (!canIK || !ikGoal) return;
    Platform::Transform& goal = *ikGoal;
    Platform::Transform* space = goal.Parent();
    if (ABManager::Instance().CurrentABVars().choresImprovements2) {
        // Only the drag's length counts, so progress grows whichever way the finger moves. At
        // 0.0015 per pixel the threshold of 0.9 takes about 600 reference pixels.
        progress += dragDelta.Magnitude() * guidedProgressPerPixel;
        const Platform::Vector3 phone =
            space != nullptr ? space->InverseTransformPoint(AlarmScreen::Position) : AlarmScreen::Position;
        targetPosition = Platform::Vector3::Lerp(startPos, phone, progress);
        if (progress >= REACHED_PROGRESS) {
            // Cleared before the event goes out, so later calls return early and the event is not
            // raised again by them. A fade-in still running is stopped at the weight it has
            // reached.
            canIK = false;
            StopRoutine(wakeUp);
            OnHandReachedEnd();
        }
    } else {
        targetPosition.x += dragDelta.x * freeReachPerPixel;
        targetPosition.y += dragDelta.y * freeReachPerPixel;
        const float length = targetPosition.Magnitude();
        if (length > reachDistance) {
            // The target itself is shortened, not just the goal, so dragging past the edge stores
            // no surplus and a drag back takes effect at once.
            targetPosition = length <= TINY_LENGTH ? Platform::Vector3::Zero() : targetPosition * (reachDistance / length);
        }
    }
    // At rate 10 and a 60th of a second this is about 0.15 of the remaining way. Two half steps
    // leave the same share as one whole step.
    const float follow = 1.0f - std::exp(-followRate * deltaTime);
    goal.SetLocalPosition(Platform::Vector3::Lerp(goal.LocalPosition(), targetPosition, follow));
}

}  // namespace Velmora::AlarmMinigame
