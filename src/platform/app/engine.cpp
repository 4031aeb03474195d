#include "platform/app/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/app/engine_system.h"
#include "platform/app/screen.h"
#include "platform/log/log.h"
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
}

Engine::~Engine() {
    DestroyEverything();
    routines_.StopAll();
    RemoveSystem(*services_);
    services_.reset();  // after the objects, whose OnDisable may still reach a service
    if (store_) store_->Save();
    SetCurrentClock(nullptr);
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current != nullptr && "no engine: create one first (a backend or a test fixture does)");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

size_t Engine::ComponentCount() const {
    size_t n = 0;
    for (const Component* c : components_) n += c ? 1 : 0;
    return n;
}

void Engine::AddSystem(EngineSystem& system) { systems_.push_back(&system); }

void Engine::RemoveSystem(EngineSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

GameObject& Engine::AdoptObject(std::unique_ptr<GameObject> object) {
    ++makeUpChanges_;
    objects_.push_back(std::move(object));
    return *objects_.back();
}

void Engine::RegisterComponent(Component& component) {
    ++makeUpChanges_;
    components_.push_back(&component);
}

void Engine::QueueForWake(GameObject& object) {
    if (pendingWake_.empty() || pendingWake_.back() != object.Id()) pendingWake_.push_back(object.Id());
}

void Engine::BeginConstruction() { ++constructionDepth_; }

void Engine::EndConstruction() {
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
    // Wake in the order objects were queued; an object queued twice wakes once (the call is idempotent).
    // The queue is taken first: a hook that spawns a template (a single instance made on first use)
    // opens a scope of its own, whose objects must wake then, without waking or dropping ours.
    std::vector<ObjectId> waking;
    waking.swap(pendingWake_);
    for (size_t i = 0; i < waking.size(); ++i) {
        auto* object = static_cast<GameObject*>(Object::Resolve(waking[i]));
        if (object != nullptr && object->ActiveInHierarchy() && !object->IsDestroyPending()) {
            object->ApplyActiveState();
        }
    }
}

template <class Hook>
void Engine::ForEachActiveComponent(Hook hook) {
    // Components added during the pass wait for the next frame; removed ones are null or pending.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c != nullptr && c->started_ && c->enableSignalled_ && !c->destroyPending_) hook(*c);
    }
}

void Engine::RunStarts() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c != nullptr && !c->started_ && c->enableSignalled_ && !c->destroyPending_) {
            ++makeUpChanges_;
            c->started_ = true;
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
        ForEachActiveComponent([](Component& c) { c.FixedUpdate(); });
        for (EngineSystem* s : systems_) s->FixedStep(static_cast<float>(step));
        Time::EndFixedStep();
    }
    if (steps == MAX_FIXED_STEPS_PER_FRAME) fixedAccumulator_ = std::min(fixedAccumulator_, step);
}

void Engine::RunFrame(float frameSeconds) {
    Time::BeginFrame(frameSeconds);
    inputFeed_.BeginFrame();
    for (EngineSystem* s : systems_) s->BeginFrame();

    RunStarts();
    ForEachActiveComponent([](Component& c) { c.Update(); });
    routines_.ResumeDue();
    ForEachActiveComponent([](Component& c) { c.LateUpdate(); });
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
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c != nullptr && c->enableSignalled_ && !c->destroyPending_) c->OnApplicationFocus(hasFocus);
    }
    if (!hasFocus) store_->Save();
}

void Engine::Quit() {
    if (quitNoticeSent_) return;
    quitNoticeSent_ = true;
    quitRequested_ = true;
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c != nullptr && c->enableSignalled_ && !c->destroyPending_) c->OnApplicationQuit();
    }
    store_->Save();
}

// ---- destruction ----

void Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    // The whole tree stops updating now; the memory goes at the end of the frame.
    std::vector<Transform*> stack{&object.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& o = t->gameObject();
        o.destroyPending_ = true;
        for (auto& c : o.components_) {
            c->destroyPending_ = true;
            Engine::Current().routines_.StopAllOwnedBy(c->Id());
        }
        for (int i = 0; i < t->ChildCount(); ++i) stack.push_back(t->GetChild(i));
    }
    Engine::Current().pendingObjects_.push_back(object.Id());
}

void Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    Engine::Current().routines_.StopAllOwnedBy(component.Id());
    Engine::Current().pendingComponents_.push_back(component.Id());
}

void DestroyImmediate(GameObject& object) { Engine::Current().DestroyTreeNow(object); }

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
    if (componentsRemoved_) CompactComponents();
}

void Engine::DestroyComponentNow(Component& component) {
    const ObjectId id = component.Id();
    if (component.enableSignalled_) {
        component.enableSignalled_ = false;
        component.OnDisable();
    }
    if (component.awake_) component.OnDestroy();
    if (Object::Resolve(id) == nullptr) return;
    ++makeUpChanges_;
    routines_.StopAllOwnedBy(id);
    auto& list = component.owner_->components_;
    for (auto& c : components_) {
        if (c == &component) c = nullptr;
    }
    componentsRemoved_ = true;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &component) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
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
    for (auto& c : object.components_) {
        for (auto& slot : components_) {
            if (slot == c.get()) slot = nullptr;
        }
    }
    componentsRemoved_ = true;
    object.transform().DetachFromParent();
    for (auto& slot : objects_) {
        if (slot.get() == &object) {
            slot.reset();  // the vector is compacted with the component list
            break;
        }
    }
}

void Engine::CompactComponents() {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    componentsRemoved_ = false;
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
        CompactComponents();
    }
    pendingObjects_.clear();
    pendingComponents_.clear();
}

}  // namespace Platform
