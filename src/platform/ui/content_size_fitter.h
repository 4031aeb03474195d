#pragma once
// Sizes its rectangle to its content: the layout group on the same object (a scroll view's content
// growing with its rows) or its graphic (a label as long as its text). The rectangle keeps its
// anchors and pivot, so a content anchored at the top grows downwards.
#include "platform/scene/component.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    RectTransform& rectTransform() const;
    // Resizes the fitted axes to the content's size (layout groups on this object measured first).
    // Returns whether the size changed.
    bool SetLayout();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LayoutSource source_;
    uint64_t sourceVersion_ = 0;
};

}  // namespace Platform
