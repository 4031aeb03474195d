/*
 * Turns the cup's liquid shares into layer levels each time the minigame raises its ratio event;
 * the subscription lives from OnEnable to OnDisable. One pass runs bottom to top, adding up the
 * shares and writing fill levels. A second runs top to bottom and reads those levels back to find
 * which layers are covered, so the two cannot be swapped.
 */
#include "minigames/home/coffee/materials_manager.h"

#include <algorithm>

#include "minigames/home/coffee/coffee_minigame.h"
#include "platform/math/math_util.h"

namespace Velmora::CoffeeMinigame {

void MaterialsManager::OnEnable() {
    ratiosUpdated = CoffeeMinigame::OnRatiosUpdated.Subscribe(
        [this](const LiquidList& liquids) { UpdateMaterials(liquids); });
}

void MaterialsManager::OnDisable() {
    ratiosUpdated.Reset();
}

void MaterialsManager::UpdateMaterials(const LiquidList& liquids) {
    const size_t count = std::min(liquidRenderers.size(), liquids.size());
    float filledTo = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        // Added before the null check, so a missing renderer still lifts the layers above it by
        // its share.
        filledTo += liquids[i]->ratio();
        Platform::MeshRenderer* layer = liquidRenderers[i].Get();
        if (layer == nullptr) continue;
        const float fill = liquids[i]->ratio() != 0.0f
                               ? Platform::Lerp(minValue, maxValue, std::clamp(filledTo, 0.0f, 1.0f))
                               : -1.0f;  // nothing of this liquid yet: the layer is hidden
        layer->InstanceMaterial().SetFloat("_fillAmount", fill);
    }
    // Layers under the highest visible one are covered: only the top surface keeps its edge colour.
    bool coveredFromAbove = false;
    // The index is tested before it is decremented, so the unsigned counter ends at 0 without
    // wrapping.
    for (size_t i = count; i-- > 0;) {
        Platform::MeshRenderer* layer = liquidRenderers[i].Get();
        if (layer == nullptr) continue;
        Platform::Material& material = layer->InstanceMaterial();
        if (coveredFromAbove) {
            material.SetColor("_edgeColor", Platform::Color::Clear());
        } else if (material.GetFloat("_fillAmount") > minValue) {
            coveredFromAbove = true;
        }
    }
}

}  // namespace Velmora::CoffeeMinigame
