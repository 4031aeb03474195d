// Frame-loop overhead and event dispatch.
#include <benchmark/benchmark.h>

#include "allocation/busy_scene.h"
#include "allocation/counting_allocator.h"
#include "platform/events/event.h"
#include "platform/log/log.h"

static void BM_SteadyFrame(benchmark::State& state) {
    Platform::Log::SetEcho(false);
    Platform::HeadlessApp app;
    BusyScene::Build(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Ten frames run before the count is taken, so work done only as the scene starts stays out of
    // it.
    app.Step(10);
    // The difference also holds what the benchmark library allocates as its loop starts and ends,
    // so a short run shows more of it per frame.
    const uint64_t before = AllocationCounter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        app.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
    state.counters["components"] = static_cast<double>(app.GetEngine().ComponentCount());
    state.counters["routines"] = static_cast<double>(app.GetEngine().Routines().RunningCount());
}
BENCHMARK(BM_SteadyFrame)->Args({0, 0})->Args({1000, 100})->Args({5000, 1000});

static void BM_EventDispatch(benchmark::State& state) {
    Platform::Event<int, int> event;
    std::vector<Platform::Subscription> subs;
    int64_t sum = 0;
    for (int i = 0; i < state.range(0); ++i) subs.push_back(event.Subscribe([&sum](int v, int t) { sum += v + t; }));
    for (auto _ : state) {
        event.Invoke(1, 2);
        // Makes sum count as used, so the compiler cannot drop the handlers' additions.
        benchmark::DoNotOptimize(sum);
    }
    // An item is one handler call, not one Invoke: with 100 subscribers each pass counts 100.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventDispatch)->Arg(1)->Arg(10)->Arg(100);
