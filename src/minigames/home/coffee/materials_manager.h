#pragma once
// Shows the cup's contents: one layer per liquid, stacked coffee, creamer, sweetener whatever order
// they were poured in, with only the top layer showing its surface colour.
#include <vector>

#include "minigames/home/coffee/liquid.h"
#include "platform/events/event.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Velmora::CoffeeMinigame {

class MaterialsManager : public Platform::Component {
public:
    // The range of a layer's "_fillAmount": minValue is an empty cup, maxValue a full one.
    static constexpr float minValue = 0.01f;
    static constexpr float maxValue = 0.1f;

    // The cup's layers, in liquid order.
    std::vector<Platform::Ref<Platform::MeshRenderer>> liquidRenderers;
    // A second display of the same layers (the wanted drink); its levels are the thought bubble's.
    std::vector<Platform::Ref<Platform::MeshRenderer>> targetRenderers;

    void UpdateMaterials(const LiquidList& liquids);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscription ratiosUpdated;
};

}  // namespace Velmora::CoffeeMinigame
