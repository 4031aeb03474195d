#pragma once
// Lines children up in a column (VerticalLayoutGroup, top to bottom) or a row (HorizontalLayoutGroup,
// left to right) inside the group's rectangle less its padding, with spacing between them.
//
// Along an axis the group controls, a child gets its size from its LayoutElement (or its own layout
// group or graphic): at least its minimum, its preferred size when there is room, and a share of the
// room left over by flexible size. Along an axis it does not control, a child keeps its own size and
// is only moved. Force-expand gives every child a flexible size of at least 1, so children spread
// out to fill the group. childAlignment places the content when it does not fill the group.
//
// Inactive children and children whose LayoutElement ignores layout are left alone. Placed children
// are anchored to the group's top-left corner (their pivots are kept).
//
// The interface system measures every group (innermost first) and lays them out (outermost first)
// in each refresh; a group that finds its inputs and its own size as they were leaves its children
// alone, so a steady interface costs only the measuring.
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_anchor.h"

namespace Platform {

struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const LayoutPadding&) const = default;
};

class LayoutGroup : public Component {
public:
    LayoutPadding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    RectTransform& rectTransform() const;
    bool IsVertical() const { return vertical_; }

    // Measures the children (nested groups must be measured first): afterwards Sizes tells what the
    // content needs, padding included.
    void CalculateLayoutInputs();
    LayoutSizes Sizes(RectAxis axis) const { return totals_[axis == RectAxis::Horizontal ? 0 : 1]; }
    // Places and sizes the children from the last measurement, unless it and the group's own size
    // are what they were the last time. Returns whether any child moved or changed size.
    bool SetLayout();

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    // The public settings as they were last measured, to notice a change to any of them.
    struct Settings {
        LayoutPadding padding;
        float spacing = 0.0f;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        bool flags[4] = {};
        bool operator==(const Settings&) const = default;
    };
    struct Child {
        RectTransform* rect = nullptr;
        LayoutSource source;
        LayoutSizes sizes[2];
        Vector2 pivot;
        bool ignored = false;
    };
    struct ChildState {
        const Transform* transform = nullptr;
        bool active = false;
    };

    bool ChildrenChanged() const;
    void ListChildren();
    Settings CurrentSettings() const;
    LayoutSizes ChildSizes(const Child& child, int axis, Vector2 groupSize) const;
    void ArrangeAxis(int axis, float size);

    bool vertical_;
    std::vector<ChildState> childStates_;  // every child, to notice one switched on or off
    std::vector<Child> children_;          // the active interface children, in order
    std::vector<Vector2> positions_;       // scratch for SetLayout: inset from the top-left corner
    std::vector<Vector2> lengths_;
    uint64_t listedVersion_ = 0;
    LayoutSizes totals_[2];
    Settings measuredSettings_;
    // Set by a measurement that found anything different, cleared when the children are placed.
    bool inputsChanged_ = true;
    Vector2 arrangedSize_{-1.0f, -1.0f};
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace Platform
