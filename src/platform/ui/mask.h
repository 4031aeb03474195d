#pragma once
// Clips everything below it to its own rectangle: the viewport of a scroll view, a card that hides
// what slides out of it. The clip is the rectangle's screen-space bounds (a scissor), cut down by
// every mask above it; the mask's own graphic is drawn unclipped by itself, or not at all when
// showMaskGraphic is off (it still catches pointer events, so a viewport can be dragged).
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

class Graphic;

class Mask : public Component {
public:
    bool showMaskGraphic = true;

    RectTransform& rectTransform() const;
    // The screen rectangle this mask lets through (its own, within the masks above it).
    Rect ClipRect() const;

    // False when an enabled mask above the graphic hides the screen point, so pointer events do not
    // reach what is scrolled out of sight.
    static bool IsVisibleAt(const Graphic& graphic, Vector2 screenPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The overlap of two rectangles; empty (zero size, at the nearer corner) when they do not overlap.
Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace Platform
