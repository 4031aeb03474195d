// One drawn frame of a small room (20 lit primitives, one light) through the desktop backend in an
// off-screen window. On a machine without a GPU, Mesa draws on the CPU, so these times include the
// rasteriser; the "submit" case is the renderer's own work alone.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "allocation/counting_allocator.h"
#include "platform/app/desktop_app.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/primitive_object.h"
#include "platform/render/renderer.h"

namespace {

void BuildRoom() {
    using namespace Platform;
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.backgroundColor = Color(0.55f, 0.75f, 0.85f);
    camera.transform().SetPosition({0, 6, -10});
    camera.transform().LookAt({0, 0, 0});
    GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles({50, -30, 0});
    for (int i = 0; i < 20; ++i) {
        GameObject& prop = CreatePrimitive(static_cast<PrimitiveType>(i % 4), "Prop", nullptr,
                                           Color(0.9f, 0.5f + 0.02f * static_cast<float>(i), 0.4f));
        prop.transform().SetPosition({static_cast<float>(i % 5) * 2 - 4, 0, static_cast<float>(i / 5) * 2 - 3});
    }
}

bool OpenOffscreen(Platform::DesktopApp& app, benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Platform::Log::SetEcho(false);
    if (!app.Open(Platform::EngineSettings{})) {
        state.SkipWithError("no off-screen OpenGL ES 3.0 context");
        return false;
    }
    BuildRoom();
    app.Step(10);
    return true;
}

}  // namespace

// The whole frame: engine update, drawing and presenting.
static void BM_RenderedFrame(benchmark::State& state) {
    Platform::DesktopApp app;
    if (!OpenOffscreen(app, state)) return;
    const uint64_t before = AllocationCounter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        app.RunFrame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["draw_calls"] = app.GetRenderer().LastFrameDrawCalls();
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond);

// Only the renderer walking the scene and issuing its GL calls.
static void BM_RendererSubmit(benchmark::State& state) {
    Platform::DesktopApp app;
    if (!OpenOffscreen(app, state)) return;
    Platform::Renderer& renderer = app.GetRenderer();
    for (auto _ : state) renderer.Render();
    state.counters["draw_calls"] = renderer.LastFrameDrawCalls();
}
BENCHMARK(BM_RendererSubmit)->Unit(benchmark::kMicrosecond);
