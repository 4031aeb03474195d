#pragma once
// A scene that is busy every frame without changing: components that update, routines that wait on
// frames and on seconds. Shared by the allocation check and the frame benchmark.
#include "platform/app/headless_app.h"
#include "platform/time/time.h"

namespace BusyScene {

class Spinner : public Platform::Component {
public:
    float angle = 0.0f;

protected:
    void Update() override {
        angle += 90.0f * Platform::Time::DeltaTime();
        if (angle > 360.0f) angle -= 360.0f;
    }
};

class Pulser : public Platform::Component {
public:
    int beats = 0;
    Platform::Routine EveryFrame() {
        for (;;) {
            ++beats;
            co_await Platform::NextFrame();
        }
    }
    Platform::Routine EveryHalfSecond() {
        for (;;) {
            ++beats;
            co_await Platform::Seconds(0.5f);
        }
    }

protected:
    void Start() override {
        StartRoutine(EveryFrame());
        StartRoutine(EveryHalfSecond());
    }
};

// `components` spinners spread over objects of ten, plus `routines` running routines (two per pulser).
inline void Build(int components, int routines) {
    for (int i = 0; i < components; i += 10) {
        Platform::GameObject& group = Platform::GameObject::Create("Group" + std::to_string(i));
        for (int j = 0; j < 10 && i + j < components; ++j) group.AddComponent<Spinner>();
    }
    for (int i = 0; i < routines / 2; ++i) Platform::GameObject::Create("Pulser").AddComponent<Pulser>();
}

}  // namespace BusyScene
