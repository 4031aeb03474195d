#pragma once
// Wide screens (tablets, desktop windows) fit the interface by its height instead of the authored
// blend, so portrait layouts do not grow past the top and bottom of the screen.
#include "platform/scene/component.h"

class CustomCanvasScaling : public Platform::Component {
public:
    // Width over height above which a screen counts as wide.
    static constexpr float WIDE_ASPECT = 0.6f;

protected:
    void Awake() override;
};
