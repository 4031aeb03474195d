#include "character/avatar_desk_pose.h"

#include <cmath>

#include "core/game_manager.h"
#include "furniture/spawned_furniture_manager.h"
#include "platform/animation/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"

namespace Velmora {

namespace {
// Key presses a second while typing, and how far apart the two hands' presses fall.
constexpr double KEY_RATE = 9.0;
constexpr double HAND_PHASE = 1.7;
}  // namespace

bool AvatarDeskPose::ShouldType() const {
    const GameManager* manager = GameManager::Find();
    if (manager == nullptr) return false;
    // Work pays on its own only in the idle mode, and only while no minigame runs.
    return manager->CurrentGameState() == GameState::IdleTask && !ABManager::Instance().CurrentABVars().choresMode;
}

void AvatarDeskPose::OnEnable() {
    animator = GetComponent<Platform::Animator>();
    if (Platform::Animator* a = animator.Get()) {
        ik = a->onAnimatorIK.Subscribe([this] { PlaceHands(); });
    }
    furnitureEquipped = PlayerStats::SubscribeFurnitureEquipped([this](const Furniture&) { reseat = true; });
    reseat = true;
}

void AvatarDeskPose::OnDisable() {
    ik.Reset();
    furnitureEquipped.Reset();
}

void AvatarDeskPose::Start() {
    typing = ShouldType();
    if (Platform::Animator* a = animator.Get()) a->Play(typing ? TYPING_STATE : IDLE_STATE);
    Reseat();
}

void AvatarDeskPose::Update() {
    // A bought chair pops in after the purchase's handlers ran, so the seat is looked at a frame on.
    if (reseat) Reseat();
    const bool type = ShouldType();
    if (type == typing) return;
    typing = type;
    if (Platform::Animator* a = animator.Get()) a->CrossFade(typing ? TYPING_STATE : IDLE_STATE, CROSS_FADE_SECONDS);
}

void AvatarDeskPose::Reseat() {
    reseat = false;
    seatTop = defaultSeatTop;
    if (const SpawnedFurnitureManager* placer = SpawnedFurnitureManager::Find()) {
        for (const ChairSeat& chair : chairs) {
            const Platform::GameObject* shown = placer->SpawnedObject(chair.uuid);
            if (shown != nullptr && shown->ActiveInHierarchy() && !shown->IsDestroyPending()) {
                seatTop = chair.seatTop;
                break;
            }
        }
    }
    Platform::Transform& root = transform();
    const float scale = root.LossyScale().y;
    const Platform::Transform* parent = root.Parent();
    const float base = parent != nullptr ? parent->Position().y : 0.0f;
    Platform::Vector3 local = root.LocalPosition();
    local.y = seatTop - base - thighsAboveRoot * scale;
    root.SetLocalPosition(local);
}

void AvatarDeskPose::PlaceHands() {
    Platform::Animator* a = animator.Get();
    if (a == nullptr) return;
    const double t = Platform::Time::GameTime() * KEY_RATE;
    const Platform::Ref<Platform::Transform>* targets[2] = {&leftHandTarget, &rightHandTarget};
    const Platform::AvatarIKGoal goals[2] = {Platform::AvatarIKGoal::LeftHand, Platform::AvatarIKGoal::RightHand};
    for (int i = 0; i < 2; ++i) {
        const Platform::Transform* target = targets[i]->Get();
        if (target == nullptr) {
            a->SetIKPositionWeight(goals[i], 0);
            continue;
        }
        Platform::Vector3 point = target->Position();
        if (typing) {
            // Each hand taps in its own rhythm; only the down half of the wave presses.
            const float press = static_cast<float>(std::sin(t + HAND_PHASE * i));
            if (press > 0) point.y -= keyPressDepth * press;
        }
        a->SetIKPosition(goals[i], point);
        a->SetIKPositionWeight(goals[i], 1);
    }
}

}  // namespace Velmora
