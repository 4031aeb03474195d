#pragma once
// Scrolls the texture of a raw image on its object by moving its UV rectangle; relies on the
// texture repeating, so the rectangle may drift without bound.
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/raw_image.h"

class ScrollingRawImage : public Platform::Component {
public:
    // Texture units per second.
    Platform::Vector2 scrollDir;
    // The current UV rectangle.
    Platform::Rect scrollRect;
    Platform::Ref<Platform::RawImage> rawImage;

protected:
    void Start() override;
    void Update() override;
};
