/*
 * Enabled lights enter a shared registry and leave it when disabled; the main light is whichever
 * stands at the front of that list.
 */
#include "platform/render/light.h"

#include "platform/render/render_registry.h"

namespace Platform {

Vector3 Light::Direction() const {
    return transform().Forward().Normalized();
}

Light* Light::Main() {
    const auto& lights = RenderRegistry::Lights().Items();
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() {
    RenderRegistry::Lights().Add(this, registrySlot_);
}
void Light::OnDisable() {
    RenderRegistry::Lights().Remove(registrySlot_);
}

}  // namespace Platform
