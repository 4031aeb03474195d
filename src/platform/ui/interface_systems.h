#pragma once
// The interface's two engine systems, registered in the order the frame needs them: layout and
// vertices first, then pointer events against that layout. A backend (or a test) keeps one of these
// alive for as long as its engine runs.
#include "platform/app/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"

namespace Platform {

class InterfaceSystems {
public:
    explicit InterfaceSystems(Engine& engine) : engine_(engine) {
        engine_.AddSystem(ui);
        engine_.AddSystem(events);
    }
    ~InterfaceSystems() {
        engine_.RemoveSystem(events);
        engine_.RemoveSystem(ui);
    }
    InterfaceSystems(const InterfaceSystems&) = delete;
    InterfaceSystems& operator=(const InterfaceSystems&) = delete;

    UISystem ui;
    EventSystem events;

private:
    Engine& engine_;
};

}  // namespace Platform
