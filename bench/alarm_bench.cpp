// One fixed step of the physics world while the wake-up alarm plays: the sleeper's palm colliders
// (one figure shown, one hidden), the knocked phone tumbling off the bedside table, and the room's
// still shapes. Every 100 steps (two seconds of play) the phone is put back on the table and knocked
// again, outside the timing, so the steps measured mix the throw, the fall and the rest.
#include <benchmark/benchmark.h>

#include "minigames/home/alarm/alarm_minigame.h"
#include "minigames/home/alarm/alarm_template.h"
#include "minigames/home/alarm/collision_impulse.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/time/time.h"
#include "progression/persistent_instances.h"

namespace {
using namespace Platform;
namespace Alarm = Velmora::AlarmMinigame;

constexpr int STEPS_PER_KNOCK = 100;

void BM_AlarmPhysicsStep(benchmark::State& state) {
    Log::SetEcho(false);
    HeadlessApp app;
    Velmora::CreatePersistentInstances();
    Velmora::MinigameDefinition definition;
    definition.minigameName = "Alarm";
    definition.uuid = "alarm-bench";
    GameObject& root = Alarm::MakeAlarmTemplate(definition)->Spawn();
    auto& alarm = *root.GetComponent<Alarm::AlarmMinigame>();
    alarm.Init();
    alarm.BeginMinigame();
    app.RunSeconds(1.5);  // awake, the hand reaching
    Physics::autoSimulation = false;
    Rigidbody& phone = *root.Find(Alarm::PHONE)->GetComponent<Rigidbody>();
    const Vector3 onTable = phone.transform().Position();
    const float step = Time::DEFAULT_FIXED_DELTA_TIME;
    int steps = 0;
    for (auto _ : state) {
        if (steps++ % STEPS_PER_KNOCK == 0) {
            state.PauseTiming();
            phone.transform().SetPosition(onTable);
            phone.SetVelocity(Vector3(-1.0f, 1.2f, 0.3f));
            phone.SetAngularVelocity(Vector3(2.0f, 0.0f, 5.0f));
            phone.constraints = RigidbodyConstraints::None;
            phone.WakeUp();
            state.ResumeTiming();
        }
        Physics::Simulate(step);
    }
    Physics::autoSimulation = true;
}
BENCHMARK(BM_AlarmPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
