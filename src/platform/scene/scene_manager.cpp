/*
 * Replaces one scene with another, where a scene is a registered builder function. LoadScene only
 * notes the build index; RunPendingLoad later passes it to LoadSceneNow, which destroys the old
 * roots, runs the builder and tells the subscribers. The state belongs to the current engine, so
 * each engine has its own scenes.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/app/engine.h"
#include "platform/log/log.h"

namespace Platform {
namespace {
SceneManagerState& State() { return Engine::Current().Scenes(); }

// The result points into the registered list and holds only until that list changes.
const SceneManagerState::Entry* FindEntry(int buildIndex) {
    for (const auto& e : State().registered) {
        if (e.buildIndex == buildIndex) return &e;
    }
    return nullptr;
}
}  // namespace

void SceneManager::RegisterScene(int buildIndex, std::string name, std::function<void()> build) {
    auto& registered = State().registered;
    registered.erase(std::remove_if(registered.begin(), registered.end(),
                                    [&](const auto& e) { return e.buildIndex == buildIndex; }),
                     registered.end());
    registered.push_back({buildIndex, std::move(name), std::move(build)});
}

void SceneManager::LoadScene(int buildIndex) {
    if (FindEntry(buildIndex) == nullptr) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered.");
        return;
    }
    // There is room for one request: a second call before the load runs replaces the first.
    State().pendingLoad = buildIndex;
}

void SceneManager::LoadSceneNow(int buildIndex) {
    const SceneManagerState::Entry* entry = FindEntry(buildIndex);
    if (entry == nullptr) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered.");
        return;
    }
    SceneManagerState& state = State();
    // A copy, because the active scene is overwritten before the subscribers are given both.
    const Scene previous = state.active;

    std::vector<GameObject*> roots;
    // Persistent roots are left out and so survive the load.
    GetRootObjects(roots, false);
    // By id: an OnDestroy may destroy another root first.
    std::vector<ObjectId> rootIds;
    rootIds.reserve(roots.size());
    for (GameObject* root : roots) rootIds.push_back(root->Id());
    for (ObjectId id : rootIds) {
        if (auto* root = static_cast<GameObject*>(Object::Resolve(id))) DestroyImmediate(*root);
    }

    state.active = Scene{entry->buildIndex, entry->name};
    // Copy the builder: it may register scenes itself and so move the entry.
    const std::function<void()> build = entry->build;
    {
        // Closes before the notices go out, so subscribers meet a scene that is already awake.
        ConstructionScope scope;
        if (build) build();
    }
    state.activeSceneChanged.Invoke(previous, state.active);
    state.sceneLoaded.Invoke(state.active, LoadSceneMode::Single);
}

Scene SceneManager::GetActiveScene() { return State().active; }

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(State().registered.size()); }

// Adds to what the list already holds, and skips objects that have a parent or are waiting to be
// destroyed.
void SceneManager::GetRootObjects(std::vector<GameObject*>& out, bool persistentScene) {
    Engine& engine = Engine::Current();
    const int active = State().active.buildIndex;
    for (const auto& object : engine.objects_) {
        if (!object || object->IsDestroyPending() || object->transform().Parent() != nullptr) continue;
        const SceneHandle scene = object->Scene();
        if (persistentScene ? scene.persistent : (!scene.persistent && scene.buildIndex == active)) {
            out.push_back(object.get());
        }
    }
}

Event<const Scene&, LoadSceneMode>& SceneManager::OnSceneLoaded() { return State().sceneLoaded; }
Event<const Scene&, const Scene&>& SceneManager::OnActiveSceneChanged() { return State().activeSceneChanged; }

void SceneManager::RunPendingLoad() {
    SceneManagerState& state = State();
    if (state.pendingLoad < 0) return;
    const int index = state.pendingLoad;
    // Cleared before the load, so a LoadScene made by a hook or builder during it is kept for the
    // next run.
    state.pendingLoad = -1;
    LoadSceneNow(index);
}

}  // namespace Platform
