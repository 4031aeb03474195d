// One fixed step of the physics world with 50 bodies awake: boxes and balls dropped into a bin, so
// the steps measured mix free falls, first impacts and a settling pile. Every 150 steps (three
// seconds of play) the bodies are lifted back to where they started, outside the timing.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/time/time.h"

namespace {
using namespace Platform;

constexpr int BODIES = 50;
constexpr int STEPS_PER_DROP = 150;

// The body is borrowed, and start is the position each new drop puts it back to.
struct Drop {
    Rigidbody* body;
    Vector3 start;
};

std::vector<Drop> BuildBin() {
    GameObject::Create("Floor").AddComponent<PlaneCollider>();
    // Four walls round a 3 x 3 floor.
    const struct {
        // The inner faces lie at 1.75 - 0.25 = 1.5 from the centre, and the length of 4 makes the
        // walls overlap at the corners, leaving no gap.
        Vector3 position, size;
    } walls[] = {{{0, 1.5f, 1.75f}, {4, 3, 0.5f}},
                 {{0, 1.5f, -1.75f}, {4, 3, 0.5f}},
                 {{1.75f, 1.5f, 0}, {0.5f, 3, 4}},
                 {{-1.75f, 1.5f, 0}, {0.5f, 3, 4}}};
    for (const auto& w : walls) {
        GameObject& wall = GameObject::Create("Wall");
        wall.transform().SetPosition(w.position);
        wall.AddComponent<BoxCollider>().size = w.size;
    }
    std::vector<Drop> drops;
    for (int i = 0; i < BODIES; ++i) {
        GameObject& piece = GameObject::Create("Piece");
        // Five columns by two rows make a layer of ten, and integer division picks the row and
        // layer; i % 3 staggers z. Piece 27 starts at (0, 2.2, -0.5): column 2, layer 2, row 1, no
        // stagger.
        const Vector3 start(-1.0f + 0.5f * static_cast<float>(i % 5), 1.0f + 0.6f * static_cast<float>(i / 10),
                            -1.0f + 0.5f * static_cast<float>((i / 5) % 2) + 0.2f * static_cast<float>(i % 3));
        piece.transform().SetPosition(start);
        piece.transform().SetEulerAngles({static_cast<float>(i * 17 % 90), static_cast<float>(i * 31 % 360), 0});
        if (i % 2 == 0) {
            piece.AddComponent<BoxCollider>().size = Vector3(0.4f, 0.3f, 0.35f);
        } else {
            piece.AddComponent<SphereCollider>().radius = 0.2f;
        }
        drops.push_back({&piece.AddComponent<Rigidbody>(), start});
    }
    return drops;
}

void BM_PhysicsStep50Bodies(benchmark::State& state) {
    Log::SetEcho(false);
    HeadlessApp app;
    std::vector<Drop> drops = BuildBin();
    Physics::autoSimulation = false;
    const float step = Time::DEFAULT_FIXED_DELTA_TIME;
    int steps = 0;
    int awake = 0;
    for (auto _ : state) {
        // Tested before the increment, so the first pass also sets up a drop, then passes 150, 300
        // and so on.
        if (steps++ % STEPS_PER_DROP == 0) {
            state.PauseTiming();
            for (const Drop& d : drops) {
                d.body->transform().SetPosition(d.start);
                d.body->SetVelocity(Vector3::Zero());
                d.body->SetAngularVelocity(Vector3::Zero());
                // Pieces may have fallen asleep in the settled pile; all must be awake for the
                // step to carry the full load.
                d.body->WakeUp();
            }
            state.ResumeTiming();
        }
        Physics::Simulate(step);
        // steps is already incremented here, so the sample follows the 149th step of a drop,
        // before the next lift wakes everything.
        if (steps % STEPS_PER_DROP == STEPS_PER_DROP - 1) {
            for (const Drop& d : drops) awake += d.body->IsSleeping() ? 0 : 1;
        }
    }
    // Mean number of bodies awake per drop: 300 steps give two samples, divided by 2. The max
    // avoids dividing by zero when a run has fewer than 150 steps.
    state.counters["awake_at_drop_end"] = benchmark::Counter(
        static_cast<double>(awake) / std::max(1, steps / STEPS_PER_DROP), benchmark::Counter::kDefaults);
}
BENCHMARK(BM_PhysicsStep50Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
