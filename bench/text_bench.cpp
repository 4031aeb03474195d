// What a label costs: reading and laying out a long rich-text label when its text changes, and
// nothing at all on the frames it stays the same.
#include <benchmark/benchmark.h>

#include <string>

#include "allocation/counting_allocator.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"

namespace {

using namespace Platform;

// About 200 characters with every kind of tag the game's labels use.
const std::string LABELS[2] = {
    "<b>Level 12</b> <color=#FFD700>Head Chef</color><br>Earn <sprite=0 tint=1> <size=120%>1,250</size> an "
    "hour "
    "while away. <alpha=#AA>Upgrade the kitchen to cook faster and unlock new recipes for the "
    "guests.</alpha>",
    "<b>Level 13</b> <color=#FFD700>Head Chef</color><br>Earn <sprite=0 tint=1> <size=120%>1,480</size> an "
    "hour "
    "while away. <alpha=#AA>Upgrade the kitchen to cook faster and unlock new recipes for the "
    "guests.</alpha>",
};

struct LabelScene {
    LabelScene() {
        Log::SetEcho(false);
        GameObject& object = GameObject::CreateWith<RectTransform>("Label");
        auto& rect = static_cast<RectTransform&>(object.transform());
        rect.Place(Vector2(0.5f, 0.5f), Vector2(600, 300));
        label = &object.AddComponent<Text>();
        label->SetWordWrap(true);
        label->SetText(LABELS[0]);
    }
    HeadlessApp app;
    Text* label = nullptr;
};

void ReportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
}

// The text changes every iteration: parse, lay out and write the vertices again.
void BM_TextRebuild(benchmark::State& state) {
    LabelScene scene;
    UIMeshBuilder mesh;
    for (int warm = 0; warm < 2; ++warm) {
        scene.label->SetText(LABELS[warm]);
        mesh.Clear();
        scene.label->PopulateMesh(mesh, 1.0f);
    }
    const uint64_t before = AllocationCounter::Count();
    size_t i = 0;
    for (auto _ : state) {
        scene.label->SetText(LABELS[++i & 1]);
        mesh.Clear();
        scene.label->PopulateMesh(mesh, 1.0f);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    ReportAllocations(state, before);
    state.counters["glyphs"] = static_cast<double>(mesh.vertices.size() / 4);
}
BENCHMARK(BM_TextRebuild);

// Auto-sizing searches for the size, measuring the label a dozen times per change.
void BM_TextRebuildAutoSized(benchmark::State& state) {
    LabelScene scene;
    scene.label->SetAutoSize(true);
    scene.label->SetAutoSizeRange(12, 90);
    UIMeshBuilder mesh;
    scene.label->PopulateMesh(mesh, 1.0f);
    const uint64_t before = AllocationCounter::Count();
    size_t i = 0;
    for (auto _ : state) {
        scene.label->SetText(LABELS[++i & 1]);
        mesh.Clear();
        scene.label->PopulateMesh(mesh, 1.0f);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    ReportAllocations(state, before);
    state.counters["font_size"] = scene.label->EffectiveFontSize();
}
BENCHMARK(BM_TextRebuildAutoSized);

// A steady frame: the same text is set again and the mesh is asked for, and nothing is rebuilt.
void BM_TextNoChange(benchmark::State& state) {
    LabelScene scene;
    scene.label->UpdateMesh(1.0f, 1.0f);
    const uint64_t before = AllocationCounter::Count();
    int64_t rebuilt = 0;
    for (auto _ : state) {
        scene.label->SetText(LABELS[0]);
        rebuilt += scene.label->UpdateMesh(1.0f, 1.0f) != Platform::MeshUpdate::Kept ? 1 : 0;
        benchmark::DoNotOptimize(scene.label->Mesh().vertices.data());
    }
    ReportAllocations(state, before);
    state.counters["rebuilt"] = static_cast<double>(rebuilt);
}
BENCHMARK(BM_TextNoChange);

}  // namespace
