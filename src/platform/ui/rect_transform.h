#pragma once
// The transform of an interface element: a rectangle placed relative to its parent's rectangle by
// anchors (fractions of the parent's size), a pivot (fraction of its own size), an anchored position
// (offset of the pivot from the anchor reference point) and a size delta (size beyond the anchors'
// span). Units are canvas pixels; the canvas scales them to the screen.
//
//   size            = (anchorMax - anchorMin) × parentSize + sizeDelta
//   local position  = parentRect.min + parentSize × lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   local rectangle = (-pivot × size, size)
//
// Setting the local position directly moves the anchored position with it. When this rectangle's
// size changes, interface children lay themselves out again.
#include <cstdint>

#include "platform/math/rect.h"
#include "platform/scene/transform.h"

namespace Platform {

class Graphic;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject& owner);
    ~RectTransform() override;

    // The transform as a rectangle, or null: what a dynamic_cast answers, at the cost of a flag
    // test (layout and vertex building ask up the tree many times a frame).
    static RectTransform* From(Transform* t) {
        return t != nullptr && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* From(const Transform* t) {
        return t != nullptr && t->IsRect() ? static_cast<const RectTransform*>(t) : nullptr;
    }

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 size);
    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors and pivot at the same point, a fixed size, at an offset from that point.
    void Place(Vector2 anchor, Vector2 size, Vector2 offset = {}, Vector2 pivot = {0.5f, 0.5f});
    // Stretches over the parent, inset by the margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in this transform's local space (relative to the pivot).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The world-space bounding rectangle; for screen-space canvases world units are screen pixels.
    Rect WorldRect() const;
    // True when the screen point falls inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vector2 point) const;

    // Bumped whenever the rectangle's size or its place in the world may have changed; graphics
    // compare it to know when to rebuild their vertices.
    uint64_t LayoutVersion() const { return layoutVersion_; }
    // The graphic the interface system draws in this rectangle (it sets it as it walks the tree),
    // which hears at once whenever the rectangle moves.
    void SetDrawnGraphic(Graphic* graphic) { drawnGraphic_ = graphic; }

    // The parent's rectangle in the parent's local space; for a root, the screen (0, 0, width, height).
    Rect ParentRect() const;
    // Recomputes the local position from the anchors (after the parent's rectangle changed).
    void ApplyLayout();

protected:
    void OnTransformChanged() override;

private:
    friend class Graphic;
    Vector2 AnchorReference(const Rect& parentRect) const;
    void LayoutChildren();
    void BumpLayoutVersion();
    void NoteMoved();
    // Any change that can resize some rectangle (anchors, pivot, size, a new parent, a rectangle
    // going away) bumps one shared counter; each rectangle keeps the size it last resolved until the
    // counter or the screen moves on. Coarse on purpose: sizes change in bursts, then hold for many
    // frames, while vertex building asks for them up the tree many times a frame.
    static void SizesChanged() { ++sizeEpoch_; }
    static inline uint64_t sizeEpoch_ = 1;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    // The rectangle the children were last laid out against: they follow its size and its corner.
    Rect lastRect_{0.0f, 0.0f, -1.0f, -1.0f};
    uint64_t layoutVersion_ = 1;
    Graphic* drawnGraphic_ = nullptr;  // cleared by the graphic as it goes
    mutable Rect cachedRect_;
    mutable uint64_t cachedRectEpoch_ = 0;
    mutable unsigned cachedScreenVersion_ = 0;
    bool applying_ = false;
    // Local values at the last change notice: a notice that changed none of them is a reorder of
    // the children.
    const Transform* lastParent_ = nullptr;
    Vector3 lastLocalPosition_;
    Quaternion lastLocalRotation_ = Quaternion::Identity();
    Vector3 lastLocalScale_ = Vector3::One();
};

}  // namespace Platform
