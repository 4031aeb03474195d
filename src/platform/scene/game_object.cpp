/*
 * Builds scene objects, wakes their components and carries active-state changes down the transform
 * tree. AttachComponent and SetActive both lead to ApplyActiveState, which sends the hooks, or
 * queues the object while the engine is constructing. The rest turns slash-separated paths into
 * objects and back, and finds an object's scene through its topmost parent.
 */
#include "platform/scene/game_object.h"

#include "platform/app/engine.h"
#include "platform/log/log.h"

namespace Platform {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> (*makeTransform)(GameObject&))
    : name_(std::move(name)), transform_(makeTransform(*this)) {}

GameObject::~GameObject() {
    // Components go before the transform: their destructors may still read it.
    components_.clear();
    transform_.reset();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return CreateImpl(std::move(name), parent,
                      [](GameObject& owner) { return std::make_unique<Transform>(owner); });
}

GameObject& GameObject::CreateImpl(std::string name, Transform* parent,
                                   std::unique_ptr<Transform> (*makeTransform)(GameObject&)) {
    Engine& engine = Engine::Current();
    GameObject& object = engine.AdoptObject(std::unique_ptr<GameObject>(new GameObject(std::move(name), makeTransform)));
    object.scene_ = SceneHandle{SceneManager::GetActiveScene().buildIndex, false};
    if (parent != nullptr) object.transform_->SetParent(parent, false);
    return object;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Both back pointers go in before any hook can run, since gameObject() and transform()
    // dereference them unchecked.
    c.owner_ = this;
    c.transform_ = transform_.get();
    components_.push_back(std::move(component));
    Engine& engine = Engine::Current();
    engine.RegisterComponent(c);
    if (!activeInHierarchy_) return;  // wakes when the object is first activated
    if (engine.Constructing()) {
        engine.QueueForWake(*this);
    } else {
        // Walks all components, but passes over those already awake and signalled.
        ApplyActiveState();
    }
}

void GameObject::ApplyActiveState() {
    Engine& engine = Engine::Current();
    if (activeInHierarchy_ && engine.Constructing()) {
        engine.QueueForWake(*this);
        return;
    }
    // Hooks may add components, destroy them or flip this object's state, so walk by index and
    // check the state again before every call.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyPending_) continue;
        if (activeInHierarchy_) {
            if (!c->awake_) {
                // Marked first: a component added inside Awake re-enters this walk through
                // AttachComponent, and must not wake this one twice.
                c->awake_ = true;
                c->Awake();
            }
            // Awake may have deactivated the object, disabled this component or marked it for
            // destruction, so everything is tested again.
            if (activeInHierarchy_ && c->enabled_ && !c->enableSignalled_ && !c->destroyPending_) {
                c->enableSignalled_ = true;
                engine.startsDue_ = true;
                engine.ListHooks(*c);
                c->OnEnable();
            }
        } else {
            if (c->enableSignalled_) {
                c->enableSignalled_ = false;
                engine.UnlistHooks(*c);
                c->OnDisable();
            }
            // Outside the check above because SetEnabled(false) leaves routines running: a
            // component disabled earlier may still have some to stop.
            engine.Routines().StopAllOwnedBy(c->Id());
        }
    }
}

void GameObject::PropagateActiveInHierarchy() {
    const Transform* parent = transform_->Parent();
    const bool active = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    // Children depend on this flag and their own, so when it stays the same the whole subtree can
    // be skipped.
    if (active == activeInHierarchy_) return;
    // Stored before the hooks run, so they and any nested call already see the new state.
    activeInHierarchy_ = active;
    ApplyActiveState();
    if (activeInHierarchy_ != active) return;  // a hook changed it again and has propagated that
    for (int i = 0; i < transform_->ChildCount(); ++i) {
        transform_->GetChild(i)->gameObject().PropagateActiveInHierarchy();
        // A child's hook may have flipped this object; that nested call has already updated the
        // children, and going on would repeat its work.
        if (activeInHierarchy_ != active) return;
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::Current().NoteMakeUpChange();
    PropagateActiveInHierarchy();
}

SceneHandle GameObject::Scene() const {
    const Transform* t = transform_.get();
    while (t->Parent() != nullptr) t = t->Parent();
    return t->gameObject().scene_;
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* found = transform_->Find(path);
    return found ? &found->gameObject() : nullptr;
}

GameObject* GameObject::FindByPath(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    // "Panel/Needs/Focus" splits into "Panel" and "Needs/Focus". Without a slash, npos + 1 would
    // wrap to 0 and give the whole path as the rest, hence the separate case.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Persistent roots come second, so an object in an ordinary scene wins when both have the same
    // path.
    for (bool persistent : {false, true}) {
        std::vector<GameObject*> roots;
        SceneManager::GetRootObjects(roots, persistent);
        for (GameObject* root : roots) {
            if (root->Name() != rootName) continue;
            if (rest.empty()) return root;
            // Roots may share a name, so a miss under one goes on to the next.
            if (GameObject* found = root->Find(rest)) return found;
        }
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_->Parent(); t != nullptr; t = t->Parent()) {
        path = t->gameObject().Name() + "/" + path;
    }
    return path;
}

void DontDestroyOnLoad(GameObject& object) {
    Transform* root = object.transform().Root();
    // Marking the root moves the whole tree, as Scene() reads the handle there.
    root->gameObject().scene_ = SceneHandle{-1, true};
}

}  // namespace Platform
