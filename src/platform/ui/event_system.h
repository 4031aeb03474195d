#pragma once
// Routes fingers and the mouse to what they touch: interface graphics first (the top-most one under
// the pointer), otherwise colliders seen through the main camera. Runs in the interface stage of the
// frame, after the interface system has laid the canvases out, so register it after the UISystem.
//
// Each event goes to the first object, from the hit object up through its parents, that has an
// enabled component implementing the event's handler interface, so a label inside a button presses
// the button. Rules:
//   press    pointer down to the hit; that object becomes the press target
//   move     enter and exit as the pointer crosses objects (fingers enter on press, exit on release)
//   drag     once the pointer has moved beyond dragThreshold from where it was pressed, the first
//            drag receiver up from the pressed object gets begin drag, then drag on every move; the
//            press target is released at that moment, so a button dragged inside a scroll view
//            scrolls the view instead of clicking
//   release  pointer up to the press target, a click when the pointer is still over it and no drag
//            began, end drag to the drag receiver
//
// Pointers are this frame's touches when there are any, otherwise the mouse (its left button): the
// desktop backend reports a mouse press both as finger 0 and as the mouse button, and only one of
// them may count.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/app/engine_system.h"
#include "platform/input/input_snapshot.h"
#include "platform/physics/collider.h"
#include "platform/ui/pointer_events.h"

namespace Platform {

class EventSystem final : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently created event system still alive, or null: the one that routes pointers
    // (older ones stand by while it lives).
    static EventSystem* Current();

    // Movement, in canvas pixels, that turns a press into a drag. Scaled like the interface under the
    // press (screen pixels for presses on scene objects).
    float dragThreshold = 10.0f;
    // Clicks on one object closer together than this (unscaled seconds) count as one multiple click.
    float multiClickTime = 0.3f;

    void Interface() override;

    // Whether the pointer (a finger id, or PointerEventData::MOUSE_POINTER_ID) is over an interface
    // graphic that takes pointer events, as the interface is laid out now. Answers from this frame's
    // input, so game code may ask during Update, before the events of the frame are sent.
    bool IsPointerOverInterface(int pointerId = PointerEventData::MOUSE_POINTER_ID) const;
    // What a pointer at the screen point would hit: the top-most graphic, else the nearest collider.
    bool Raycast(Vector2 screenPoint, RaycastResult& result) const;
    // For debugging: everything under the point, top-most graphic first, then colliders nearest first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    // The state of a pointer the system is following (pressed, or the hovering mouse), or null.
    const PointerEventData* GetPointer(int pointerId) const;

    // The first object from `object` up through its parents with an enabled handler of that kind.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object);
    // Calls `call(handler)` for every enabled component of the object implementing Handler; returns
    // whether there was one.
    template <class Handler, class Call>
    static bool Execute(GameObject* object, Call call);
    // Execute on the object GetEventHandler finds; returns that object (null when none handled it).
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* object, Call call);

private:
    static constexpr int MAX_POINTERS = InputSnapshot::MAX_TOUCHES + 1;  // every finger and the mouse
    static constexpr int MAX_HOVER_DEPTH = 32;

    struct Pointer {
        PointerEventData data;
        bool inUse = false;
        bool seen = false;  // reported by this frame's input
        float dragThresholdPixels = 0.0f;
        Ref<GameObject> lastClicked;
        // The entered object and its parents, kept so that each still gets its exit even when one
        // in between is destroyed or moved.
        std::array<Ref<GameObject>, MAX_HOVER_DEPTH> hovered;
        int hoveredCount = 0;
    };

    Pointer* FindPointer(int pointerId);
    Pointer* AcquirePointer(int pointerId);
    void ProcessTouch(const Touch& touch);
    void ProcessMouse(const InputSnapshot& input);
    void Track(Pointer& pointer, Vector2 position, bool fresh);
    void UpdateHover(Pointer& pointer, GameObject* target);
    void Press(Pointer& pointer);
    void Drag(Pointer& pointer);
    void Release(Pointer& pointer, bool mayClick);
    void Finish(Pointer& pointer);
    float DragThresholdFor(const RaycastResult& press) const;
    bool HitsGraphic(const Graphic& graphic, Vector2 screenPoint) const;
    const Graphic* TopGraphicAt(Vector2 screenPoint) const;

    std::array<Pointer, MAX_POINTERS> pointers_;
    bool mouseInUse_ = false;  // the mouse has moved or been pressed since the system started
    Vector2 firstMousePosition_;
    bool firstMouseKnown_ = false;
    mutable std::vector<RaycastHit> sceneHits_;  // RaycastAll's scratch
};

// ---- templates ----

template <class Handler>
GameObject* EventSystem::GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o != nullptr;) {
        for (const auto& component : o->Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr)
                return o;
        }
        Transform* parent = o->transform().Parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

template <class Handler, class Call>
bool EventSystem::Execute(GameObject* object, Call call) {
    if (object == nullptr) return false;
    bool handled = false;
    // By index: a handler may add components to its own object.
    const auto& components = object->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component)) {
            call(*handler);
            handled = true;
        }
    }
    return handled;
}

template <class Handler, class Call>
GameObject* EventSystem::ExecuteHierarchy(GameObject* object, Call call) {
    GameObject* target = GetEventHandler<Handler>(object);
    return Execute<Handler>(target, call) ? target : nullptr;
}

}  // namespace Platform
