// The game core in the idle mode: one frame with every task of the current job unlocked and
// earning, and the catch-up of the needs after 30 days away.
#include <benchmark/benchmark.h>

#include "allocation/counting_allocator.h"
#include "content/scenes.h"
#include "progression/ab_manager.h"
#include "support/character_created.h"
#include "data/economy_data.h"
#include "progression/player_stats.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"

namespace {
// A fresh idle-mode player in the main scene with every task of level 1's job unlocked.
std::unique_ptr<Platform::HeadlessApp> StartIdlePlayer() {
    Platform::Log::SetEcho(false);
    auto app = std::make_unique<Platform::HeadlessApp>();
    app->GetEngine().Store().SetString(ABManager::GROUP_ID_KEY, "TESTE_CONTROL");
    Velmora::Testing::MarkCharacterCreated(app->GetEngine().Store());
    Velmora::Content::RegisterScenes();
    Platform::SceneManager::LoadSceneNow(Velmora::Content::FIRST_SCENE);
    app->Step(2);
    auto& stats = Velmora::PlayerStats::Instance();
    for (const auto& task : Velmora::GameData().economy.CurrentJobTasks(stats.CurrentLevel())) {
        stats.UnlockWorkTask(task.uuid);
    }
    app->Step(60);
    return app;
}
}  // namespace

static void BM_GameCoreFrame(benchmark::State& state) {
    auto app = StartIdlePlayer();
    const uint64_t before = AllocationCounter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        app->Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames);
    state.counters["earning_routines"] =
        Velmora::NeedsManager::Find() ? Velmora::NeedsManager::Find()->EarningRoutineCount() : 0;
}
BENCHMARK(BM_GameCoreFrame)->Unit(benchmark::kMicrosecond);

static void BM_OfflineCatchUp30Days(benchmark::State& state) {
    auto app = StartIdlePlayer();
    Velmora::NeedsManager* needs = Velmora::NeedsManager::Find();
    if (needs == nullptr) {
        state.SkipWithError("no needs manager in the main scene");
        return;
    }
    for (auto _ : state) {
        needs->LoadNeedValues();
        needs->FastForwardNeedChanges(30.0f * 24 * 3600);
    }
}
BENCHMARK(BM_OfflineCatchUp30Days)->Unit(benchmark::kMicrosecond);
