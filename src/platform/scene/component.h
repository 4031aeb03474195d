#pragma once
// Behaviour attached to a scene object. The engine calls the hooks below at fixed points:
//   Awake        once, when the component first exists on an active object
//   OnEnable     each time it becomes enabled on an active object (right after Awake the first time)
//   Start        once, before its first Update
//   Update       every frame; then routines resume; then LateUpdate
//   FixedUpdate  every fixed physics step
//   OnCollision* / OnTrigger*  contact notices from the physics layer
//   OnDisable    each time it stops being enabled and active (its object's routines stop with it)
//   OnDestroy    once, when it is destroyed (if it was ever awake)
//   OnApplicationFocus / OnApplicationQuit  application notices, to enabled components on active objects
#include <cstddef>
#include <vector>

#include "platform/routines/routine.h"
#include "platform/scene/object.h"

namespace Platform {

class Collider;
class GameObject;
class Transform;
struct Collision;

// Identifies one started routine so it can be stopped on its own.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsEmpty() const { return id == 0; }
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    // Held beside the owner: the interface asks for it for every element every frame.
    Transform& transform() const { return *transform_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake, and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return enableSignalled_ && !destroyPending_; }
    // Marked by Destroy, and gone at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait; it then resumes once per frame after Update.
    // Routines stop when the object is deactivated or the component destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine calls a hook only while the component might do something in it: reaching the empty
    // base hook once tells it the component's type has none, so the component leaves that hook's
    // list and idle frames never visit it there again.
    virtual void Update() { skipsUpdate_ = true; }
    virtual void LateUpdate() { skipsLateUpdate_ = true; }
    virtual void FixedUpdate() { skipsFixedUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class ContactDispatch;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, which lives as long as it does
    size_t engineSlot_ = 0;  // where the engine's component list holds it
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool enableSignalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    bool skipsUpdate_ = false;
    bool skipsLateUpdate_ = false;
    bool skipsFixedUpdate_ = false;
};

}  // namespace Platform

// Component::GetComponent needs the whole object type; game_object.h defines it.
#include "platform/scene/game_object.h"
