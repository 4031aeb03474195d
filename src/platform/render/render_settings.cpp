/*
 * Keeps the ambient colour in a function-local static, built on first use and shared by getter and
 * setter.
 */
#include "platform/render/render_settings.h"

namespace Platform {
namespace {
Color& Ambient() {
    static Color ambient = RenderSettings::DEFAULT_AMBIENT_LIGHT;
    return ambient;
}
}  // namespace

Color RenderSettings::AmbientLight() {
    return Ambient();
}
void RenderSettings::SetAmbientLight(Color color) {
    Ambient() = color;
}

}  // namespace Platform
