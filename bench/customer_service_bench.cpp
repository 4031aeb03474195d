// One drawn frame of a customer call in progress, through the desktop backend in an off-screen phone
// window: the studio's webcam drawn into its render texture, the picture shown on the laptop, and the
// laptop's interface over the scene. On a machine without a GPU, Mesa rasterises on the CPU, so the
// times include the rasteriser.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "allocation/counting_allocator.h"
#include "data/minigame_data.h"
#include "minigames/work/customer_service/customer_service.h"
#include "minigames/work/customer_service/customer_service_template.h"
#include "platform/app/desktop_app.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/store/open_store.h"
#include "platform/ui/ui_system.h"
#include "progression/ab_manager.h"
#include "support/game_instances.h"

namespace {

using namespace Velmora;
namespace Calls = Velmora::CustomerServiceMinigame;

void RunCustomerServiceFrame(benchmark::State& state, bool tallLayout) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Platform::Log::SetEcho(false);
    Platform::DesktopOptions options;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.vsync = false;
    options.width = 540;
    options.height = 960;
    Platform::DesktopApp app(options);
    Platform::EngineSettings settings;
    settings.store = Platform::OpenMemoryStore(std::make_shared<Platform::MemoryStoreDisk>());
    if (!app.Open(std::move(settings))) {
        state.SkipWithError("no off-screen OpenGL ES 3.0 context");
        return;
    }
    Velmora::Testing::CreatePersistentInstances();
    ABVariables& flags = ABManager::Instance().allGroups[ABManager::CurrentABGroup()];
    flags.choresImprovements2 = tallLayout;
    const MinigameDefinition* definition = FindMinigameDefinition("Customer Service");
    if (definition == nullptr) {
        state.SkipWithError("no customer calls in minigames.json");
        return;
    }
    Platform::GameObject& root = Calls::MakeCustomerServiceTemplate(*definition)->Spawn();
    auto* game = root.GetComponent<Calls::CustomerService>();
    Platform::GameObject& eye = Platform::GameObject::Create("Main Camera");
    eye.transform().SetPosition(game->cameraTransform->Position());
    eye.transform().SetRotation(game->cameraTransform->Rotation());
    eye.AddComponent<Platform::Camera>();
    Platform::GameObject& sun = Platform::GameObject::Create("Sun");
    sun.transform().SetEulerAngles({35, 160, 0});
    sun.AddComponent<Platform::Light>();
    Platform::RenderSettings::SetAmbientLight(Platform::Color(0.52f, 0.50f, 0.50f, 1));
    game->Init();
    game->BeginMinigame();
    // Connected, the iris open and the answers in: the call waits for an answer from here on.
    app.Step(150);
    constexpr int COUNTED_FRAMES = 120;
    const uint64_t before = AllocationCounter::Count();
    int rebuilt = 0;
    // Frame by frame, so each one is drawn (Step draws only its last).
    for (int i = 0; i < COUNTED_FRAMES; ++i) app.RunFrame(1.0f / 60.0f);
    const uint64_t allocations = AllocationCounter::Count() - before;
    for (auto _ : state) {
        app.RunFrame(1.0f / 60.0f);
        rebuilt += Platform::UISystem::Instance()->RebuiltGraphicCount();
    }
    state.counters["draw_calls"] = app.GetRenderer().LastFrameDrawCalls();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / COUNTED_FRAMES;
    state.counters["ui_rebuilds_per_frame"] = static_cast<double>(rebuilt) / static_cast<double>(state.iterations());
    state.counters["webcam_texture"] = game->WebcamTarget() != nullptr ? game->WebcamTarget()->Width() : 0;
}

}  // namespace

// The square picture under the problem.
static void BM_CustomerServiceFrame(benchmark::State& state) { RunCustomerServiceFrame(state, false); }
BENCHMARK(BM_CustomerServiceFrame)->Unit(benchmark::kMillisecond);

// The tall picture with the speech bubble.
static void BM_CustomerServiceFrameTall(benchmark::State& state) { RunCustomerServiceFrame(state, true); }
BENCHMARK(BM_CustomerServiceFrameTall)->Unit(benchmark::kMillisecond);
