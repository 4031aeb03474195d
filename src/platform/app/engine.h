#pragma once
// The engine: it owns every scene object, runs the frame loop and holds the services a frame needs
// (routines, input, the store, the clock). A backend (desktop, web, headless) creates one engine and
// calls RunFrame once per frame; nothing in it blocks.
//
// One frame:
//   time advances (the backend's measured or fixed frame time, clamped)
//   input snapshot
//   Start for components that have not started, then Update
//   routines resume
//   LateUpdate
//   fixed physics steps by accumulator: FixedUpdate, then the physics systems
//   interface layout and events, then rendering
//   deferred destruction, a pending scene load
//   the store commits what changed this frame
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/haptic_record.h"
#include "platform/input/input_feed.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/scene/game_object.h"
#include "platform/scene/hook_list.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/single_instance.h"
#include "platform/store/key_value_store.h"

namespace Platform {

class Clock;
class EngineSystem;
class PhysicsWorld;
class Services;

struct EngineSettings {
    // The saved game. Defaults to a memory store when none is given. A read-only store (see
    // KeyValueStore::IsReadOnly) plays on with everything in memory: Application::IsProgressKept()
    // is then false, for the game's notice to the player.
    std::unique_ptr<KeyValueStore> store;
    // Or how to open it, when no store is given: the engine opens it as it starts, so a backend can
    // have the save opened while its own start-up work goes on.
    std::function<std::unique_ptr<KeyValueStore>()> openStore;
    // Wall clock for game code; the system clock when null. Not owned.
    Clock* clock = nullptr;
    uint64_t randomSeed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // The folder beside the saved game where the outside services' local log is kept; empty (memory
    // saves, tests) keeps no file.
    std::string dataFolder;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process. Game code reaches it through the static fronts (Time, Input,
    // SceneManager, Application, Store) rather than directly.
    static Engine& Current();
    static bool Exists();

    void RunFrame(float frameSeconds);

    // Application notices. Losing focus and quitting flush the store to the device.
    void SetApplicationFocus(bool hasFocus);
    void Quit();
    bool HasFocus() const { return hasFocus_; }
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    InputFeed& Input() { return inputFeed_; }
    RoutineScheduler& Routines() { return routines_; }
    // The saved game. Store().IsReadOnly() (or Application::IsProgressKept()) tells whether what
    // is written there will still be there next time.
    KeyValueStore& Store() { return *store_; }
    SceneManagerState& Scenes() { return scenes_; }
    // The outside services (ads, remote values, analytics, crash keys, ...); see services/services.h.
    Platform::Services& Services() { return *services_; }
    // The haptic pulses played in this run (Application::PlayHaptic).
    HapticRecord& Haptics() { return haptics_; }
    // The game's single instances of this run; see scene/single_instance.h.
    InstanceRegistry& Instances() { return instances_; }

    size_t ObjectCount() const { return objects_.size() - releasedObjects_; }
    size_t ComponentCount() const { return components_.size() - removedComponents_; }
    // Counts the changes to what the scenes are made of: objects and components made, started,
    // switched on or off, or destroyed (loading a scene does all of these). Moving, animating and
    // recolouring are not counted. A backend starting up waits for a frame that adds nothing here
    // before it shows the first picture.
    uint64_t MakeUpChanges() const { return makeUpChanges_; }
    // Counts Destroy calls. What they mark reads inactive at once but leaves the lists at the end of
    // the frame, so a system that keeps components between frames looks at them again when this
    // moved on.
    uint64_t DestroyRequests() const { return destroyRequests_; }

    // While a construction scope is open, new components wait to wake until it closes, so a
    // template's or scene's components all exist before any of them runs Awake.
    void BeginConstruction();
    void EndConstruction();

    // Objects made while one of these is open wake at once, even inside a scene build: the single
    // instances the rest of the build reads must be awake (registered, initialised) before it reads
    // them. Whatever the enclosing build had queued still waits for that build to end.
    class WakeAtOnceScope {
    public:
        WakeAtOnceScope();
        ~WakeAtOnceScope();
        WakeAtOnceScope(const WakeAtOnceScope&) = delete;
        WakeAtOnceScope& operator=(const WakeAtOnceScope&) = delete;

    private:
        int savedDepth_;
        std::vector<ObjectId> savedWake_;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);
    friend void DestroyImmediate(GameObject&);

    GameObject& AdoptObject(std::unique_ptr<GameObject> object);
    void RegisterComponent(Component& component);
    bool Constructing() const { return constructionDepth_ > 0; }
    void NoteMakeUpChange() { ++makeUpChanges_; }
    void QueueForWake(GameObject& object);

    void RunStarts();
    // Keeps the component on the lists of the per-frame hooks it takes while it is started, enabled
    // and not being destroyed; called wherever one of those changes.
    void ListHooks(Component& component);
    void UnlistHooks(const Component& component);
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedSteps();
    void FlushDestroyed();
    void DestroyTreeNow(GameObject& root);
    void DestroyComponentNow(Component& component);
    void ForgetComponent(Component& component);
    void ReleaseObject(GameObject& object);
    void CompactLists();
    void CompactListsIfSparse();
    void DestroyEverything();

    // Both in creation order. A destroyed entry leaves a null in its slot (each object and component
    // knows its slot, so leaving costs no search); the holes close in one pass at the end of the
    // frame, or sooner when they outnumber the living, but never while a walk below holds an index.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // The components each per-frame hook goes to (see ListHooks).
    HookList updates_;
    HookList lateUpdates_;
    HookList fixedUpdates_;
    size_t releasedObjects_ = 0;    // null slots in objects_
    size_t removedComponents_ = 0;  // null slots in components_
    int walkDepth_ = 0;             // walks over components_ by index under way
    std::vector<ObjectId> pendingObjects_;
    std::vector<ObjectId> pendingComponents_;
    std::vector<ObjectId> pendingWake_;
    std::vector<EngineSystem*> systems_;
    RoutineScheduler routines_;
    InputFeed inputFeed_;
    SceneManagerState scenes_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Platform::Services> services_;
    std::unique_ptr<PhysicsWorld> physics_;  // every engine has one, headless too
    HapticRecord haptics_;
    InstanceRegistry instances_;
    double fixedAccumulator_ = 0.0;
    uint64_t makeUpChanges_ = 0;
    uint64_t destroyRequests_ = 0;
    bool startsDue_ = false;  // a component was made or switched on since the last start pass
    int constructionDepth_ = 0;
    bool hasFocus_ = true;
    bool quitRequested_ = false;
    bool quitNoticeSent_ = false;
};

// RAII form of Engine::BeginConstruction/EndConstruction.
class ConstructionScope {
public:
    ConstructionScope() { Engine::Current().BeginConstruction(); }
    ~ConstructionScope() { Engine::Current().EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace Platform
