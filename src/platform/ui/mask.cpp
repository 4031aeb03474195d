#include "platform/ui/mask.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace Platform {

Rect IntersectRects(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.XMin(), b.XMin());
    const float yMin = std::max(a.YMin(), b.YMin());
    const float xMax = std::max(xMin, std::min(a.XMax(), b.XMax()));
    const float yMax = std::max(yMin, std::min(a.YMax(), b.YMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

RectTransform& Mask::rectTransform() const { return static_cast<RectTransform&>(transform()); }

namespace {
// The screen rectangle of an enabled mask on this transform's object, if there is one.
bool MaskRectAt(const Transform& t, Rect& rect) {
    const Mask* mask = t.gameObject().GetComponent<Mask>();
    const auto* bounds = dynamic_cast<const RectTransform*>(&t);
    if (mask == nullptr || bounds == nullptr || !mask->IsActiveAndEnabled()) return false;
    rect = bounds->WorldRect();
    return true;
}
}  // namespace

Rect Mask::ClipRect() const {
    Rect clip;
    if (const auto* own = dynamic_cast<const RectTransform*>(&transform())) clip = own->WorldRect();
    Rect above;
    for (const Transform* t = transform().Parent(); t != nullptr; t = t->Parent()) {
        if (MaskRectAt(*t, above)) clip = IntersectRects(clip, above);
    }
    return clip;
}

bool Mask::IsVisibleAt(const Graphic& graphic, Vector2 screenPoint) {
    // A mask clips what is below it, not its own graphic, so the walk starts at the parent.
    Rect clip;
    for (const Transform* t = graphic.transform().Parent(); t != nullptr; t = t->Parent()) {
        if (MaskRectAt(*t, clip) && !clip.Contains(screenPoint)) return false;
    }
    return true;
}

// Masks are part of the interface walk: what they clip changes when one is switched on or off.
void Mask::OnEnable() { Canvas::MarkHierarchyChanged(); }
void Mask::OnDisable() { Canvas::MarkHierarchyChanged(); }

}  // namespace Platform
