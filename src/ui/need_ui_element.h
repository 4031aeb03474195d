#pragma once
// One need on the needs panel, and the need-change icon of the result screen: the need's icon, name,
// fill and percentage, a pulsing warning below half, and a tooltip.
#include <functional>

#include "platform/scene/component.h"

namespace Velmora {

class NeedResource;

class NeedUIElement : public Platform::Component {
public:
    // The name under which the element's template is registered with the resources.
    static constexpr const char* TEMPLATE_NAME = "NeedUIElement";

    // Shows this need; a tap in the idle state on a need that is not full runs onClickEvent (none on
    // the result screen). No record hides the element.
    void Init(NeedResource* needResource, std::function<void()> onClickEvent);

    // (The implementation adds its hooks, scene references and state below.)
};

}  // namespace Velmora
