#pragma once
// A pressable control: onClick runs once per tap or click that is released over the button, not when
// the pointer slid off before letting go and not when the press turned into a drag.
#include "platform/events/event.h"
#include "platform/ui/selectable.h"

namespace Platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // Clicks the button from code (a keyboard shortcut, a tutorial), if it is interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Platform
