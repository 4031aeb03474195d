#pragma once
// Scrolls the main texture of its object's mesh renderer, for conveyor belts, water and sky
// backdrops. The offset grows without bound; the texture's repeat wrapping makes it seamless.
#include <memory>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace Platform {
class Material;
}

class ScrollingTexture : public Platform::Component {
public:
    // Texture units per second.
    Platform::Vector2 scrollVector;
    // The accumulated offset, starting at the authored value.
    Platform::Vector2 scroll;
    std::shared_ptr<Platform::Material> mat;

protected:
    void Start() override;
    void Update() override;
};
