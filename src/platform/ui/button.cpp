/*
 * Sends pointer clicks and presses from code through one interactable check.
 */
#include "platform/ui/button.h"

namespace Platform {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace Platform
