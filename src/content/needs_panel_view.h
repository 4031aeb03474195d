#pragma once
// The idle screen's needs panel: a row of round need icons near the top of the screen, and the need
// element template it (and the result screen) spawns.
#include "data/need_resource_data.h"
#include "platform/math/color.h"

namespace Platform {
class Transform;
}

namespace Velmora {
class NeedsUIHandler;
}

namespace Velmora::Content {

// The panel's object under the canvas; each entry under it is named after its need ("NeedsPanel/focus").
constexpr const char* NEEDS_PANEL = "NeedsPanel";
// Inside an entry: the spawned element, the round body that takes taps, and the tooltip.
constexpr const char* NEED_ENTRY_ELEMENT = "NeedUIElement";
constexpr const char* NEED_ENTRY_BODY = "NeedUIElement/Frame/Container/Outline";
constexpr const char* NEED_ENTRY_TOOLTIP = "NeedUIElement/Frame/ToolTip";

// The palette colour of a need, by its name; the accent for a need the palette does not know.
Platform::Color NeedColor(const NeedResourceData& need);

// Registers the NeedUIElement template (again, replacing any earlier one).
void RegisterNeedUIElementTemplate();

// Builds the panel under the canvas and registers the element template. The row fills one frame
// after the handler starts; tapping an entry launches a minigame that restores its need.
NeedsUIHandler& BuildNeedsPanel(Platform::Transform& canvas);

}  // namespace Velmora::Content
