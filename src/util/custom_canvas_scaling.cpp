#include "util/custom_canvas_scaling.h"

#include "platform/app/screen.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"

void CustomCanvasScaling::Awake() {
    auto* scaler = GetComponent<Platform::CanvasScaler>();
    if (scaler == nullptr) {
        Platform::Log::Warning("CustomCanvasScaling on '" + gameObject().Name() + "' has no canvas scaler.");
        return;
    }
    const float aspect = static_cast<float>(Platform::Screen::Width()) / static_cast<float>(Platform::Screen::Height());
    if (aspect > WIDE_ASPECT) scaler->matchWidthOrHeight = 1.0f;
}
