// One drawn frame of a small room (20 lit primitives, one light) through the desktop backend in an
// off-screen window. On a machine without a GPU, Mesa draws on the CPU, so these times include the
// rasteriser; the case without a GPU is the renderer's own work alone.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "allocation/counting_allocator.h"
#include "platform/app/desktop_app.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/graphics_device.h"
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
        prop.transform().SetPosition(
            {static_cast<float>(i % 5) * 2 - 4, 0, static_cast<float>(i / 5) * 2 - 3});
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
    // Allocations are counted over frames of their own: the benchmark library allocates as its
    // timing loop starts and ends, which would blur a per-frame figure that must be zero.
    constexpr int COUNTED_FRAMES = 300;
    const uint64_t before = AllocationCounter::Count();
    // Frame by frame, so each one is drawn (Step draws only its last).
    for (int i = 0; i < COUNTED_FRAMES; ++i) app.RunFrame(1.0f / 60.0f);
    const uint64_t allocations = AllocationCounter::Count() - before;
    for (auto _ : state) app.RunFrame(1.0f / 60.0f);
    state.counters["draw_calls"] = app.GetRenderer().LastFrameDrawCalls();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / COUNTED_FRAMES;
}
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond);

// The renderer's own work: walking the scene and preparing every draw, with a device that draws
// nothing, so the figure does not depend on the rasteriser.
namespace {
class NullDevice final : public Platform::GraphicsDevice {
public:
    void BeginFrame(int, int) override { ResetDrawCalls(); }
    void SetTarget(Platform::RenderTexture*) override {}
    void SetViewport(const Platform::PixelRectInt&) override {}
    void Clear(bool, bool, Platform::Color) override {}
    void SetCamera(const Platform::CameraState&) override {}
    void DrawMesh(const Platform::Mesh&, const Platform::Material&, const Platform::Matrix4x4& m) override {
        benchmark::DoNotOptimize(m.m[0]);
        CountDrawCall();
    }
    void DrawDynamic(const Platform::DynamicVertex*, size_t, const uint32_t*, size_t,
                     const Platform::Texture*) override {
        CountDrawCall();
    }
    void DrawInterface(const Platform::UIDrawList&, int, int) override {}
    bool ReadPixels(Platform::RenderTexture*, int, int, int, int, Platform::Color32*) override {
        return false;
    }
    void EndFrame() override {}
    void ReleaseTexture(Platform::Texture&) override {}
    void ReleaseMesh(Platform::Mesh&) override {}
};
}  // namespace

static void BM_RendererWithoutGpu(benchmark::State& state) {
    Platform::Log::SetEcho(false);
    Platform::HeadlessApp app;
    NullDevice device;
    Platform::Renderer renderer(device);
    app.GetEngine().AddSystem(renderer);
    BuildRoom();
    app.Step(10);
    for (auto _ : state) renderer.Render();
    state.counters["draw_calls"] = renderer.LastFrameDrawCalls();
    app.GetEngine().RemoveSystem(renderer);
}
BENCHMARK(BM_RendererWithoutGpu)->Unit(benchmark::kMicrosecond);
