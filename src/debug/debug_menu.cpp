#include "debug/debug_menu.h"

#include "util/input_system.h"

namespace Quorvane::DebugMenu {

DebugMenu* DebugMenu::instance = nullptr;
DebugMenuEvent DebugMenu::OnDebugMenuOpened;
DebugMenuEvent DebugMenu::OnDebugMenuClosed;
DebugMenuEvent DebugMenu::OnDebugMenuCreated;
DebugMenuEvent DebugMenu::OnDebugDataCleared;

void DebugMenu::OnEnable() { instance = this; }

void DebugMenu::OnDisable() {
    if (instance == this) instance = nullptr;
}

void DebugMenu::ToggleDebugMenu() {
    if (DISABLE_FOR_RELEASE) return;
    debugMenuOpen = !debugMenuOpen;
    if (InputSystem* input = InputSystem::instance) input->debugMenuOpen = debugMenuOpen;
    if (debugMenuOpen) {
        OnDebugMenuOpened.Invoke();
    } else {
        OnDebugMenuClosed.Invoke();
    }
}

}  // namespace Quorvane::DebugMenu
