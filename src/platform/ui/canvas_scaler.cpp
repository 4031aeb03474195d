#include <cmath>

#include "platform/math/math_util.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace Platform {

float CanvasScaler::ComputeScale(int screenWidth, int screenHeight) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return 1.0f;
    }
    // Blending the logarithms keeps the blend fair: half way between a screen twice as wide and one
    // half as tall is the reference scale, not 1.25.
    const float logWidth = std::log(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logHeight = std::log(static_cast<float>(screenHeight) / referenceResolution.y);
    return std::exp(Lerp(logWidth, logHeight, matchWidthOrHeight));
}

void CanvasScaler::OnEnable() {
    // A canvas built in code has its scaler added after it; fit at once so sizes read right away
    // are the scaled ones.
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr) return;
    if (canvas->scaler_.Get() == nullptr) canvas->scaler_ = this;
    if (canvas->IsActiveAndEnabled()) canvas->FitToScreen();
}

}  // namespace Platform
