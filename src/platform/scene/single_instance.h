#pragma once
// The game's single instances (the game manager, the service front, the player's statistics, ...),
// one of each kind per engine. The engine owns the registry and empties it when it ends, so a run
// (a test, a restart) never sees the instances of the one before.
//
// A lookup never creates anything: the content that builds the main scene makes the instances, and
// asking for one that was never made is a programming error, reported by Instance() before it aborts.
// Find() is for callers to whom absence is normal (outside the scene that has the instance).
//
// Components are held by handle, so a destroyed one simply reads as missing; plain objects are owned
// here and freed, newest first, when the engine ends.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {

// Each kind of instance gets a small number of its own the first time it is looked up, so a lookup
// (many a frame) is an index rather than a hash of the type's name.
namespace detail {
size_t NextInstanceKind();
template <class T>
size_t InstanceKind() {
    static const size_t kind = NextInstanceKind();
    return kind;
}
}  // namespace detail

class InstanceRegistry {
public:
    InstanceRegistry() = default;
    ~InstanceRegistry() { Clear(); }
    InstanceRegistry(const InstanceRegistry&) = delete;
    InstanceRegistry& operator=(const InstanceRegistry&) = delete;

    // The live component registered for this kind, or nullptr.
    Component* FindComponent(size_t kind) const {
        return kind < components_.size() ? components_[kind].Get() : nullptr;
    }
    // Registers the component unless a live one of its kind already is; true when it now holds the place.
    bool ClaimComponent(size_t kind, Component& component);

    void* FindObject(size_t kind) const {
        for (const Owned& owned : objects_) {
            if (owned.kind == kind) return owned.object.get();
        }
        return nullptr;
    }
    // Takes the object unless one of its kind exists; true when it now holds the place.
    template <class T>
    bool AdoptObject(std::unique_ptr<T>& object) {
        const size_t kind = detail::InstanceKind<T>();
        if (FindObject(kind) != nullptr) return false;
        T* raw = object.release();
        objects_.push_back(Owned{kind, OwnedPointer(raw, [](void* p) { delete static_cast<T*>(p); })});
        return true;
    }

    // Forgets every component and frees every object, the newest first (a later one may use an
    // earlier one while it goes).
    void Clear();

private:
    using OwnedPointer = std::unique_ptr<void, void (*)(void*)>;
    struct Owned {
        size_t kind;
        OwnedPointer object;
    };

    std::vector<Ref<Component>> components_;  // by kind
    std::vector<Owned> objects_;
};

namespace detail {
// The current engine's registry, or nullptr when no engine exists.
InstanceRegistry* CurrentInstances();
[[noreturn]] void MissingInstance(const std::type_info& type);
void DuplicateObject(const std::type_info& type);
// Destroys a second component's whole object, as a second copy of a persistent object (a scene built
// again) must not linger beside the first.
void DestroyDuplicate(Component& component);
}  // namespace detail

// Base of every single-instance class, named by itself: `class GameManager : public Component,
// public SingleInstance<GameManager>`. A component calls ClaimInstance() first thing in Awake; a plain
// object is made with Create().
template <class T>
class SingleInstance {
public:
    // The instance, or nullptr when there is none (or no engine).
    static T* Find() {
        InstanceRegistry* registry = detail::CurrentInstances();
        if (registry == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(registry->FindComponent(detail::InstanceKind<T>()));
        } else {
            return static_cast<T*>(registry->FindObject(detail::InstanceKind<T>()));
        }
    }

    // The instance; logs an error naming the type and aborts when there is none.
    static T& Instance() {
        T* found = Find();
        if (found == nullptr) detail::MissingInstance(typeid(T));
        return *found;
    }

    // Makes the plain object, owned by the current engine until it ends. While one exists, the
    // arguments are dropped with an error and the existing one is returned.
    template <class... Args>
    static T& Create(Args&&... args) {
        static_assert(!std::is_base_of_v<Component, T>, "a component is made by AddComponent and claims in Awake");
        if (T* existing = Find()) {
            detail::DuplicateObject(typeid(T));
            return *existing;
        }
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T& made = *object;
        detail::CurrentInstances()->AdoptObject(object);
        return made;
    }

protected:
    SingleInstance() = default;
    ~SingleInstance() = default;

    // From the component's Awake: takes the place, or, when another live one holds it, destroys this
    // component's object and returns false (the caller's Awake then stops).
    bool ClaimInstance() {
        static_assert(std::is_base_of_v<Component, T>, "only components claim; plain objects are created");
        T& self = static_cast<T&>(*this);
        if (detail::CurrentInstances()->ClaimComponent(detail::InstanceKind<T>(), self)) return true;
        detail::DestroyDuplicate(self);
        return false;
    }

    bool IsInstance() const { return Find() == static_cast<const T*>(this); }
};

}  // namespace Platform
