#include "platform/render/light.h"

#include "platform/render/render_registry.h"

namespace Platform {

Vector3 Light::Direction() const {
    return transform().Forward().Normalized();
}

Light* Light::Main() {
    auto& lights = RenderRegistry::Lights();
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Lights(), this);
}
void Light::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Lights(), this);
}

}  // namespace Platform
