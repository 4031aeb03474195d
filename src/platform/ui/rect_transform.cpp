/*
 * Resolves anchors, pivot, offset and size into a local position and a rectangle, and keeps
 * interface children in step. A setter that can change a size bumps the shared epoch, stores its
 * values and calls ApplyLayout, which writes the position, notes the move and goes down to the
 * children. Moves made through the plain transform come in at OnTransformChanged, which works the
 * anchored position back from the local one. GetRect resolves sizes only when asked.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/app/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/changed_graphics.h"

namespace Platform {
namespace {
Vector2 LerpComponents(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

RectTransform::RectTransform(GameObject& owner) : Transform(owner) { isRect_ = true; }

// The children fall back to the screen as their parent rectangle.
RectTransform::~RectTransform() { SizesChanged(); }

Rect RectTransform::ParentRect() const {
    if (const auto* parent = From(Parent())) return parent->GetRect();
    // A root interface element lays out against the screen: pixels, origin at the bottom-left.
    return Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

Rect RectTransform::GetRect() const {
    const unsigned screenVersion = Screen::SizeVersion();
    // Both must match: the epoch covers changes to rectangles, the screen version covers roots,
    // which are sized against the screen. The epoch starts at 1 and the cached one at 0, so the
    // first call computes.
    if (cachedRectEpoch_ == sizeEpoch_ && cachedScreenVersion_ == screenVersion) return cachedRect_;
    const Rect parent = ParentRect();
    const Vector2 span = Vector2::Scale(anchorMax_ - anchorMin_, parent.Size());
    const Vector2 size = span + sizeDelta_;
    // The pivot is the local origin: size 200 by 100 with pivot (0.5, 0.5) starts at (-100, -50).
    cachedRect_ = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    cachedRectEpoch_ = sizeEpoch_;
    cachedScreenVersion_ = screenVersion;
    return cachedRect_;
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 anchorPoint = LerpComponents(anchorMin_, anchorMax_, pivot_);
    return parentRect.Min() + Vector2::Scale(parentRect.Size(), anchorPoint);
}

void RectTransform::ApplyLayout() {
    const Vector2 reference = AnchorReference(ParentRect());
    const Vector3 local = LocalPosition();
    // While this is set, OnTransformChanged only records the local values; otherwise it would take
    // this write for an outside move and lay out the children a second time.
    applying_ = true;
    SetLocalPosition(Vector3(reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, local.z));
    applying_ = false;
    NoteMoved();
    LayoutChildren();
}

void RectTransform::LayoutChildren() {
    // Children hang off the rectangle's corner, so a new pivot moves them as much as a new size does.
    const Rect rect = GetRect();
    // lastRect_ starts with a size of -1 by -1, so a first layout normally counts as a resize.
    const bool resized = rect != lastRect_;
    lastRect_ = rect;
    for (Transform* slot : ChildSlots()) {
        auto* child = From(slot);
        if (child == nullptr) continue;
        if (resized) {
            child->ApplyLayout();
        } else {
            // The child's local position still holds, but its place in the world moved with this
            // rectangle.
            child->BumpLayoutVersion();
        }
    }
}

void RectTransform::NoteMoved() {
    ++layoutVersion_;
    if (drawnGraphic_ != nullptr) ChangedGraphics::Add(*drawnGraphic_);
}

void RectTransform::BumpLayoutVersion() {
    NoteMoved();
    for (Transform* slot : ChildSlots()) {
        if (auto* child = From(slot)) child->BumpLayoutVersion();
    }
}

void RectTransform::OnTransformChanged() {
    const bool reparented = Parent() != lastParent_;
    const bool moved = LocalPosition() != lastLocalPosition_ || LocalRotation() != lastLocalRotation_ ||
                       LocalScale() != lastLocalScale_;
    // Recorded before the applying_ test, so that a position written by ApplyLayout does not look
    // like an outside move at the next notice.
    lastParent_ = Parent();
    lastLocalPosition_ = LocalPosition();
    lastLocalRotation_ = LocalRotation();
    lastLocalScale_ = LocalScale();
    if (applying_) return;
    // A notice that changed nothing here means the children were reordered. The interface walk has
    // to hear of that and of a new parent; no rectangle moved in a reorder, so nothing rebuilds.
    if (reparented) SizesChanged();
    if (reparented || !moved) Canvas::MarkHierarchyChanged();
    if (!reparented && !moved) return;
    // Moved through the plain transform (or re-parented): keep the anchored position in step.
    const Vector2 reference = AnchorReference(ParentRect());
    const Vector3 local = LocalPosition();
    // The reverse of ApplyLayout: a reference of (400, 300) and a local position of (410, 280)
    // give (10, -20).
    anchoredPosition_ = Vector2(local.x - reference.x, local.y - reference.y);
    NoteMoved();
    LayoutChildren();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SizesChanged();
    anchorMin_ = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    SizesChanged();
    anchorMax_ = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SizesChanged();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
    SizesChanged();
    pivot_ = pivot;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // An offset changes no size, so the shared epoch is left alone and cached rectangles stay
    // valid.
    anchoredPosition_ = position;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    SizesChanged();
    sizeDelta_ = size;
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    SizesChanged();
    // Reads the parent's rectangle, not this one, so the old size is not cached under the new
    // epoch.
    const Vector2 parentSize = ParentRect().Size();
    if (axis == RectAxis::Horizontal) {
        // With anchors 0 to 1 over a parent 300 wide, a size of 200 stores -100.
        sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parentSize.x;
    } else {
        sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parentSize.y;
    }
    ApplyLayout();
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 offset, Vector2 pivot) {
    SizesChanged();
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    sizeDelta_ = size;
    anchoredPosition_ = offset;
    ApplyLayout();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SizesChanged();
    anchorMin_ = Vector2(0, 0);
    anchorMax_ = Vector2(1, 1);
    pivot_ = Vector2(0.5f, 0.5f);
    sizeDelta_ = Vector2(-(left + right), -(bottom + top));
    // The centre shifts by half the difference of the margins. With left 10 and right 30 in a
    // parent 200 wide, the width is 160 and the offset -10, so the left edge lands at 100 - 10 -
    // 80 = 10.
    anchoredPosition_ = Vector2((left - right) * 0.5f, (bottom - top) * 0.5f);
    ApplyLayout();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = GetRect();
    const Matrix4x4& m = LocalToWorldMatrix();
    corners[0] = m.MultiplyPoint3x4(Vector3(r.XMin(), r.YMin(), 0));
    corners[1] = m.MultiplyPoint3x4(Vector3(r.XMin(), r.YMax(), 0));
    corners[2] = m.MultiplyPoint3x4(Vector3(r.XMax(), r.YMax(), 0));
    corners[3] = m.MultiplyPoint3x4(Vector3(r.XMax(), r.YMin(), 0));
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vector3& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect::MinMaxRect(minX, minY, maxX, maxY);
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    bool invertible = true;
    const Matrix4x4 toLocal = LocalToWorldMatrix().Inverse(&invertible);
    if (!invertible) return false;  // scaled to nothing: nothing to hit
    // Taking the point into local space lets one upright test serve rotated and scaled rectangles.
    // Points on an edge count as inside.
    const Vector3 local = toLocal.MultiplyPoint3x4(Vector3(point.x, point.y, 0));
    const Rect r = GetRect();
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

}  // namespace Platform
