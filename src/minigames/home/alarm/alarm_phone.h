#pragma once
// The ringing smartphone on the bedside table: its flashing screen (AlarmScreen), the sound lines
// blinking around it while it rocks (SoundLines), and the buzz that turns it to and fro
// (SmartphoneShaker). They ring from the start of a day until its middle or until the phone is hit.
#include "needs/day_system.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace Velmora::AlarmMinigame {

class AlarmScreen : public Platform::Component {
public:
    // Where the reaching hand aims: the phone's world position plus an authored offset, taken when
    // the screen is enabled.
    static inline Platform::Vector3 Position{};
    Platform::Vector3 aimOffset{0.0f, 0.0f, 0.0f};

    Platform::Ref<Platform::MeshRenderer> alarmIcon;
    Platform::Ref<Platform::MeshRenderer> bg;
    float timer = 0.0f;
    bool isEnabled = false;

    void HandlePhaseChanged(DayPhase phase);
    // The guided reach got there: the phone is thrown off the table as if the hand had hit it.
    void HandleHandReachedEnd();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Platform::Subscription phaseChanged;
    Platform::Subscription handReachedEnd;
};

class SoundLines : public Platform::Component {
public:
    Platform::Ref<Platform::MeshRenderer> renderer;
    float duration = 0.5f;  // seconds per blink phase
    float timer = 0.0f;
    bool isOn = false;
    bool isEnabled = false;
    Platform::Ref<Platform::Transform> camRef;
    Platform::Ref<Platform::Transform> phoneMesh;
    Platform::Ref<Platform::GameObject> phoneParticles;
    Platform::Color startColor{1, 1, 1, 1};

    void HandlePhaseChanged(DayPhase phase);
    void HandleEnd();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void SetLineColor(Platform::Color color);
    Platform::Subscription phaseChanged;
    Platform::Subscription ended;
};

class SmartphoneShaker : public Platform::Component {
protected:
    void Update() override;
};

// Whether a phone enabled now should ring: at the start of a day, or always when there is no day
// (the idle mode launches the alarm on its own).
bool PhoneRingsNow();

}  // namespace Velmora::AlarmMinigame
