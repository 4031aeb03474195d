/*
 * Measures a group's children, then places them in a column or a row. CalculateLayoutInputs
 * relists the children when the hierarchy differs, stores each child's sizes for both axes and
 * folds them into totals_, raising inputsChanged_ when anything is new. SetLayout returns early
 * unless that flag is up or the group's size differs; otherwise it has ArrangeAxis fill positions_
 * and lengths_ and writes them to the child transforms. Measuring has to come first, because
 * ArrangeAxis reads the stored sizes, ignored flags and totals. Axis 0 is x and axis 1 is y.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/math/math_util.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace Platform {
namespace {
constexpr RectAxis AXES[2] = {RectAxis::Horizontal, RectAxis::Vertical};
}  // namespace

// The cast is unchecked, so the group must sit on an object whose transform is a RectTransform.
RectTransform& LayoutGroup::rectTransform() const { return static_cast<RectTransform&>(transform()); }

void LayoutGroup::OnEnable() { Canvas::MarkHierarchyChanged(); }
void LayoutGroup::OnDisable() { Canvas::MarkHierarchyChanged(); }

bool LayoutGroup::ChildrenChanged() const {
    // Children without interface components switch on and off unannounced, so they are compared here.
    if (listedVersion_ != Canvas::HierarchyVersion()) return true;
    const Transform& t = transform();
    // Equal counts keep the index loop below within the transform's children.
    if (static_cast<size_t>(t.ChildCount()) != childStates_.size()) return true;
    for (size_t i = 0; i < childStates_.size(); ++i) {
        const Transform* child = t.GetChild(static_cast<int>(i));
        // Compared place by place, so two siblings that swap places count as a change although the
        // count is the same.
        if (childStates_[i].transform != child ||
            childStates_[i].active != child->gameObject().ActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

void LayoutGroup::ListChildren() {
    const Transform& t = transform();
    childStates_.clear();
    children_.clear();
    for (int i = 0; i < t.ChildCount(); ++i) {
        Transform* child = t.GetChild(i);
        const GameObject& object = child->gameObject();
        // Recorded before the filter below, since ChildrenChanged compares with the full child
        // count; leaving out an inactive child would force a relisting at each measurement.
        childStates_.push_back({child, object.ActiveInHierarchy()});
        auto* rect = RectTransform::From(child);
        // Children that ignore layout stay listed: that setting can change without a hierarchy
        // change, so each measurement reads it again.
        if (rect == nullptr || !object.ActiveInHierarchy() || object.IsDestroyPending()) continue;
        Child entry;
        entry.rect = rect;
        entry.source = LayoutSource::Of(object);
        children_.push_back(entry);
    }
    listedVersion_ = Canvas::HierarchyVersion();
}

// A setting missing here could change unnoticed: childAlignment, for one, alters no child's
// measured size.
LayoutGroup::Settings LayoutGroup::CurrentSettings() const {
    return {padding, spacing, childAlignment,
            {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight}};
}

LayoutSizes LayoutGroup::ChildSizes(const Child& child, int axis, Vector2 groupSize) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes sizes;
    if (control) {
        sizes = child.source.Along(AXES[axis]);
    } else {
        // The child's own size, worked out from the group's rather than by asking up the hierarchy.
        const RectTransform& rect = *child.rect;
        // Anchors at 0 and 1 in a group 300 wide with a size delta of -20 give 280. Minimum and
        // preferred are equal, so a lack of room does not shrink the child.
        sizes.min = sizes.preferred =
            (rect.AnchorMax()[axis] - rect.AnchorMin()[axis]) * groupSize[axis] + rect.SizeDelta()[axis];
    }
    // Raises 0 to 1 but leaves a larger value such as 3, so elements can still claim a bigger
    // share.
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

// Raises inputsChanged_ but does not clear it, so a change found here lasts until SetLayout has
// acted on it.
void LayoutGroup::CalculateLayoutInputs() {
    if (ChildrenChanged()) {
        ListChildren();
        inputsChanged_ = true;
    }
    const Settings settings = CurrentSettings();
    if (!(settings == measuredSettings_)) {
        measuredSettings_ = settings;
        inputsChanged_ = true;
    }
    const Vector2 groupSize = rectTransform().Size();
    int laidOut = 0;
    for (Child& child : children_) {
        const bool ignored = child.source.Ignored();
        const Vector2 pivot = child.rect->Pivot();
        // The pivot counts as an input because SetLayout turns insets into pivot offsets with it.
        if (ignored != child.ignored || pivot != child.pivot) inputsChanged_ = true;
        child.ignored = ignored;
        child.pivot = pivot;
        if (ignored) continue;
        ++laidOut;
        for (int axis = 0; axis < 2; ++axis) {
            const LayoutSizes sizes = ChildSizes(child, axis, groupSize);
            if (!(sizes == child.sizes[axis])) inputsChanged_ = true;
            child.sizes[axis] = sizes;
        }
    }
    for (int axis = 0; axis < 2; ++axis) {
        const float paddingSum = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
        // A column adds its children up along y and a row along x; on the other axis the largest
        // child decides.
        const bool across = (axis == 1) != vertical_;
        LayoutSizes total{paddingSum, paddingSum, 0.0f};
        for (const Child& child : children_) {
            if (child.ignored) continue;
            const LayoutSizes& s = child.sizes[axis];
            if (across) {
                total.min = std::max(total.min, s.min + paddingSum);
                total.preferred = std::max(total.preferred, s.preferred + paddingSum);
                total.flexible = std::max(total.flexible, s.flexible);
            } else {
                total.min += s.min + spacing;
                total.preferred += s.preferred + spacing;
                total.flexible += s.flexible;
            }
        }
        // Each child added a spacing after itself, one too many: three of 50 with spacing 10 make
        // 180, less 10 is 170. An empty group keeps just its padding.
        if (!across && laidOut > 0) {
            total.min -= spacing;
            total.preferred -= spacing;
        }
        // Keeps the range from minimum to preferred from being negative, which ArrangeAxis divides
        // by.
        total.preferred = std::max(total.preferred, total.min);
        totals_[axis] = total;
    }
}

// Fills one axis of positions_ and lengths_, which must already match children_ in size; entries
// of ignored children are left as they were.
void LayoutGroup::ArrangeAxis(int axis, float size) {
    const bool across = (axis == 1) != vertical_;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float paddingStart = axis == 0 ? padding.left : padding.top;
    const float paddingSum = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    // Insets run from the left and from the top, so the vertical fraction is turned over.
    const float alignment =
        axis == 0 ? HorizontalFraction(childAlignment) : 1.0f - VerticalFraction(childAlignment);
    auto place = [&](size_t i, const Child& child, float position, float cell) {
        if (control) {
            positions_[i][axis] = position;
            lengths_[i][axis] = cell;
        } else {
            // An own length of 80 in a cell of 120 at alignment 0.5 moves in by 20.
            const float own = child.sizes[axis].preferred;  // not controlled: the child's own size
            positions_[i][axis] = position + (cell - own) * alignment;
            lengths_[i][axis] = own;
        }
    };

    if (across) {
        const float inner = size - paddingSum;
        for (size_t i = 0; i < children_.size(); ++i) {
            const Child& child = children_[i];
            if (child.ignored) continue;
            const LayoutSizes& s = child.sizes[axis];
            // With size 200, padding 20, minimum 50 and preferred 100, the cell is 100, or 180
            // once flexible. At alignment 0.5 the 80 left over puts the 100 cell 40 past the
            // padding. A minimum above the inner size wins and overflows.
            const float cell = Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            place(i, child, paddingStart + (size - cell - paddingSum) * alignment, cell);
        }
        return;
    }

    const LayoutSizes& total = totals_[axis];
    float position = paddingStart;
    float perFlexible = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // Without flexible children the whole run shifts by alignment. Otherwise a surplus of 100
        // over flexible sizes 1 and 3 gives 25 and 75.
        if (total.flexible == 0) {
            position += surplus * alignment;
        } else {
            perFlexible = surplus / total.flexible;
        }
    }
    // Between the minimum and the preferred total, every child gets the same share of its range.
    const float towardsPreferred =
        total.min != total.preferred ? Clamp01((size - total.min) / (total.preferred - total.min)) : 0.0f;
    for (size_t i = 0; i < children_.size(); ++i) {
        const Child& child = children_[i];
        if (child.ignored) continue;
        const LayoutSizes& s = child.sizes[axis];
        // Size 250 between totals of 200 and 300 gives 0.5, so a child ranging from 40 to 80 gets
        // 60. Below the minimum total the fraction is 0, and children keep their minimum and run
        // past the end.
        const float cell = LerpUnclamped(s.min, s.preferred, towardsPreferred) + s.flexible * perFlexible;
        place(i, child, position, cell);
        position += cell + spacing;
    }
}

bool LayoutGroup::SetLayout() {
    const Vector2 size = rectTransform().Size();
    // Both tests are needed: a resized group has to be arranged again even when its children
    // measure the same.
    if (!inputsChanged_ && size == arrangedSize_) return false;
    inputsChanged_ = false;
    arrangedSize_ = size;

    bool moved = false;
    positions_.resize(children_.size());
    lengths_.resize(children_.size());
    ArrangeAxis(0, size.x);
    ArrangeAxis(1, size.y);
    const Vector2 corner(0.0f, 1.0f);
    for (size_t i = 0; i < children_.size(); ++i) {
        const Child& child = children_[i];
        if (child.ignored) continue;
        RectTransform& rect = *child.rect;
        const Vector2 pivot = rect.Pivot();
        // The y part is negated because insets grow downwards and anchored positions upwards:
        // inset (10, 20), length 100 by 40 and a centred pivot give (60, -40).
        const Vector2 length = lengths_[i];
        // From the top-left inset to the pivot's offset from the top-left anchor.
        const Vector2 anchored(positions_[i].x + length.x * pivot.x,
                               -(positions_[i].y + length.y * (1.0f - pivot.y)));
        if (rect.AnchorMin() == corner && rect.AnchorMax() == corner && rect.SizeDelta() == length &&
            rect.AnchoredPosition() == anchored) {
            continue;  // untouched children keep their layout version, so their graphics stay built
        }
        rect.Place(corner, length, anchored, pivot);
        moved = true;
    }
    return moved;
}

}  // namespace Platform
