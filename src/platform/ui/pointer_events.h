#pragma once
// What the event system tells interface elements and scene objects about a pointer (a finger, or
// the mouse), and the handler interfaces a component implements to hear about it. A component may
// implement any number of them; the event system finds them on the hit object or its parents.
#include "platform/math/vector.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/graphic.h"

namespace Platform {

// What a pointer is over: an interface graphic, or else a collider seen through the main camera.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;    // set for interface hits
    Ref<Collider> collider;  // set for scene hits
    Vector2 screenPosition;
    // Scene hits only: where the camera ray met the collider.
    Vector3 worldPosition;
    Vector3 worldNormal;
    float distance = 0.0f;
    Vector2 textureCoord;

    bool IsValid() const { return gameObject.Get() != nullptr; }
};

class PointerEventData {
public:
    static constexpr int MOUSE_POINTER_ID = -1;

    // The touch's finger id, or MOUSE_POINTER_ID.
    int pointerId = MOUSE_POINTER_ID;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // movement since the previous frame
    Vector2 pressPosition;  // where the current press began

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // The object that received the press (the first with a down or click handler), as long as it
    // may still be clicked; what the pointer entered last; the object that receives the drag.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;  // the object actually hit by the press
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerDrag;

    bool pressed = false;
    bool dragging = false;
    // False once the press can no longer become a click (a drag began).
    bool eligibleForClick = false;
    // A drag waits until the pointer has moved beyond the event system's threshold; a control that
    // follows the finger from the first pixel (a slider) clears this when the drag is offered.
    bool useDragThreshold = true;
    // 1 for a single click, 2 for a double click and so on; counted for quick clicks on one object.
    int clickCount = 0;
    double clickTime = -1.0;  // unscaled time of the last click
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

// Offered to the drag receiver when the press begins, before any movement: the place to stop
// momentum or to switch off the drag threshold.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace Platform
