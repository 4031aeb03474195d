/*
 * Sets a rectangle's width and height to the minimum or preferred size reported by the object's
 * layout source, skipping unconstrained axes. The source is cached and looked up again when the
 * canvas hierarchy version differs from the stored one.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace Platform {

RectTransform& ContentSizeFitter::rectTransform() const { return static_cast<RectTransform&>(transform()); }

void ContentSizeFitter::OnEnable() { Canvas::MarkHierarchyChanged(); }
void ContentSizeFitter::OnDisable() { Canvas::MarkHierarchyChanged(); }

bool ContentSizeFitter::SetLayout() {
    if (sourceVersion_ != Canvas::HierarchyVersion()) {
        source_ = LayoutSource::Of(gameObject());
        sourceVersion_ = Canvas::HierarchyVersion();
    }
    RectTransform& rect = rectTransform();
    bool changed = false;
    const FitMode modes[2] = {horizontalFit, verticalFit};
    const RectAxis axes[2] = {RectAxis::Horizontal, RectAxis::Vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        const LayoutSizes sizes = source_.Along(axes[axis]);
        const float target = modes[axis] == FitMode::MinSize ? sizes.min : sizes.preferred;
        // The comparison is exact: an axis already at its target is not written, so a settled
        // layout returns false.
        if (rect.Size()[axis] == target) continue;
        rect.SetSizeWithCurrentAnchors(axes[axis], target);
        changed = true;
    }
    return changed;
}

}  // namespace Platform
