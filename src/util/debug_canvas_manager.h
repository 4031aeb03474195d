#pragma once
// Shows the debug canvas it sits on in development builds only: release builds keep the canvas but
// scale it to nothing, so none of it can be seen or tapped.
#include "platform/scene/component.h"

class DebugCanvasManager : public Platform::Component {
protected:
    void OnEnable() override;
};
