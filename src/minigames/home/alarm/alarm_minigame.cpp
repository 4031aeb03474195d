/*
 * Runs one play of the alarm, from dressing the scene to giving back what it borrowed. OnEnable
 * picks the sleeper and may hide the player's figure, Init takes over the physics stepping and
 * sets the bed's height, and BeginMinigame starts two routines that are tied to Update through
 * gameStarted and isSleeping. The shared end event then starts a last routine, which moves the
 * camera and reports completion. Cleanup relies on what OnEnable and Init stored.
 */
#include "minigames/home/alarm/alarm_minigame.h"

#include <cmath>

#include "data/save_load_manager.h"
#include "furniture/sleep_surface.h"
#include "furniture/table_items_manager.h"
#include "minigames/framework/camera_system.h"
#include "minigames/framework/minigame_host.h"
#include "minigames/home/alarm/alarm_template.h"
#include "minigames/home/alarm/collision_impulse.h"
#include "platform/app/engine.h"
#include "platform/math/math_util.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "progression/ab_manager.h"
#include "util/easing.h"

namespace Velmora::AlarmMinigame {

Platform::StaticEvent<> AlarmMinigame::OnMinigameBegin;

namespace {

void Show(const Platform::Ref<CharacterCustomization>& figure, bool shown) {
    if (CharacterCustomization* c = figure.Get()) c->gameObject().SetActive(shown);
}

}  // namespace

void AlarmMinigame::OnEnable() {
    // With nothing saved this reads 0 and gives the male figure; a saved 1 gives the female one.
    const bool male = Platform::Engine::Current().Store().GetInt(SaveLoadManager::MALE_CHARACTER, 0) == 0;
    Show(maleChar, male);
    Show(femaleChar, !male);
    animator = male ? maleAnimator : femaleAnimator;
    if (Platform::Animator* a = animator.Get()) a->Play("Laying Sleeping");
    if (ABManager::Instance().CurrentABVars().choresMode) {
        Platform::GameObject* player = playerFigure ? playerFigure.Get() : MinigameHost::sleepingFigure.Get();
        if (player != nullptr) {
            player->SetActive(false);
            hiddenFigure = *player;
        }
    }
    ended = CollisionImpulse::EndMinigame.Subscribe([this] { EndMinigame(); });
}

void AlarmMinigame::OnDisable() {
    ended.Reset();
}

void AlarmMinigame::Init() {
    Minigame::Init();
    // Kept to be given back at Cleanup: the rest of the game may rely on the world stepping itself.
    simulationBefore = Platform::Physics::autoSimulation;
    Platform::Physics::autoSimulation = true;
    if (Platform::Transform* bed = bedLevel.Get()) {
        // Built for the first, bare mattress; a bought bed stands higher.
        const float mattress = transform().Position().y + MATTRESS_TOP;
        // The offset is the difference between the two heights: a surface 0.2 above the bare
        // mattress raises the group by 0.2, and one at the same height leaves it at zero.
        bed->SetLocalPosition({0.0f, SleepSurfaceHeight(mattress) - mattress, 0.0f});
    }
    initialised = true;
}

void AlarmMinigame::BeginMinigame() {
    Minigame::BeginMinigame();
    // Set before the routines start, because the bubble's loop runs only while this holds.
    isSleeping = true;
    StartRoutine(ThoughtBubble());
    StartRoutine(StartDelay());
}

Platform::Routine AlarmMinigame::StartDelay() {
    co_await Platform::Seconds(START_DELAY);
    gameStarted = true;
}

void AlarmMinigame::Update() {
    if (gameStarted && isSleeping) {
        // Cleared together with the raise, so the event comes once although gameStarted stays
        // true.
        isSleeping = false;
        OnMinigameBegin();
    }
}

Platform::Routine AlarmMinigame::ThoughtBubble() {
    Platform::Transform* bubble = thoughtBubble.Get();
    if (bubble == nullptr) co_return;
    // Position and size are taken once, before the loop, so the bubble swings around a fixed rest
    // instead of drifting frame by frame.
    const Platform::Vector3 rest = bubble->Position();
    const float s = bubble->LocalScale().x;
    while (isSleeping) {
        const auto time = static_cast<float>(Platform::Time::GameTime());
        bubble->SetPosition(rest + Platform::Vector3(0, std::sin(2.0f * time) / 20.0f, 0));
        bubble->SetLocalScale({s * Platform::Lerp(0.9f, 1.1f, (std::sin(3.0f * time) + 1.0f) / 2.0f),
                               s * Platform::Lerp(0.9f, 1.1f, (std::cos(2.0f * time) + 1.0f) / 2.0f), s});
        co_await Platform::NextFrame();
    }
    // The pop starts from whatever size the wave left: down to 80% in an eighth of a second, then
    // up to double that in a fifth, 1.6 times the size at waking. Since t grows before it is used,
    // the last pass is clamped to 1.
    Platform::Vector3 from = bubble->LocalScale();
    for (float t = 0.0f; t < 1.0f; co_await Platform::NextFrame()) {
        t += Platform::Time::DeltaTime() * 8.0f;
        bubble->SetLocalScale(from * Platform::Lerp(1.0f, 0.8f, Easing::Exponential::Out(Platform::Clamp01(t))));
    }
    from = bubble->LocalScale();
    for (float t = 0.0f; t < 1.0f; co_await Platform::NextFrame()) {
        t += Platform::Time::DeltaTime() * 5.0f;
        bubble->SetLocalScale(from * Platform::Lerp(1.0f, 2.0f, Easing::Exponential::In(Platform::Clamp01(t))));
    }
    bubble->gameObject().SetActive(false);
    if (Platform::GameObject* burst = bubbleBurst.Get()) burst->SetActive(true);
}

void AlarmMinigame::EndMinigame() {
    // The end event may be raised again while the camera is still closing in; only the first
    // starts the ending.
    if (isEnding) return;
    isEnding = true;
    StartRoutine(Ending());
}

Platform::Routine AlarmMinigame::Ending() {
    co_await Platform::Seconds(CAMERA_DELAY);
    Platform::Camera* main = Platform::Camera::Main();
    CameraSystem* cameras = main != nullptr ? main->GetComponent<CameraSystem>() : nullptr;
    // Without a camera system or a target the view stays put, yet completion still comes 0.2 + 1.5
    // = 1.7 s after the hit.
    if (cameras != nullptr && targetEndPosition) cameras->LerpToPosition(*targetEndPosition, CLOSING_FOV);
    co_await Platform::Seconds(CLOSING_SECONDS);
    OnMinigameComplete(true);
}

void AlarmMinigame::Cleanup() {
    Minigame::Cleanup();
    if (Platform::GameObject* player = hiddenFigure.Get()) player->SetActive(true);
    hiddenFigure.Reset();
    // Without an Init there is no saved setting, and the field's default must not overwrite the
    // world's own.
    if (initialised) Platform::Physics::autoSimulation = simulationBefore;
    initialised = false;
    if (TableItemsManager* items = TableItemsManager::Find()) items->ResetItems();
}

}  // namespace Velmora::AlarmMinigame
