// One frame of the idle screen of an idle-mode player drawn offscreen: CPU time, draw calls (the
// room's meshes and the interface's batches), and how many interface graphics rebuilt (only what
// moves: the needs' fills and percentages).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "content/idle_screen.h"
#include "content/scenes.h"
#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "progression/ab_manager.h"
#include "platform/app/desktop_app.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace Velmora;

// A list of work tasks the way the idle screen shows them, made of the kit's pieces: per entry a
// card, a title and a line of detail, a progress bar and a buy button with its price, so the figure
// counts what such a list costs before it exists.
bool AddWorkList(int entries) {
    Platform::GameObject* canvas = Platform::GameObject::FindByPath(Content::IDLE_CANVAS);
    if (canvas == nullptr) return false;
    for (int i = 0; i < entries; ++i) {
        const std::string name = "BenchTask" + std::to_string(i);
        Platform::GameObject& card = Kit::Card(name.c_str(), canvas->transform(), {0.5f, 0.5f}, {960, 200},
                                               {0, 300.0f - 230.0f * static_cast<float>(i)}, 36);
        Platform::Transform& face = card.transform();
        Platform::GameObject& title = Kit::UIObject("Title", face);
        Kit::Rect(title).Place({0, 1}, {560, 60}, {320, -50});
        Kit::Label(title, "Task " + std::to_string(i + 1), 44, Palette::TEXT_DARK,
                   Platform::TextAnchor::MiddleLeft, true);
        Platform::GameObject& detail = Kit::UIObject("Detail", face);
        Kit::Rect(detail).Place({0, 1}, {560, 50}, {320, -105});
        Kit::Label(detail, IconGlyph("hand") + " +12 per second", 34, Palette::TEXT_DARK,
                   Platform::TextAnchor::MiddleLeft);
        Platform::GameObject& track = Kit::UIObject("Track", face);
        Kit::Rect(track).Place({0, 0}, {560, 24}, {320, 40});
        Kit::Panel(track, Palette::TRACK, 12);
        Platform::GameObject& fill = Kit::UIObject("Fill", track.transform());
        Kit::Rect(fill).Stretch();
        Platform::Image& bar = Kit::Panel(fill, Palette::ACCENT, 12);
        bar.SetType(Platform::ImageType::Filled);
        bar.SetFillMethod(Platform::ImageFillMethod::Horizontal);
        bar.SetFillAmount(0.25f * static_cast<float>(i + 1));
        Kit::PillButton("Buy", face, "$" + std::to_string(250 * (i + 1)), {1, 0.5f}, {260, 100}, {-170, 0},
                        Palette::ACCENT);
    }
    return true;
}

int UiBatches() {
    const Platform::UISystem* ui = Platform::UISystem::Instance();
    return ui != nullptr ? static_cast<int>(ui->DrawList().batches.size()) : 0;
}

void RunIdleScreenFrame(benchmark::State& state, int listEntries) {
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
    Content::RegisterScenes();
    Platform::SceneManager::LoadSceneNow(Content::FIRST_SCENE);
    app.Step(10);  // the start scene hands over to the main scene, which builds the idle screen
    if (listEntries > 0) {
        if (!AddWorkList(listEntries)) {
            state.SkipWithError("no idle canvas to put the list on");
            return;
        }
        app.Step(10);
    }
    int rebuilt = 0;
    for (auto _ : state) {
        app.RunFrame(1.0f / 60.0f);
        rebuilt += Platform::UISystem::Instance()->RebuiltGraphicCount();
    }
    state.counters["draw_calls"] = app.GetRenderer().LastFrameDrawCalls();
    state.counters["ui_batches"] = UiBatches();
    state.counters["ui_rebuilds_per_frame"] =
        static_cast<double>(rebuilt) / static_cast<double>(state.iterations());
}

}  // namespace

static void BM_IdleScreenFrame(benchmark::State& state) { RunIdleScreenFrame(state, 0); }
BENCHMARK(BM_IdleScreenFrame)->Unit(benchmark::kMillisecond);

// With a list of four work tasks on the idle screen.
static void BM_IdleScreenFrameWithList(benchmark::State& state) { RunIdleScreenFrame(state, 4); }
BENCHMARK(BM_IdleScreenFrameWithList)->Unit(benchmark::kMillisecond);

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
