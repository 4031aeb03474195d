#include "debug/debug_menu.h"

#include "util/input_system.h"

namespace Quorvane::DebugMenu {

DebugMenuEvent DebugMenu::OnDebugMenuOpened;
DebugMenuEvent DebugMenu::OnDebugMenuClosed;
DebugMenuEvent DebugMenu::OnDebugMenuCreated;
DebugMenuEvent DebugMenu::OnDebugDataCleared;

void DebugMenu::Awake() { ClaimInstance(); }

void DebugMenu::ToggleDebugMenu() {
    if (DISABLE_FOR_RELEASE) return;
    debugMenuOpen = !debugMenuOpen;
    // A disabled input system hears nothing, as it would not hear the menu's notices.
    if (InputSystem* input = InputSystem::Find(); input != nullptr && input->IsActiveAndEnabled()) {
        input->debugMenuOpen = debugMenuOpen;
    }
    if (debugMenuOpen) {
        OnDebugMenuOpened.Invoke();
    } else {
        OnDebugMenuClosed.Invoke();
    }
}

}  // namespace Quorvane::DebugMenu
