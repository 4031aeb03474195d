/*
 * Makes the phone ring, flash and rock, and knocks it off when the hand arrives. Day phases switch
 * the screen and the sound lines on and off, and each Update does nothing while its isEnabled is
 * false. The hand's arrival reaches AlarmScreen, which throws the body and raises
 * CollisionImpulse::EndMinigame; SoundLines listens to that same event to fall quiet. Both drop
 * their subscriptions in OnDisable, since the handlers hold a bare this.
 */
#include "minigames/home/alarm/alarm_phone.h"

#include <algorithm>
#include <cmath>

#include "minigames/home/alarm/collision_impulse.h"
#include "minigames/home/alarm/ik_hand_mover.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/random/random.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace Velmora::AlarmMinigame {

namespace {

constexpr float FLASH_SPEED = 10.0f;   // one flash about every 0.63 s
constexpr float ROCK_DEGREES = 20.0f;
constexpr float ROCK_SPEED = 50.0f;
constexpr float SHAKE_SPEED = 25.0f;
constexpr Platform::Color CLEAR{0, 0, 0, 0};

void Paint(const Platform::Ref<Platform::MeshRenderer>& renderer, Platform::Color color) {
    if (Platform::MeshRenderer* r = renderer.Get()) r->InstanceMaterial().SetColor(color);
}

// A uniform point inside the unit ball, for a throw in no particular direction.
Platform::Vector3 InsideUnitSphere() {
    Platform::Random& random = Platform::GameRandom();
    for (;;) {
        const Platform::Vector3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        // Points in the cube's corners are thrown away and drawn again, which keeps the spread
        // even; about 52% of draws pass, so two tries are usual.
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace

// A scene without a day system counts as the start of the day, so the phone also rings when the
// minigame runs on its own.
bool PhoneRingsNow() {
    const DaySystem* day = DaySystem::Find();
    return day == nullptr || day->CurrentPhase() == DayPhase::Start;
}

void AlarmScreen::OnEnable() {
    // Kept in a static so that the guided reach can aim at the phone without a reference to it. It
    // is taken once here and does not follow the phone when it falls.
    Position = transform().Position() + aimOffset;
    phaseChanged = DaySystem::OnPhaseChanged.Subscribe([this](DayPhase phase) { HandlePhaseChanged(phase); });
    handReachedEnd = IKHandMover::OnHandReachedEnd.Subscribe([this] { HandleHandReachedEnd(); });
    // No phase change comes for the phase the day is already in when the phone appears.
    if (PhoneRingsNow()) isEnabled = true;
}

void AlarmScreen::OnDisable() {
    phaseChanged.Reset();
    handReachedEnd.Reset();
}

void AlarmScreen::HandlePhaseChanged(DayPhase phase) {
    if (phase == DayPhase::Start) {
        isEnabled = true;
    } else if (phase == DayPhase::Middle) {
        isEnabled = false;
        // Update no longer paints once the flag is off, so the resting look, a white icon on
        // black, has to be set here.
        Paint(bg, {0, 0, 0, 1});
        Paint(alarmIcon, {1, 1, 1, 1});
    }
}

void AlarmScreen::Update() {
    if (!isEnabled) return;
    // Turns the sine into a brightness from 0 to 1. At sine 1 the background is white and the icon
    // black, at -1 the reverse, and at 0 both are the same mid grey.
    const float a = std::clamp((std::sin(timer) + 1.0f) / 2.0f, 0.0f, 1.0f);
    Paint(bg, {a, a, a, 1});
    Paint(alarmIcon, {1 - a, 1 - a, 1 - a, 1});
    timer += Platform::Time::DeltaTime() * FLASH_SPEED;
}

void AlarmScreen::HandleHandReachedEnd() {
    if (auto* body = gameObject().GetComponent<Platform::Rigidbody>()) {
        // The body is released before it is pushed, so that no held axis swallows the throw.
        body->constraints = Platform::RigidbodyConstraints::None;
        body->AddForce(InsideUnitSphere(), Platform::ForceMode::VelocityChange);
        body->AddForce(CollisionImpulse::UPWARD_KICK, Platform::ForceMode::VelocityChange);
    }
    // Raised even when there is no rigidbody, so the play can still end.
    CollisionImpulse::EndMinigame();
}

void SoundLines::OnEnable() {
    if (!renderer) renderer = gameObject().GetComponent<Platform::MeshRenderer>();
    if (Platform::MeshRenderer* r = renderer.Get()) {
        // Read before the lines are cleared below, or the colour to restore would itself be
        // transparent.
        startColor = r->InstanceMaterial().color();
    } else {
        Platform::Log::Error("Renderer not found on SoundLines object.");
    }
    isEnabled = false;
    SetLineColor(CLEAR);
    ended = CollisionImpulse::EndMinigame.Subscribe([this] { HandleEnd(); });
    phaseChanged = DaySystem::OnPhaseChanged.Subscribe([this](DayPhase phase) { HandlePhaseChanged(phase); });
    // The lines start out silent and are switched on through the same handler as a real phase
    // change, because none is sent for a phase already under way.
    if (PhoneRingsNow()) HandlePhaseChanged(DayPhase::Start);
}

void SoundLines::OnDisable() {
    ended.Reset();
    phaseChanged.Reset();
}

void SoundLines::Start() {
    if (Platform::Camera* main = Platform::Camera::Main()) camRef = main->transform();
}

void SoundLines::SetLineColor(Platform::Color color) {
    Paint(renderer, color);
}

void SoundLines::HandlePhaseChanged(DayPhase phase) {
    if (phase == DayPhase::Middle) {
        HandleEnd();
    } else if (phase == DayPhase::Start) {
        if (Platform::GameObject* particles = phoneParticles.Get()) particles->SetActive(false);
        isEnabled = true;
        SetLineColor(startColor);
    }
}

// Serves both the knocked phone and the middle of the day. The particles are the counterpart of
// the lines: shown here, hidden while the phone rings.
void SoundLines::HandleEnd() {
    isEnabled = false;
    if (Platform::GameObject* particles = phoneParticles.Get()) particles->SetActive(true);
    SetLineColor(CLEAR);
    // A phone knocked mid-rock keeps its tilt as it falls.
    if (!isOn) {
        if (Platform::Transform* mesh = phoneMesh.Get()) mesh->SetLocalRotation(Platform::Quaternion::Identity());
    }
}

void SoundLines::Update() {
    if (!isEnabled) return;
    Platform::Transform* parent = transform().Parent();
    // Turns the holder and not the lines themselves, so their own placement under it is kept.
    // Without a main camera they simply do not turn.
    if (parent != nullptr && camRef) parent->LookAt(camRef->Position());
    timer += Platform::Time::DeltaTime();
    if (timer >= duration) {
        timer = 0.0f;
        isOn = !isOn;
        SetLineColor(isOn ? Platform::Color{1, 1, 1, 1} : CLEAR);
        // The pulse that switches the lines off also levels the phone, and the rocking below is
        // then skipped, so silent spells show it upright.
        if (!isOn) {
            if (Platform::Transform* mesh = phoneMesh.Get()) mesh->SetLocalRotation(Platform::Quaternion::Identity());
        }
    }
    if (isOn) {
        if (Platform::Transform* mesh = phoneMesh.Get()) {
            // Swings 20 degrees to either side, about eight times a second: 50 / 6.28 = 8.
            const float angle = ROCK_DEGREES * static_cast<float>(std::sin(ROCK_SPEED * Platform::Time::GameTime()));
            mesh->SetLocalEulerAngles({0, 0, angle});
        }
    }
}

void SmartphoneShaker::Update() {
    // A step added to the current turn, not an angle to set: at most one degree, changing
    // direction about every 0.13 s, so the phone trembles around its place.
    const float degrees = static_cast<float>(std::cos(Platform::Time::GameTime() * SHAKE_SPEED));
    transform().Rotate({0, degrees, 0});
}

}  // namespace Velmora::AlarmMinigame
