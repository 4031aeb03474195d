#pragma once
// The small things on the bedside table that the alarm minigame knocks about: their places are
// recorded when the manager is enabled, and ResetItems puts every one back afterwards.
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"

namespace Platform {
class Transform;
}

namespace Velmora {

class TableItemsManager : public Platform::Component, public Platform::SingleInstance<TableItemsManager> {
public:
    // Authored.
    std::vector<Platform::Ref<Platform::Transform>> trackedItems;

    // World position, local scale and world rotation of every tracked item back to where it was.
    void ResetItems();

protected:
    void OnEnable() override;

private:
    std::vector<Platform::Vector3> positionOrigins;
    std::vector<Platform::Vector3> scaleOrigins;
    std::vector<Platform::Quaternion> rotationOrigins;
    bool recorded = false;
};

}  // namespace Velmora
