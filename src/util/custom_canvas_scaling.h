#pragma once
// Wide screens (tablets, desktop windows, a phone turned on its side) fit the interface by its height
// instead of the authored blend, so portrait layouts do not grow past the top and bottom of the
// screen. The choice is made again whenever the screen changes shape, so a turned phone or a
// resized window lays out exactly as a start at that size would.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"

class CustomCanvasScaling : public Platform::Component {
public:
    // Width over height above which a screen counts as wide.
    static constexpr float WIDE_ASPECT = 0.6f;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Sets the scaler's blend for the screen's current shape and fits the canvas to it at once, so
    // anything reading the interface's sizes later in the frame reads the new ones.
    void Choose();

    Platform::Ref<Platform::CanvasScaler> scaler;
    float authoredMatch = 0.0f;
    unsigned chosenForSize = 0;  // the screen's size version the blend was chosen for
};
