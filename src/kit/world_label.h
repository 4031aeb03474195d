#pragma once
// Keeps an interface element (a label) over a point in the scene, as the main camera sees it, so a
// name stays under its button wherever the camera stands. The element is anchored to its parent's
// bottom-left corner; it is hidden while the point is behind the camera.
#include <string>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Velmora::Kit {

class WorldLabel : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> target;
    Platform::Vector3 worldOffset;  // from the target, in world units

    // Moves the element over the point now.
    void Follow();

protected:
    void LateUpdate() override;
};

// A rounded pill with a line of text, kept over target (plus offset, in world units) by a WorldLabel;
// canvas is a screen canvas.
Platform::GameObject& WorldLabelPill(const char* name, Platform::Transform& canvas, const std::string& text,
                                     Platform::Vector2 size, float fontSize, Platform::GameObject& target,
                                     Platform::Vector3 offset);

}  // namespace Velmora::Kit
