#pragma once
// Scrolls a content rectangle inside a viewport by dragging, with momentum after the finger lets go
// and, when elastic, a rubber-band pull past the edges that springs back. The normalized position is
// 0..1 per axis: x from the content's left edge to its right, y from its bottom edge to its top.
//
// The content is expected to be a child of the viewport; positions and velocity are in the content's
// parent's units. The drag handlers are virtual, so a subclass can refuse to be dragged.
#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    // The visible area; the scroll rect's own rectangle when empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    // Roughly how long (seconds) the content takes to spring back inside after an elastic pull.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of its speed a fling keeps after one second.
    float decelerationRate = 0.135f;
    // The normalized position, whenever the content moved.
    Event<Vector2> onValueChanged;

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vector2::Zero(); }
    bool IsDragging() const { return dragging_; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPositionOnAxis(x, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPositionOnAxis(y, 1); }

    RectTransform* ViewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Area {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    // Both in the content's parent's space. The content area is widened to the view where it is
    // smaller, about its pivot, so short content rests where its pivot puts it.
    Area ViewArea() const;
    Area ContentArea() const;
    Matrix4x4 WorldToContentSpace() const;
    Vector2 ToContentSpace(Vector3 world) const;
    // How far the content, moved by delta, would have to move back to cover the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
};

}  // namespace Platform
