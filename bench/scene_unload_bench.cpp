// Loading and unloading a scene of N objects, and destroying one large tree at the end of a frame.
// Every object carries a few components that register somewhere on enable (renderers, colliders,
// interface graphics) and a behaviour with a running routine, so the figures include everything
// that releasing an object reaches. Unloading should grow with N, not with N squared.
#include <benchmark/benchmark.h>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/physics/collider_shapes.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace {
using namespace Platform;

constexpr int SCENE = 1;
constexpr int EMPTY_SCENE = 2;

// Waits on a long timer, as a prop's idle animation would between its beats.
class Idler : public Component {
protected:
    void OnEnable() override { StartRoutine(Wait()); }

private:
    Routine Wait() {
        for (;;) co_await Seconds(1000.0f);
    }
};

void AddWorldObject(Transform* parent) {
    GameObject& object = GameObject::Create("Prop", parent);
    object.AddComponent<MeshRenderer>();
    object.AddComponent<BoxCollider>();
    object.AddComponent<Idler>();
}

// Three quarters of the objects are props in groups of eight (a root and its seven parts); the
// rest are images in one long interface list, the shape of a scrolled inventory.
void BuildScene(int objects, Transform* under = nullptr) {
    const int world = objects * 3 / 4;
    for (int i = 0; i < world; i += 8) {
        GameObject& group = GameObject::Create("Group", under);
        group.AddComponent<Idler>();
        for (int j = 1; j < 8 && i + j < world; ++j) AddWorldObject(&group.transform());
    }
    GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas", under);
    canvas.AddComponent<Canvas>();
    GameObject& list = GameObject::CreateWith<RectTransform>("List", &canvas.transform());
    for (int i = world + 2; i < objects; ++i) {
        GameObject& item = GameObject::CreateWith<RectTransform>("Item", &list.transform());
        item.AddComponent<Image>();
        item.AddComponent<Idler>();
    }
}

void RegisterScenes(int objects) {
    SceneManager::RegisterScene(SCENE, "Crowd", [objects] { BuildScene(objects); });
    SceneManager::RegisterScene(EMPTY_SCENE, "Empty", [] {});
}

void ReportObjects(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The whole round as the game makes it, each load at the end of a frame: the scene is built, its
// components start in the next frame, which then loads an empty scene over it.
static void BM_SceneLoadUnload(benchmark::State& state) {
    Log::SetEcho(false);
    HeadlessApp app;
    RegisterScenes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SceneManager::LoadScene(SCENE);
        app.Step();
        SceneManager::LoadScene(EMPTY_SCENE);
        app.Step();
    }
    ReportObjects(state);
}
BENCHMARK(BM_SceneLoadUnload)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The unload alone (with the one frame, over a started scene, that asks for it).
static void BM_SceneUnload(benchmark::State& state) {
    Log::SetEcho(false);
    HeadlessApp app;
    RegisterScenes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadScene(SCENE);
        app.Step(2);
        state.ResumeTiming();
        SceneManager::LoadScene(EMPTY_SCENE);
        app.Step();
    }
    ReportObjects(state);
}
BENCHMARK(BM_SceneUnload)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// One root holding the whole crowd, destroyed during a frame and released at its end.
static void BM_DestroyTreeAtFrameEnd(benchmark::State& state) {
    Log::SetEcho(false);
    HeadlessApp app;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* root = nullptr;
        {
            ConstructionScope scope;
            root = &GameObject::Create("Root");
            BuildScene(static_cast<int>(state.range(0)), &root->transform());
        }
        state.ResumeTiming();
        Destroy(*root);
        app.Step();
    }
    ReportObjects(state);
}
BENCHMARK(BM_DestroyTreeAtFrameEnd)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
