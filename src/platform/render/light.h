#pragma once
// A directional light (the sun through the window): it shines along its transform's forward axis
// over the whole scene. Lit materials take the first enabled light; ambient light comes from
// RenderSettings.
#include "platform/math/color.h"
#include "platform/render/render_registry.h"
#include "platform/scene/component.h"

namespace Platform {

enum class LightType : uint8_t { Directional };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.9f, 1.0f};  // a little warm, like daylight indoors
    float intensity = 1.0f;

    // The way the light travels (the transform's forward), unit length.
    Vector3 Direction() const;

    // The first enabled light, or null.
    static Light* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderRegistry::Slot registrySlot_;
};

}  // namespace Platform
