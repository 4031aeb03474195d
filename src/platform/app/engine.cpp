#include "platform/app/engine.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/app/engine_system.h"
#include "platform/app/screen.h"
#include "platform/events/static_event.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random.h"
#include "platform/services/services.h"
#include "platform/store/open_store.h"
#include "platform/time/clock.h"
#include "platform/time/time.h"

namespace Platform {
namespace {
Engine* current = nullptr;
// Enough steps to cover the longest frame the game is told about; more would spiral after a stall.
constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;
}  // namespace

Engine::Engine(EngineSettings settings) {
    assert(current == nullptr && "one engine per process");
    current = this;
    Time::Reset();
    if (!settings.store && settings.openStore) settings.store = settings.openStore();
    store_ = settings.store ? std::move(settings.store) : OpenMemoryStore();
    SetCurrentClock(settings.clock);
    SeedGameRandom(settings.randomSeed);
    Screen::SetSize(settings.screenWidth, settings.screenHeight);
    // First among the systems, so service notices due this frame arrive before any Update.
    services_ = std::make_unique<Platform::Services>(settings.dataFolder);
    AddSystem(*services_);
    // Stepped in each fixed step, after the components' FixedUpdate.
    physics_ = std::make_unique<PhysicsWorld>();
    AddSystem(*physics_);
}

Engine::~Engine() {
    DestroyEverything();
    RemoveSystem(*physics_);
    physics_.reset();  // after the objects, whose colliders leave it as they go
    instances_.Clear();  // after the objects, whose OnDestroy may still reach a plain instance
    routines_.StopAll();
    RemoveSystem(*services_);
    services_.reset();  // after the objects, whose OnDisable may still reach a service
    if (store_) store_->Save();
    SetCurrentClock(nullptr);
    // Handlers subscribed during this run must not hear the next one.
    ClearStaticEvents();
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current != nullptr && "no engine: create one first (a backend or a test fixture does)");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::AddSystem(EngineSystem& system) { systems_.push_back(&system); }

void Engine::RemoveSystem(EngineSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

GameObject& Engine::AdoptObject(std::unique_ptr<GameObject> object) {
    object->engineSlot_ = objects_.size();
    ++makeUpChanges_;
    objects_.push_back(std::move(object));
    return *objects_.back();
}

void Engine::RegisterComponent(Component& component) {
    component.engineSlot_ = components_.size();
    ++makeUpChanges_;
    startsDue_ = true;
    components_.push_back(&component);
}

void Engine::QueueForWake(GameObject& object) {
    if (pendingWake_.empty() || pendingWake_.back() != object.Id()) pendingWake_.push_back(object.Id());
}

void Engine::BeginConstruction() { ++constructionDepth_; }

void Engine::EndConstruction() {
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
    // Wake in the order objects were queued; an object queued twice wakes once (the call is idempotent).
    // The queue is taken first: a hook that spawns a template opens a scope of its own, whose objects
    // must wake then, without waking or dropping ours.
    std::vector<ObjectId> waking;
    waking.swap(pendingWake_);
    for (size_t i = 0; i < waking.size(); ++i) {
        auto* object = static_cast<GameObject*>(Object::Resolve(waking[i]));
        if (object != nullptr && object->ActiveInHierarchy() && !object->IsDestroyPending()) {
            object->ApplyActiveState();
        }
    }
}

namespace {
// Marks a walk over the component list by index, during which the list must keep its slots.
class WalkScope {
public:
    explicit WalkScope(int& depth) : depth_(depth) { ++depth_; }
    ~WalkScope() { --depth_; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    int& depth_;
};
}  // namespace

Engine::WakeAtOnceScope::WakeAtOnceScope() {
    Engine& engine = Engine::Current();
    savedDepth_ = std::exchange(engine.constructionDepth_, 0);
    savedWake_.swap(engine.pendingWake_);
}

Engine::WakeAtOnceScope::~WakeAtOnceScope() {
    Engine& engine = Engine::Current();
    engine.constructionDepth_ = savedDepth_;
    // Anything queued meanwhile (a construction scope still open in here) waits with the build's own.
    savedWake_.insert(savedWake_.end(), engine.pendingWake_.begin(), engine.pendingWake_.end());
    engine.pendingWake_.swap(savedWake_);
}

void Engine::ListHooks(Component& c) {
    if (!c.started_ || !c.enableSignalled_ || c.destroyPending_) return;
    if (!c.skipsUpdate_) updates_.Add(c);
    if (!c.skipsLateUpdate_) lateUpdates_.Add(c);
    if (!c.skipsFixedUpdate_) fixedUpdates_.Add(c);
}

void Engine::UnlistHooks(const Component& c) {
    updates_.Remove(c);
    lateUpdates_.Remove(c);
    fixedUpdates_.Remove(c);
}

void Engine::RunStarts() {
    // Nothing was made or switched on since the last pass: every component that can start has.
    if (!startsDue_) return;
    startsDue_ = false;
    WalkScope walk(walkDepth_);
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c != nullptr && !c->started_ && c->enableSignalled_ && !c->destroyPending_) {
            ++makeUpChanges_;
            c->started_ = true;
            ListHooks(*c);
            c->Start();
        }
    }
}

void Engine::RunFixedSteps() {
    const double step = Time::FixedDeltaTime();
    fixedAccumulator_ += Time::DeltaTime();
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= step && steps < MAX_FIXED_STEPS_PER_FRAME) {
        fixedAccumulator_ -= step;
        ++steps;
        Time::BeginFixedStep();
        fixedUpdates_.ForEach([this](Component& c) {
            if (c.skipsFixedUpdate_) {
                fixedUpdates_.Remove(c);
            } else {
                c.FixedUpdate();
            }
        });
        for (EngineSystem* s : systems_) s->FixedStep(static_cast<float>(step));
        Time::EndFixedStep();
    }
    if (steps == MAX_FIXED_STEPS_PER_FRAME) fixedAccumulator_ = std::min(fixedAccumulator_, step);
}

// A component whose base hook ran once has shown it has none: it leaves the list at its next turn
// (checked before the call, since a hook may free its own component).
void Engine::RunUpdates() {
    updates_.ForEach([this](Component& c) {
        if (c.skipsUpdate_) {
            updates_.Remove(c);
        } else {
            c.Update();
        }
    });
}

void Engine::RunLateUpdates() {
    lateUpdates_.ForEach([this](Component& c) {
        if (c.skipsLateUpdate_) {
            lateUpdates_.Remove(c);
        } else {
            c.LateUpdate();
        }
    });
}

void Engine::RunFrame(float frameSeconds) {
    Time::BeginFrame(frameSeconds);
    inputFeed_.BeginFrame();
    for (EngineSystem* s : systems_) s->BeginFrame();

    RunStarts();
    RunUpdates();
    routines_.ResumeDue();
    RunLateUpdates();
    RunFixedSteps();

    for (EngineSystem* s : systems_) s->Interface();
    for (EngineSystem* s : systems_) s->Render();

    FlushDestroyed();
    SceneManager::RunPendingLoad();
    for (EngineSystem* s : systems_) s->EndFrame();
    store_->Commit();
}

void Engine::SetApplicationFocus(bool hasFocus) {
    if (hasFocus_ == hasFocus) return;
    hasFocus_ = hasFocus;
    {
        WalkScope walk(walkDepth_);
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c != nullptr && c->enableSignalled_ && !c->destroyPending_) c->OnApplicationFocus(hasFocus);
        }
    }
    if (!hasFocus) store_->Save();
}

void Engine::Quit() {
    if (quitNoticeSent_) return;
    quitNoticeSent_ = true;
    quitRequested_ = true;
    {
        WalkScope walk(walkDepth_);
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c != nullptr && c->enableSignalled_ && !c->destroyPending_) c->OnApplicationQuit();
        }
    }
    store_->Save();
}

// ---- destruction ----

void Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    ++Engine::Current().destroyRequests_;
    // The whole tree stops updating now; the memory goes at the end of the frame.
    std::vector<Transform*> stack{&object.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& o = t->gameObject();
        o.destroyPending_ = true;
        for (auto& c : o.components_) {
            c->destroyPending_ = true;
            Engine::Current().UnlistHooks(*c);
            Engine::Current().routines_.StopAllOwnedBy(c->Id());
        }
        for (int i = 0; i < t->ChildCount(); ++i) stack.push_back(t->GetChild(i));
    }
    Engine::Current().pendingObjects_.push_back(object.Id());
}

void Destroy(Component& component) {
    if (component.destroyPending_) return;
    ++Engine::Current().destroyRequests_;
    component.destroyPending_ = true;
    Engine::Current().UnlistHooks(component);
    Engine::Current().routines_.StopAllOwnedBy(component.Id());
    Engine::Current().pendingComponents_.push_back(component.Id());
}

void DestroyImmediate(GameObject& object) {
    Engine& engine = Engine::Current();
    engine.DestroyTreeNow(object);
    // Unloading a scene destroys root after root with no frame in between.
    engine.CompactListsIfSparse();
}

void Engine::FlushDestroyed() {
    // OnDisable and OnDestroy handlers may destroy more; a few rounds settle any sane cascade.
    for (int round = 0; round < 16 && (!pendingComponents_.empty() || !pendingObjects_.empty()); ++round) {
        for (size_t i = 0; i < pendingComponents_.size(); ++i) {
            if (auto* c = static_cast<Component*>(Object::Resolve(pendingComponents_[i]))) DestroyComponentNow(*c);
        }
        pendingComponents_.clear();
        for (size_t i = 0; i < pendingObjects_.size(); ++i) {
            if (auto* o = static_cast<GameObject*>(Object::Resolve(pendingObjects_[i]))) DestroyTreeNow(*o);
        }
        pendingObjects_.clear();
    }
    if (removedComponents_ > 0 || releasedObjects_ > 0) CompactLists();
}

void Engine::DestroyComponentNow(Component& component) {
    const ObjectId id = component.Id();
    if (component.enableSignalled_) {
        component.enableSignalled_ = false;
        UnlistHooks(component);
        component.OnDisable();
    }
    if (component.awake_) component.OnDestroy();
    if (Object::Resolve(id) == nullptr) return;
    ++makeUpChanges_;
    routines_.StopAllOwnedBy(id);
    ForgetComponent(component);
    auto& list = component.owner_->components_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() != &component) continue;
        // Out of the list before it is freed, so its destructor never sees the list half shifted.
        std::unique_ptr<Component> doomed = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
}

void Engine::ForgetComponent(Component& component) {
    assert(components_[component.engineSlot_] == &component);
    assert(!updates_.Contains(component) && !lateUpdates_.Contains(component) &&
           !fixedUpdates_.Contains(component));
    components_[component.engineSlot_] = nullptr;
    ++removedComponents_;
}

void Engine::DestroyTreeNow(GameObject& root) {
    std::vector<ObjectId> tree;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        tree.push_back(t->gameObject().Id());
        for (int i = t->ChildCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
    }
    auto resolve = [](ObjectId id) { return static_cast<GameObject*>(Object::Resolve(id)); };
    for (ObjectId id : tree) {
        GameObject* o = resolve(id);
        if (o == nullptr) continue;
        o->destroyPending_ = true;
        o->activeInHierarchy_ = false;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroyPending_ = true;
            UnlistHooks(*c);
            if (c->enableSignalled_) {
                c->enableSignalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (ObjectId id : tree) {
        GameObject* o = resolve(id);
        if (o == nullptr) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            routines_.StopAllOwnedBy(c->Id());
            if (c->awake_) {
                c->awake_ = false;  // OnDestroy once, even if a handler destroys this tree again
                c->OnDestroy();
            }
        }
    }
    // Children first, so no transform outlives its parent.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        if (GameObject* o = resolve(*it)) ReleaseObject(*o);
    }
}

void Engine::ReleaseObject(GameObject& object) {
    ++makeUpChanges_;
    for (auto& c : object.components_) ForgetComponent(*c);
    object.transform().DetachFromParent();
    assert(objects_[object.engineSlot_].get() == &object);
    // Out of the list before it is freed: destructors may create objects and so grow the list.
    std::unique_ptr<GameObject> doomed = std::move(objects_[object.engineSlot_]);
    ++releasedObjects_;
}

void Engine::CompactLists() {
    size_t out = 0;
    for (Component* c : components_) {
        if (c == nullptr) continue;
        c->engineSlot_ = out;
        components_[out++] = c;
    }
    components_.resize(out);
    removedComponents_ = 0;
    out = 0;
    for (auto& o : objects_) {
        if (!o) continue;
        o->engineSlot_ = out;
        if (&objects_[out] != &o) objects_[out] = std::move(o);
        ++out;
    }
    objects_.resize(out);
    releasedObjects_ = 0;
}

void Engine::CompactListsIfSparse() {
    if (walkDepth_ > 0) return;
    if (removedComponents_ * 2 > components_.size() || releasedObjects_ * 2 > objects_.size()) CompactLists();
}

void Engine::DestroyEverything() {
    for (int round = 0; round < 16 && !objects_.empty(); ++round) {
        std::vector<ObjectId> roots;
        for (auto& o : objects_) {
            if (o && o->transform().Parent() == nullptr) roots.push_back(o->Id());
        }
        for (ObjectId id : roots) {
            if (auto* o = static_cast<GameObject*>(Object::Resolve(id))) DestroyTreeNow(*o);
        }
        CompactLists();
    }
    pendingObjects_.clear();
    pendingComponents_.clear();
}

}  // namespace Platform
