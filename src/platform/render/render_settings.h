#pragma once
// Scene-wide lighting settings.
#include "platform/math/color.h"

namespace Platform {

class RenderSettings {
public:
    // Light that reaches every surface from all sides, so faces turned away from the sun are never
    // black. A soft warm grey by default, which keeps placeholder rooms friendly.
    static Color AmbientLight();
    static void SetAmbientLight(Color color);

    static constexpr Color DEFAULT_AMBIENT_LIGHT{0.42f, 0.40f, 0.44f, 1.0f};
};

}  // namespace Platform
