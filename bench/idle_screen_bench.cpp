// One frame of the idle screen of an idle-mode player drawn offscreen: CPU time, draw calls (the
// room's meshes and the interface's batches), and how many interface graphics rebuilt (only what
// moves: the needs' fills and percentages).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "content/idle_screen.h"
#include "content/level_up_screen_view.h"
#include "content/scenes.h"
#include "core/game_manager.h"
#include "progression/ab_manager.h"
#include "support/character_created.h"
#include "progression/player_stats.h"
#include "platform/ui/button.h"
#include "platform/app/desktop_app.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace Velmora;

// Promotes the player to the top job and dismisses the level-up screen, so the task list shows the
// top job's tasks, the first of them unlocked by the list.
template <class App>
bool ReachTopJob(App& app) {
    PlayerStats& stats = PlayerStats::Instance();
    while (stats.CurrentLevel() < PlayerStats::MAX_LEVEL) stats.LevelUp();
    app.Step(120);
    Platform::GameObject* button = Platform::GameObject::FindByPath(std::string(Content::OVERLAY_CANVAS) + "/" +
                                                                    Content::LEVELUP_CONTINUE);
    if (button == nullptr || button->GetComponent<Platform::Button>() == nullptr) return false;
    button->GetComponent<Platform::Button>()->Press();
    app.Step(120);
    return stats.CurrentLevel() == PlayerStats::MAX_LEVEL;
}

// Every piece of the catalogue bought (the top job's room), and a second for each to pop in and settle.
template <class App>
void FurnishEverything(App& app) {
    PlayerStats& stats = PlayerStats::Instance();
    for (const Furniture& f : GameManager::GetAllFurniture()) {
        stats.UnlockFurniture(f);
        stats.EquipFurniture(f);
    }
    app.Step(120);
}

int UiBatches() {
    const Platform::UISystem* ui = Platform::UISystem::Instance();
    return ui != nullptr ? static_cast<int>(ui->DrawList().batches.size()) : 0;
}

void RunIdleScreenFrame(benchmark::State& state, bool topJob, bool furnished = false, bool withCharacter = true) {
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
    Velmora::Testing::MarkCharacterCreated(app.GetEngine().Store());
    Content::RegisterScenes();
    Platform::SceneManager::LoadSceneNow(Content::FIRST_SCENE);
    app.Step(10);  // the start scene hands over to the main scene, which builds the idle screen
    if (GameManager::Instance().playerAvatar == nullptr) {
        state.SkipWithError("no character at the desk");
        return;
    }
    if (!withCharacter) GameManager::Instance().playerAvatar->SetActive(false);
    if (topJob && !ReachTopJob(app)) {
        state.SkipWithError("could not reach the top job");
        return;
    }
    if (furnished) FurnishEverything(app);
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

static void BM_IdleScreenFrame(benchmark::State& state) { RunIdleScreenFrame(state, false); }
BENCHMARK(BM_IdleScreenFrame)->Unit(benchmark::kMillisecond);

// The same room with the character at the desk hidden: what the seated, animated figure costs.
static void BM_IdleScreenFrameWithoutCharacter(benchmark::State& state) {
    RunIdleScreenFrame(state, false, false, false);
}
BENCHMARK(BM_IdleScreenFrameWithoutCharacter)->Unit(benchmark::kMillisecond);

// At the top job: the task list shows level 8's tasks.
static void BM_IdleScreenFrameTopJob(benchmark::State& state) { RunIdleScreenFrame(state, true); }
BENCHMARK(BM_IdleScreenFrameTopJob)->Unit(benchmark::kMillisecond);

// At the top job with every piece of furniture in the room.
static void BM_IdleScreenFrameFurnished(benchmark::State& state) { RunIdleScreenFrame(state, true, true); }
BENCHMARK(BM_IdleScreenFrameFurnished)->Unit(benchmark::kMillisecond);

// The same frame without a GPU: the engine, the interface layout and the event system.
void RunIdleScreenFrameHeadless(benchmark::State& state, bool topJob, bool furnished = false) {
    Platform::Log::SetEcho(false);
    Platform::HeadlessApp app;
    Platform::InterfaceSystems interface(app.GetEngine());
    app.GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, "TESTE_CONTROL");
    Velmora::Testing::MarkCharacterCreated(app.GetEngine().Store());
    Velmora::Content::RegisterScenes();
    Platform::SceneManager::LoadSceneNow(Velmora::Content::FIRST_SCENE);
    app.Step(10);
    if (topJob && !ReachTopJob(app)) {
        state.SkipWithError("could not reach the top job");
        return;
    }
    if (furnished) FurnishEverything(app);
    int rebuilt = 0;
    for (auto _ : state) {
        app.Step();
        rebuilt += interface.ui.RebuiltGraphicCount();
    }
    state.counters["ui_rebuilds_per_frame"] =
        static_cast<double>(rebuilt) / static_cast<double>(state.iterations());
}
// A fixed number of frames (about 28 minutes of play), so every run times the same stretch of the
// game: left to choose its own count, a faster build ran further, into the time when every need is
// low and pulses each frame, and timed more work than a slower one.
constexpr int64_t HEADLESS_FRAMES = 100000;
static void BM_IdleScreenFrameHeadless(benchmark::State& state) { RunIdleScreenFrameHeadless(state, false); }
BENCHMARK(BM_IdleScreenFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(HEADLESS_FRAMES);
static void BM_IdleScreenFrameHeadlessTopJob(benchmark::State& state) { RunIdleScreenFrameHeadless(state, true); }
BENCHMARK(BM_IdleScreenFrameHeadlessTopJob)->Unit(benchmark::kMicrosecond)->Iterations(HEADLESS_FRAMES);
static void BM_IdleScreenFrameHeadlessFurnished(benchmark::State& state) { RunIdleScreenFrameHeadless(state, true, true); }
BENCHMARK(BM_IdleScreenFrameHeadlessFurnished)->Unit(benchmark::kMicrosecond)->Iterations(HEADLESS_FRAMES);
