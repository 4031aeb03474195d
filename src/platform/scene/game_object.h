#pragma once
// A scene object: a name, a transform, an active flag and components. The engine owns every object;
// game code holds plain references within a frame and Ref<T> handles across frames.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace Platform {

class Engine;

// Which scene an object belongs to: a build index, or the persistent scene of objects that survive
// scene loads.
struct SceneHandle {
    int buildIndex = -1;
    bool persistent = false;
    friend bool operator==(SceneHandle a, SceneHandle b) {
        return a.buildIndex == b.buildIndex && a.persistent == b.persistent;
    }
};

class GameObject final : public Object {
public:
    // A new active object in the parent's scene, or at the root of the active scene.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The same with another transform kind (interface elements use a rectangle transform).
    template <class TTransform>
    static GameObject& CreateWith(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Transform& transform() const { return *transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component. On an active object it wakes at once (Awake, then OnEnable), unless the object
    // is being built from a template or scene, in which case it wakes when building ends.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // A descendant by a relative path of names ("Panel/Needs/Focus"), or nullptr.
    GameObject* Find(std::string_view path) const;
    // An object by absolute path, whose first name is a root object of a loaded scene.
    static GameObject* FindByPath(std::string_view path);
    // "Root/Panel/Needs/Focus": the path FindByPath takes back.
    std::string Path() const;

    SceneHandle Scene() const;
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject&);
    friend void Destroy(GameObject&);

    GameObject(std::string name, std::unique_ptr<Transform> (*makeTransform)(GameObject&));
    static GameObject& CreateImpl(std::string name, Transform* parent,
                                  std::unique_ptr<Transform> (*makeTransform)(GameObject&));
    void AttachComponent(std::unique_ptr<Component> component);
    // Brings every component of this object up to date with its active state: wakes and enables
    // them when active, disables them (and stops their routines) when not.
    void ApplyActiveState();
    void PropagateActiveInHierarchy();

    std::string name_;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    SceneHandle scene_;  // meaningful on root objects; children use their root's
    size_t engineSlot_ = 0;  // where the engine's object list holds it
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

// Marks the object (with its children) or the component for destruction at the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Destroys at once; only for code that owns the moment (scene unloading, shutdown, tests).
void DestroyImmediate(GameObject& object);
// Moves the object's root into the persistent scene, which scene loads leave alone.
void DontDestroyOnLoad(GameObject& object);

// ---- templates ----

template <class TTransform>
GameObject& GameObject::CreateWith(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return CreateImpl(std::move(name), parent,
                      [](GameObject& owner) -> std::unique_ptr<Transform> { return std::make_unique<TTransform>(owner); });
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Platform::Component");
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyPending_) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0; i < transform_->ChildCount(); ++i) {
        if (T* found = transform_->GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_.get(); t != nullptr; t = t->Parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (c->destroyPending_) continue;
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    for (int i = 0; i < transform_->ChildCount(); ++i) {
        transform_->GetChild(i)->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace Platform
