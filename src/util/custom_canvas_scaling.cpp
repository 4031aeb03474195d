#include "util/custom_canvas_scaling.h"

#include "platform/app/screen.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"

void CustomCanvasScaling::Awake() {
    scaler = GetComponent<Platform::CanvasScaler>();
    if (!scaler) {
        Platform::Log::Warning("CustomCanvasScaling on '" + gameObject().Name() + "' has no canvas scaler.");
        return;
    }
    // Kept, so a screen turned back from wide to tall gets the authored blend again.
    authoredMatch = scaler->matchWidthOrHeight;
}

void CustomCanvasScaling::OnEnable() {
    // The screen may have changed while the canvas was switched off.
    Choose();
}

void CustomCanvasScaling::Update() {
    // One comparison on every frame the screen keeps its size.
    if (Platform::Screen::SizeVersion() != chosenForSize) Choose();
}

void CustomCanvasScaling::Choose() {
    chosenForSize = Platform::Screen::SizeVersion();
    Platform::CanvasScaler* found = scaler.Get();
    if (found == nullptr) return;
    const float aspect = static_cast<float>(Platform::Screen::Width()) / static_cast<float>(Platform::Screen::Height());
    found->matchWidthOrHeight = aspect > WIDE_ASPECT ? 1.0f : authoredMatch;
    if (Platform::Canvas* canvas = GetComponent<Platform::Canvas>(); canvas != nullptr && canvas->IsActiveAndEnabled()) {
        canvas->FitToScreen();
    }
}
