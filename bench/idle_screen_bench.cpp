// One frame of the idle screen of an idle-mode player drawn offscreen: CPU time, draw calls, and how
// many interface graphics rebuilt (only what moves: the needs' fills and percentages).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "content/scenes.h"
#include "progression/ab_manager.h"
#include "platform/app/desktop_app.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/ui_system.h"

static void BM_IdleScreenFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Platform::Log::SetEcho(false);
    Platform::DesktopOptions options;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.vsync = false;
    Platform::DesktopApp app(options);
    if (!app.Open(Platform::EngineSettings{})) {
        state.SkipWithError("no offscreen OpenGL ES context");
        return;
    }
    app.GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, "TESTE_CONTROL");
    Velmora::Content::RegisterScenes();
    Platform::SceneManager::LoadSceneNow(Velmora::Content::FIRST_SCENE);
    app.Step(10);
    int rebuilt = 0;
    for (auto _ : state) {
        app.RunFrame(1.0f / 60.0f);
        rebuilt += Platform::UISystem::Instance()->RebuiltGraphicCount();
    }
    state.counters["draw_calls"] = app.GetRenderer().LastFrameDrawCalls();
    state.counters["ui_rebuilds_per_frame"] =
        static_cast<double>(rebuilt) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleScreenFrame)->Unit(benchmark::kMillisecond);

// The same frame without a GPU: the engine, the interface layout and the event system.
static void BM_IdleScreenFrameHeadless(benchmark::State& state) {
    Platform::Log::SetEcho(false);
    Platform::HeadlessApp app;
    Platform::InterfaceSystems interface(app.GetEngine());
    app.GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, "TESTE_CONTROL");
    Velmora::Content::RegisterScenes();
    Platform::SceneManager::LoadSceneNow(Velmora::Content::FIRST_SCENE);
    app.Step(10);
    int rebuilt = 0;
    for (auto _ : state) {
        app.Step();
        rebuilt += interface.ui.RebuiltGraphicCount();
    }
    state.counters["ui_rebuilds_per_frame"] =
        static_cast<double>(rebuilt) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleScreenFrameHeadless)->Unit(benchmark::kMicrosecond);
