#pragma once
// Scenes by build index. The game registers a builder per scene (code that creates its objects);
// loading a scene destroys the active scene's objects (not the persistent ones), builds the new one,
// then raises the active-scene-changed and scene-loaded notices.
#include <functional>
#include <string>
#include <vector>

#include "platform/events/event.h"

namespace Platform {

class GameObject;

struct Scene {
    int buildIndex = -1;
    std::string name;
    bool IsValid() const { return buildIndex >= 0; }
};

enum class LoadSceneMode { Single };

// Engine-held state behind the SceneManager front.
struct SceneManagerState {
    struct Entry {
        int buildIndex;
        std::string name;
        std::function<void()> build;
    };
    std::vector<Entry> registered;
    Scene active;
    int pendingLoad = -1;
    Event<const Scene&, LoadSceneMode> sceneLoaded;
    Event<const Scene&, const Scene&> activeSceneChanged;
};

class SceneManager {
public:
    // Replaces an earlier registration of the same index.
    static void RegisterScene(int buildIndex, std::string name, std::function<void()> build);
    // Loads at the end of the current frame, so the frame that asked finishes on the old scene.
    static void LoadScene(int buildIndex);
    // Loads at once: for start-up and tests, never from inside a frame's update.
    static void LoadSceneNow(int buildIndex);
    static Scene GetActiveScene();
    static int SceneCountInBuildSettings();
    // The root objects of the active scene, or of the persistent scene, in creation order.
    static void GetRootObjects(std::vector<GameObject*>& out, bool persistentScene = false);

    static Event<const Scene&, LoadSceneMode>& OnSceneLoaded();
    static Event<const Scene&, const Scene&>& OnActiveSceneChanged();

    // Called by the engine after deferred destruction.
    static void RunPendingLoad();
};

}  // namespace Platform
