/*
 * Works out the minimum, preferred and flexible size an object asks of a layout. LayoutSource::Of
 * finds the object's enabled element, group and graphic; Along then takes the group's sizes, or
 * failing a group the graphic's wish, and lets the element override them. Switching an element on
 * or off marks the canvas hierarchy changed, since it alters what Of finds.
 */
#include "platform/ui/layout_element.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"

namespace Platform {
namespace {
// The first enabled match in component order wins; disabled ones are passed over, and null means
// none.
template <class T>
const T* EnabledComponent(const GameObject& object) {
    for (const auto& component : object.Components()) {
        const auto* typed = dynamic_cast<const T*>(component.get());
        if (typed != nullptr && typed->IsActiveAndEnabled()) return typed;
    }
    return nullptr;
}
}  // namespace

// Layout groups find their children's elements once per change of the interface's shape.
void LayoutElement::OnEnable() { Canvas::MarkHierarchyChanged(); }
void LayoutElement::OnDisable() { Canvas::MarkHierarchyChanged(); }

LayoutSource LayoutSource::Of(const GameObject& object) {
    LayoutSource source;
    source.element = EnabledComponent<LayoutElement>(object);
    source.group = EnabledComponent<LayoutGroup>(object);
    source.graphic = EnabledComponent<Graphic>(object);
    return source;
}

bool LayoutSource::Ignored() const { return element != nullptr && element->ignoreLayout; }

LayoutSizes LayoutSource::Along(RectAxis axis) const {
    const bool horizontal = axis == RectAxis::Horizontal;
    LayoutSizes sizes;
    if (group != nullptr) {
        sizes = group->Sizes(axis);
    } else if (graphic != nullptr) {
        // A graphic answers with a negative size when it has no wish, which becomes 0 here.
        sizes.preferred = std::max(0.0f, horizontal ? graphic->PreferredWidth() : graphic->PreferredHeight());
    }
    if (element != nullptr) {
        const float min = horizontal ? element->minWidth : element->minHeight;
        const float preferred = horizontal ? element->preferredWidth : element->preferredHeight;
        const float flexible = horizontal ? element->flexibleWidth : element->flexibleHeight;
        // Negative means unset, so an explicit 0 still overrides.
        if (min >= 0) sizes.min = min;
        if (preferred >= 0) sizes.preferred = preferred;
        if (flexible >= 0) sizes.flexible = flexible;
    }
    // A minimum of 120 lifts a preferred size of 80 to 120.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

}  // namespace Platform
