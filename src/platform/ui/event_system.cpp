/*
 * Turns each frame's input snapshot into pointer events. Interface() drives it: touches or the
 * mouse are matched to pointer slots, Track stores the position and what lies under it, and
 * UpdateHover, Press, Drag and Release send handler calls from that stored state. Finish ends a
 * pointer through Release and UpdateHover, so ups and exits go out before the slot is freed. A
 * freed slot keeps its click history, which a later tap by the same id builds on.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/ui_system.h"

namespace Platform {
namespace {
// Every live event system, oldest first: only the newest routes pointers, so a tap is delivered once.
std::vector<EventSystem*>& LiveSystems() {
    // Built on the first call, so the list exists even for a system constructed during static
    // initialisation.
    static std::vector<EventSystem*> systems;
    return systems;
}

GameObject* ParentOf(GameObject* object) {
    Transform* parent = object->transform().Parent();
    return parent ? &parent->gameObject() : nullptr;
}

// Nested canvases inherit the scale of the canvas at the root of their tree.
float RootCanvasScale(const GameObject& object) {
    // The walk does not stop at the first canvas, so the outermost one wins: a nested canvas under
    // a root scaled by 2 gives 2. Without a canvas the scale is 1.
    float scale = 1.0f;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
        if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>()) scale = canvas->ScaleFactor();
    }
    return scale;
}

void FillFromGraphic(const Graphic& graphic, Vector2 screenPoint, RaycastResult& result) {
    // Callers reuse their result objects, so everything is cleared first; otherwise a graphic hit
    // would keep the collider and distance of an earlier scene hit.
    result = RaycastResult{};
    result.gameObject = &graphic.gameObject();
    result.graphic = const_cast<Graphic*>(&graphic);
    result.screenPosition = screenPoint;
}

void FillFromHit(const RaycastHit& hit, Vector2 screenPoint, RaycastResult& result) {
    result = RaycastResult{};
    result.gameObject = &hit.collider->gameObject();
    result.collider = hit.collider;
    result.screenPosition = screenPoint;
    result.worldPosition = hit.point;
    result.worldNormal = hit.normal;
    result.distance = hit.distance;
    result.textureCoord = hit.textureCoord;
}

// A null object is allowed, since Execute then returns false; callers pass targets that may be
// unset without checking them.
template <class Handler, void (Handler::*Method)(PointerEventData&)>
bool Send(GameObject* object, PointerEventData& data) {
    return EventSystem::Execute<Handler>(object, [&data](Handler& handler) { (handler.*Method)(data); });
}
}  // namespace

EventSystem::EventSystem() {
    LiveSystems().push_back(this);
}

EventSystem::~EventSystem() {
    std::vector<EventSystem*>& live = LiveSystems();
    // Systems can die in any order, so this one is removed by value. If it was the newest, the
    // next older one becomes Current().
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (Engine::Exists()) Engine::Current().RemoveSystem(*this);
}

EventSystem* EventSystem::Current() {
    return LiveSystems().empty() ? nullptr : LiveSystems().back();
}

// ---- hit testing ----

bool EventSystem::HitsGraphic(const Graphic& graphic, Vector2 screenPoint) const {
    // The tests stop at the first failure, so the mask and canvas group checks are reached just
    // for an active graphic that contains the point.
    return graphic.raycastTarget && graphic.IsActiveAndEnabled() &&
           graphic.rectTransform().ContainsScreenPoint(screenPoint) && graphic.Raycast(screenPoint) &&
           Mask::IsVisibleAt(graphic, screenPoint) &&
           CanvasGroup::EffectiveBlocksRaycasts(graphic.gameObject());
}

const Graphic* EventSystem::TopGraphicAt(Vector2 screenPoint) const {
    const UISystem* ui = UISystem::Instance();
    if (ui == nullptr) return nullptr;
    const std::vector<Graphic*>& graphics = ui->GraphicsInDrawOrder();
    // Goes backwards because the last graphic drawn lies on top. The index is tested before it is
    // decremented: three graphics are visited as 2, 1, 0, and an empty list is skipped without the
    // unsigned index wrapping inside the loop.
    for (size_t i = graphics.size(); i-- > 0;) {
        if (graphics[i] != nullptr && HitsGraphic(*graphics[i], screenPoint)) return graphics[i];
    }
    return nullptr;
}

bool EventSystem::Raycast(Vector2 screenPoint, RaycastResult& result) const {
    if (const Graphic* graphic = TopGraphicAt(screenPoint)) {
        FillFromGraphic(*graphic, screenPoint, result);
        return true;
    }
    // A miss still leaves a usable result, with the point set and no object. Track ignores the
    // return value and relies on this to drop the previous frame's hit.
    result = RaycastResult{};
    result.screenPosition = screenPoint;
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return false;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, camera->farClipPlane)) return false;
    FillFromHit(hit, screenPoint, result);
    return true;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    if (const UISystem* ui = UISystem::Instance()) {
        const std::vector<Graphic*>& graphics = ui->GraphicsInDrawOrder();
        for (size_t i = graphics.size(); i-- > 0;) {
            if (graphics[i] == nullptr || !HitsGraphic(*graphics[i], screenPoint)) continue;
            FillFromGraphic(*graphics[i], screenPoint, results.emplace_back());
        }
    }
    if (const Camera* camera = Camera::Main()) {
        Physics::RaycastAll(camera->ScreenPointToRay(screenPoint), sceneHits_, camera->farClipPlane);
        for (const RaycastHit& hit : sceneHits_) FillFromHit(hit, screenPoint, results.emplace_back());
    }
}

bool EventSystem::IsPointerOverInterface(int pointerId) const {
    if (!Engine::Exists()) return false;
    const InputSnapshot& input = Engine::Current().Input().Snapshot();
    if (pointerId == PointerEventData::MOUSE_POINTER_ID) return TopGraphicAt(input.mousePosition) != nullptr;
    // Reads the touches rather than the pointer slots, so a finger absent from this frame's input
    // gives false even if its slot is still in use.
    for (int i = 0; i < input.touchCount; ++i) {
        const Touch& touch = input.touches[static_cast<size_t>(i)];
        if (touch.fingerId == pointerId) return TopGraphicAt(touch.position) != nullptr;
    }
    return false;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    for (const Pointer& p : pointers_) {
        if (p.inUse && p.data.pointerId == pointerId) return &p.data;
    }
    return nullptr;
}

// ---- the frame ----

void EventSystem::Interface() {
    if (!Engine::Exists()) return;
    if (Current() != this) {
        // Standing by for a newer system: what this one held is let go, as a finger lifted.
        for (Pointer& p : pointers_) {
            if (p.inUse) Finish(p);
        }
        return;
    }
    const InputSnapshot& input = Engine::Current().Input().Snapshot();
    // Track sets the flag again for each pointer the input reports; the loop at the end finishes
    // those left unset.
    for (Pointer& p : pointers_) p.seen = false;

    if (input.touchCount > 0) {
        // The mouse steps aside first, so its exits reach objects before the fingers press them.
        if (Pointer* mouse = FindPointer(PointerEventData::MOUSE_POINTER_ID)) Finish(*mouse);
        for (int i = 0; i < input.touchCount; ++i) ProcessTouch(input.touches[static_cast<size_t>(i)]);
    } else {
        ProcessMouse(input);
    }
    // Fingers that vanished without an end (the system was added mid-touch, the feed was reset).
    for (Pointer& p : pointers_) {
        if (p.inUse && !p.seen) Finish(p);
    }
}

EventSystem::Pointer* EventSystem::FindPointer(int pointerId) {
    for (Pointer& p : pointers_) {
        if (p.inUse && p.data.pointerId == pointerId) return &p;
    }
    return nullptr;
}

EventSystem::Pointer* EventSystem::AcquirePointer(int pointerId) {
    // A finger id that comes back finds its old slot, so quick taps can count as a double tap.
    Pointer* free = nullptr;
    for (Pointer& p : pointers_) {
        if (p.inUse) continue;
        // An exact id match ends the search at once, while the first free slot is just remembered
        // as a fallback, since the matching one may come later.
        if (p.data.pointerId == pointerId) {
            free = &p;
            break;
        }
        if (free == nullptr) free = &p;
    }
    if (free == nullptr) return nullptr;
    // A slot that changes owner is wiped, so one finger's clicks never add to another's. With the
    // same id, clickTime, clickCount and lastClicked carry over.
    if (free->data.pointerId != pointerId) {
        free->data = PointerEventData{};
        free->data.pointerId = pointerId;
        free->lastClicked.Reset();
    }
    free->inUse = true;
    free->hoveredCount = 0;
    return free;
}

void EventSystem::Track(Pointer& pointer, Vector2 position, bool fresh) {
    PointerEventData& data = pointer.data;
    pointer.seen = true;
    // For a fresh pointer the stored position belongs to an earlier contact. A finger lifted at x
    // 100 and put down at x 400 would otherwise report a move of 300.
    data.delta = fresh ? Vector2::Zero() : position - data.position;
    data.position = position;
    Raycast(position, data.pointerCurrentRaycast);
}

void EventSystem::ProcessTouch(const Touch& touch) {
    Pointer* pointer = FindPointer(touch.fingerId);
    const bool fresh = pointer == nullptr;
    if (fresh) {
        // A finger first seen as it ends has no press to release, so it takes no slot.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) return;
        pointer = AcquirePointer(touch.fingerId);
        if (pointer == nullptr) return;
    }
    Track(*pointer, touch.position, fresh);
    GameObject* over = pointer->data.pointerCurrentRaycast.gameObject.Get();
    switch (touch.phase) {
        case TouchPhase::Began:
            UpdateHover(*pointer, over);
            Press(*pointer);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            UpdateHover(*pointer, over);
            Drag(*pointer);
            break;
        // Drag runs before Release so that movement in the last frame still counts. With a
        // threshold of 10 pixels, a finger that ends 15 pixels away over a drag receiver sends
        // begin drag, drag and end drag, and no click.
        case TouchPhase::Ended:
            UpdateHover(*pointer, over);
            Drag(*pointer);
            Release(*pointer, true);
            Finish(*pointer);
            break;
        // Finish releases without allowing a click, but the pressed object still gets its pointer
        // up and a running drag its end.
        case TouchPhase::Canceled:
            Finish(*pointer);
            break;
    }
}

void EventSystem::ProcessMouse(const InputSnapshot& input) {
    constexpr size_t LEFT = static_cast<size_t>(MouseButton::Left);
    if (!firstMouseKnown_) {
        firstMousePosition_ = input.mousePosition;
        firstMouseKnown_ = true;
    }
    // A mouse that never moved nor pressed is no pointer: headless runs and phones have none, and
    // it would otherwise hover whatever lies in the screen's corner.
    if (!mouseInUse_) {
        mouseInUse_ =
            input.mousePosition != firstMousePosition_ || input.mouseHeld.any() || input.mouseDown.any();
        if (!mouseInUse_) return;
    }
    Pointer* pointer = FindPointer(PointerEventData::MOUSE_POINTER_ID);
    const bool fresh = pointer == nullptr;
    if (fresh && (pointer = AcquirePointer(PointerEventData::MOUSE_POINTER_ID)) == nullptr) return;
    Track(*pointer, input.mousePosition, fresh);
    UpdateHover(*pointer, pointer->data.pointerCurrentRaycast.gameObject.Get());
    if (input.mouseDown[LEFT]) {
        // A new press while the old one is still open means its release was not seen. Closing it
        // first, without a click, keeps downs and ups paired.
        if (pointer->data.pressed) Release(*pointer, false);
        Press(*pointer);
    } else if (pointer->data.pressed) {
        Drag(*pointer);
    }
    // A button pressed and released within one frame goes through Press above and Release here, so
    // it can still click. Testing the held state as well ends a press whose up was not reported.
    if (pointer->data.pressed && (input.mouseUp[LEFT] || !input.mouseHeld[LEFT])) Release(*pointer, true);
}

void EventSystem::UpdateHover(Pointer& pointer, GameObject* target) {
    PointerEventData& data = pointer.data;
    // A null pointerEnter can also mean the entered object was destroyed. With a null target the
    // shortcut therefore needs an empty hover list too, or the surviving parents would miss their
    // exit.
    if (data.pointerEnter.Get() == target && (target != nullptr || pointer.hoveredCount == 0)) return;

    std::array<GameObject*, MAX_HOVER_DEPTH> chain{};
    int chainCount = 0;
    for (GameObject* o = target; o != nullptr && chainCount < MAX_HOVER_DEPTH; o = ParentOf(o))
        chain[chainCount++] = o;
    auto inChain = [&](const GameObject* o) {
        for (int i = 0; i < chainCount; ++i) {
            if (chain[i] == o) return true;
        }
        return false;
    };

    // Objects left behind get their exit, innermost first; objects shared with the new chain stay.
    int kept = 0;
    // If Label, Button and Panel are hovered and the pointer moves to Icon inside Panel, Label and
    // Button get exits and Panel moves to slot 0; below, Icon alone gets an enter.
    for (int i = 0; i < pointer.hoveredCount; ++i) {
        GameObject* o = pointer.hovered[i].Get();
        if (o == nullptr) continue;
        if (inChain(o)) {
            pointer.hovered[kept++] = o;
        } else {
            Send<IPointerExitHandler, &IPointerExitHandler::OnPointerExit>(o, data);
        }
    }
    // Fixes the number of survivors, so wasHovered does not look at the entries the next loop
    // appends.
    const int previous = kept;
    auto wasHovered = [&](const GameObject* o) {
        for (int i = 0; i < previous; ++i) {
            if (pointer.hovered[i].Get() == o) return true;
        }
        return false;
    };
    // Set between the two passes: exit handlers still see the old target, enter handlers the new
    // one.
    data.pointerEnter = target;
    // Then the new ones, innermost first, as the pointer reaches the element before its containers.
    int count = previous;
    for (int i = 0; i < chainCount; ++i) {
        if (wasHovered(chain[i])) continue;
        if (count < MAX_HOVER_DEPTH) pointer.hovered[count++] = chain[i];
        Send<IPointerEnterHandler, &IPointerEnterHandler::OnPointerEnter>(chain[i], data);
    }
    pointer.hoveredCount = count;
}

void EventSystem::Press(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    data.pressed = true;
    data.dragging = false;
    data.eligibleForClick = true;
    // Drag reads this flag later, so a handler called during the press can clear it to have the
    // drag begin at the first movement.
    data.useDragThreshold = true;
    data.delta = Vector2::Zero();
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.rawPointerPress = over;
    data.pointerPress.Reset();
    // Fixed for the whole press, so what the pointer crosses afterwards does not change the
    // threshold.
    pointer.dragThresholdPixels = DragThresholdFor(data.pointerPressRaycast);

    GameObject* pressTarget = ExecuteHierarchy<IPointerDownHandler>(
        over, [&data](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    // Something that only listens for clicks still owns the press, or its click could never match.
    if (pressTarget == nullptr) pressTarget = GetEventHandler<IPointerClickHandler>(over);
    data.pointerPress = pressTarget;

    GameObject* dragTarget = GetEventHandler<IDragHandler>(over);
    if (dragTarget == nullptr) dragTarget = GetEventHandler<IBeginDragHandler>(over);
    data.pointerDrag = dragTarget;
    Send<IInitializePotentialDragHandler, &IInitializePotentialDragHandler::OnInitializePotentialDrag>(
        dragTarget, data);
}

float EventSystem::DragThresholdFor(const RaycastResult& press) const {
    const Graphic* graphic = press.graphic.Get();
    // With dragThreshold 10 and a root canvas scale of 2.5, a press on a graphic needs more than
    // 25 screen pixels; on a scene object, more than 10.
    return dragThreshold * (graphic != nullptr ? RootCanvasScale(graphic->gameObject()) : 1.0f);
}

void EventSystem::Drag(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* dragTarget = data.pointerDrag.Get();
    if (!data.pressed || dragTarget == nullptr || data.delta == Vector2::Zero()) return;
    if (!data.dragging) {
        const float threshold = data.useDragThreshold ? pointer.dragThresholdPixels : 0.0f;
        // Compares squares, which avoids a square root. With a threshold of 10, an offset of (6,
        // 8) gives 100 and does not start a drag yet; (7, 8) gives 113 and does.
        if ((data.position - data.pressPosition).SqrMagnitude() <= threshold * threshold) return;
        data.dragging = true;
        data.eligibleForClick = false;
        GameObject* pressTarget = data.pointerPress.Get();
        if (pressTarget != nullptr && pressTarget != dragTarget) {
            // The press turned into a drag of something else: let the pressed control go now.
            Send<IPointerUpHandler, &IPointerUpHandler::OnPointerUp>(pressTarget, data);
            // Cleared so that Release does not send this object a second pointer up.
            data.pointerPress.Reset();
        }
        Send<IBeginDragHandler, &IBeginDragHandler::OnBeginDrag>(dragTarget, data);
    }
    // Reads pointerDrag again because the begin handler receives the data by reference and may
    // have changed it.
    Send<IDragHandler, &IDragHandler::OnDrag>(data.pointerDrag.Get(), data);
}

void EventSystem::Release(Pointer& pointer, bool mayClick) {
    PointerEventData& data = pointer.data;
    GameObject* pressTarget = data.pointerPress.Get();
    Send<IPointerUpHandler, &IPointerUpHandler::OnPointerUp>(pressTarget, data);

    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    // Compares click receivers, not the raw hits: pressing a button's label and releasing on its
    // icon both resolve to the button, so it clicks.
    if (mayClick && data.eligibleForClick && pressTarget != nullptr &&
        GetEventHandler<IPointerClickHandler>(over) == pressTarget) {
        const double now = Time::UnscaledTime();
        // Each click is measured from the one before. At 0.3 seconds, clicks on one object at
        // 1.00, 1.20 and 1.45 count 1, 2, 3, and one at 1.80 starts again at 1.
        const bool quick = data.clickTime >= 0.0 && now - data.clickTime < multiClickTime &&
                           pointer.lastClicked.Get() == pressTarget;
        data.clickCount = quick ? data.clickCount + 1 : 1;
        data.clickTime = now;
        pointer.lastClicked = pressTarget;
        Send<IPointerClickHandler, &IPointerClickHandler::OnPointerClick>(pressTarget, data);
    }
    if (data.dragging) Send<IEndDragHandler, &IEndDragHandler::OnEndDrag>(data.pointerDrag.Get(), data);

    // The press state is reset after the up, click and end drag calls, so their handlers can still
    // read it. The click history stays for the next tap.
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
}

void EventSystem::Finish(Pointer& pointer) {
    if (pointer.data.pressed) Release(pointer, false);
    UpdateHover(pointer, nullptr);
    // Freed last, so GetPointer still finds the pointer while the final up and exit handlers run.
    pointer.inUse = false;
    pointer.seen = false;
}

}  // namespace Platform
