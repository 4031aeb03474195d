// Two animated people on screen: each animator samples a looping clip of fifteen tracks over a
// figure of twenty joints while a cross-fade into the other clip runs, one evaluation per frame.
#include <benchmark/benchmark.h>

#include "allocation/counting_allocator.h"
#include "platform/animation/animator.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "support/animated_figure_rig.h"

static void BM_AnimatorUpdateTwoFigures(benchmark::State& state) {
    Platform::Log::SetEcho(false);
    Platform::HeadlessApp app;
    const auto controller = Testing::SwayController();
    if (!controller) {
        state.SkipWithError("the rig's controller did not bind");
        return;
    }
    Platform::Animator* animators[2];
    for (int i = 0; i < 2; ++i) {
        Platform::Transform& figure = Testing::BuildPlainFigure(i == 0 ? "A" : "B", {i * 1.0f, 0, 0});
        animators[i] = &figure.gameObject().AddComponent<Platform::Animator>();
        animators[i]->controller = controller;
        animators[i]->Evaluate(0);
    }
    int64_t events = 0;
    Platform::Subscription counted = animators[0]->onAnimationEvent.Subscribe([&](std::string_view) { ++events; });
    const char* next[2] = {"Walk", "Walk"};
    const uint64_t before = AllocationCounter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            Platform::Animator& animator = *animators[i];
            // Keep a cross-fade running: as one ends the next starts, between the two looping clips.
            if (!animator.IsInTransition()) {
                animator.CrossFade(next[i], 0.5f);
                next[i] = next[i][0] == 'W' ? "Idle" : "Walk";
            }
            animator.Evaluate(1.0f / 60);
        }
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
    state.counters["events_per_frame"] = static_cast<double>(events) / static_cast<double>(frames);
}
BENCHMARK(BM_AnimatorUpdateTwoFigures)->Unit(benchmark::kMicrosecond);
