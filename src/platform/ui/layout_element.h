#pragma once
// What an element asks of the layout group that places it: the least it may get, what it would
// like, and how eagerly it takes spare room (flexible sizes share the surplus in proportion).
// Negative values are "no opinion": the element's own layout group or graphic answers instead.
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

class Graphic;
class LayoutGroup;

struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
    bool operator==(const LayoutSizes&) const = default;
};

class LayoutElement : public Component {
public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    // Left out of its parent's layout altogether (a badge floating over a list row).
    bool ignoreLayout = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The components that decide an element's layout sizes, found once and read every refresh.
struct LayoutSource {
    const LayoutElement* element = nullptr;
    const LayoutGroup* group = nullptr;
    const Graphic* graphic = nullptr;

    static LayoutSource Of(const GameObject& object);
    bool Ignored() const;
    // A layout element's own values first, then the element's layout group (what its content
    // needs), then its graphic's preferred size; 0 for whatever none of them gives.
    LayoutSizes Along(RectAxis axis) const;
};

}  // namespace Platform
