/*
 * Moves a content rectangle under a viewport by pointer and by momentum, measuring everything in
 * the space of the content's parent. OnBeginDrag records where pointer and content started, OnDrag
 * places the content relative to that, and LateUpdate measures the speed during a drag and spends
 * it afterwards. CalculateOffset is the shared judge of how far an edge has come inside the view;
 * the movement type decides what is done about it. Drags and momentum move the content through
 * SetContentPosition, while the normalized setters write the position themselves.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/time/time.h"

namespace Platform {
namespace {
// Below this speed (units per second) momentum stops rather than creeping on for ever.
constexpr float REST_SPEED = 1.0f;

// The pull past an edge grows ever slower, approaching the view's size, like stretching rubber.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would make the next line divide by zero.
    if (viewSize <= 0.0f) return 0.0f;
    // For a pull of 300 in a view of 800: 300 * 0.55 / 800 + 1 = 1.206, and (1 - 1 / 1.206) * 800
    // is about 137. The curve works on the magnitude, and the sign is put back afterwards.
    const float pulled = (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretching < 0.0f ? -pulled : pulled;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* view = viewport.Get()) return view;
    // Gives null when the object's own transform is not a RectTransform, which ViewArea checks
    // for.
    return dynamic_cast<RectTransform*>(&transform());
}

Matrix4x4 ScrollRect::WorldToContentSpace() const {
    const RectTransform* c = content.Get();
    const Transform* parent = c ? c->Parent() : nullptr;
    // Content without a parent is already placed in world units, so nothing needs converting.
    return parent ? parent->WorldToLocalMatrix() : Matrix4x4::Identity();
}

Vector2 ScrollRect::ToContentSpace(Vector3 world) const {
    return ToVector2(WorldToContentSpace().MultiplyPoint3x4(world));
}

ScrollRect::Area ScrollRect::ViewArea() const {
    const RectTransform* view = ViewRect();
    if (view == nullptr) return {};
    Vector3 corners[4];
    view->GetWorldCorners(corners);
    const Matrix4x4 toContent = WorldToContentSpace();
    // Both bounds start at a real corner, since starting at the origin would stretch the box to
    // include it. The result is the box around all four corners, even if the view is turned
    // relative to the content's parent.
    Area area{ToVector2(toContent.MultiplyPoint3x4(corners[0])),
              ToVector2(toContent.MultiplyPoint3x4(corners[0]))};
    for (const Vector3& corner : corners) {
        const Vector2 p = ToVector2(toContent.MultiplyPoint3x4(corner));
        area.min = Vector2::Min(area.min, p);
        area.max = Vector2::Max(area.max, p);
    }
    return area;
}

ScrollRect::Area ScrollRect::ContentArea() const {
    const RectTransform* c = content.Get();
    if (c == nullptr) return {};
    const Rect local = c->GetRect();
    const Vector3 position = c->LocalPosition();
    const Vector3 scale = c->LocalScale();
    Area area{Vector2(position.x + local.XMin() * scale.x, position.y + local.YMin() * scale.y),
              Vector2(position.x + local.XMax() * scale.x, position.y + local.YMax() * scale.y)};
    const Area view = ViewArea();
    // Short content is treated as if it filled the view. With content 300 tall, a view of 800 and
    // pivot y 1, the excess of 500 all goes below, so the content rests with its top at the view's
    // top.
    const Vector2 excess = view.Size() - area.Size();
    const Vector2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0.0f) continue;
        area.min[axis] -= excess[axis] * pivot[axis];
        area.max[axis] += excess[axis] * (1.0f - pivot[axis]);
    }
    return area;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == ScrollMovementType::Unrestricted || !content) return offset;
    const Area view = ViewArea();
    const Area area = ContentArea();
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) continue;
        const float min = area.min[axis] + delta[axis], max = area.max[axis] + delta[axis];
        // With the view at 0..800 and the content at -1600..800, a delta of -100 gives -1700..700:
        // the top falls short and the offset is +100. One branch is enough because ContentArea is
        // at least as large as the view, so both edges cannot be inside it at once.
        if (min > view.min[axis]) {
            offset[axis] = view.min[axis] - min;
        } else if (max < view.max[axis]) {
            offset[axis] = view.max[axis] - max;
        }
    }
    return offset;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Vector2 normalized;
    if (!content) return normalized;
    const Area view = ViewArea();
    const Area area = ContentArea();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = area.Size()[axis] - view.Size()[axis];
        // Nothing is hidden, so there is no range to divide by; the answer is 1 if the content
        // sits below its place and 0 otherwise.
        if (hidden <= 1e-4f) {
            normalized[axis] = view.min[axis] > area.min[axis] + 1e-4f ? 1.0f : 0.0f;
        } else {
            // Not limited to 0..1: content pulled past an edge reports a value outside that range.
            normalized[axis] = (view.min[axis] - area.min[axis]) / hidden;
        }
    }
    return normalized;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPositionOnAxis(position.x, 0);
    SetNormalizedPositionOnAxis(position.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    const Area view = ViewArea();
    const Area area = ContentArea();
    const float hidden = area.Size()[axis] - view.Size()[axis];
    // NormalizedPosition's formula solved for the content's lower edge. With view.min 0, 1600
    // hidden and a value of 0.5 the edge belongs at -800; if it is at -1600 now, the content moves
    // up by 800.
    const float wantedMin = view.min[axis] - value * hidden;
    Vector2 position = c->AnchoredPosition();
    position[axis] += wantedMin - area.min[axis];
    // Code may place the content on any axis, even one the player cannot drag.
    if (position != c->AnchoredPosition()) {
        c->SetAnchoredPosition(position);
        // Keeps LateUpdate from taking this jump for finger movement when it happens during a
        // drag.
        previousPosition_ = position;
        onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    const Vector2 current = c->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Listeners hear of real moves only, so a drag along a locked axis alone stays silent.
    // previousPosition_ is left alone here, because LateUpdate needs the difference to measure the
    // drag's speed.
    if (position == current) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A finger on moving content catches it.
    velocity_ = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content) return;
    pointerStart_ = ToContentSpace(Vector3(eventData.position, 0.0f));
    contentStart_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !IsActiveAndEnabled() || !content) return;
    const Vector2 pointer = ToContentSpace(Vector3(eventData.position, 0.0f));
    // Worked out from the start of the drag and not from the last event, so rounding and the
    // rubber band's shortening do not add up over a long drag.
    Vector2 position = contentStart_ + (pointer - pointerStart_);
    // The areas are measured where the content is now, so the wanted position has to be passed as
    // a difference from there.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (movementType == ScrollMovementType::Elastic) {
        const Vector2 viewSize = ViewArea().Size();
        for (int axis = 0; axis < 2; ++axis) {
            // The offset has just put the content exactly at the edge. It points back inside,
            // against the pull, so subtracting the softened amount lets the content go past the
            // edge again.
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // velocity_ keeps what LateUpdate last measured, and that becomes the fling.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::Zero();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    const float dt = Time::UnscaledDeltaTime();
    // The drag speed below is divided by dt.
    if (dt <= 0.0f) return;
    const Vector2 offset = CalculateOffset(Vector2::Zero());
    if (!dragging_ && (offset != Vector2::Zero() || velocity_ != Vector2::Zero())) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == ScrollMovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                // The target is the edge itself. The speed goes into SmoothDamp and comes back
                // updated, so a fling that crosses the edge runs into the spring without a jolt.
                // This branch also works with inertia off.
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                velocity_[axis] = std::fabs(speed) < REST_SPEED ? 0.0f : speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, two
                // half-second steps keep 0.367 each, which multiplies to the same 0.135 as one
                // full second.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < REST_SPEED) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == ScrollMovementType::Clamped) {
            // Corrects the new position before it is applied, so the content is not shown past the
            // edge for a frame.
            position += CalculateOffset(position - c->AnchoredPosition());
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        const Vector2 dragVelocity = (c->AnchoredPosition() - previousPosition_) / dt;
        // Blends over several frames, so one uneven frame does not decide the fling, and a finger
        // that rests before letting go drains the speed.
        velocity_ = Vector2::Lerp(velocity_, dragVelocity, dt * 10.0f);
    }
    // Has to come after all movement, so that the next difference covers exactly one frame.
    previousPosition_ = c->AnchoredPosition();
}

}  // namespace Platform
