#pragma once
// The development menu. For now it is the menu's open state and its notices, which the input system
// listens to; the menu's canvas, items and categories are built on top of this component.
#include "platform/events/static_event.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

namespace Quorvane::DebugMenu {

using DebugMenuEvent = Platform::StaticEvent<>;

class DebugMenu : public Platform::Component, public Platform::SingleInstance<DebugMenu> {
public:
    static DebugMenuEvent OnDebugMenuOpened;
    static DebugMenuEvent OnDebugMenuClosed;
    static DebugMenuEvent OnDebugMenuCreated;
    static DebugMenuEvent OnDebugDataCleared;

    bool debugMenuOpen = false;
    bool DISABLE_FOR_RELEASE = false;

    // Opens or closes the menu; does nothing while the release lock is on.
    void ToggleDebugMenu();

protected:
    void Awake() override;
};

}  // namespace Quorvane::DebugMenu
