#pragma once
// Draws one liquid layer from its material's named properties, the way a layer shader reads them:
// a cylinder body from the cup's floor up to the level "_fillAmount" gives (minValue is empty,
// maxValue is full, below minValue hidden), coloured "_fillColor", with a thin surface disc on top
// tinted "_edgeColor" (hidden while that colour is clear). Lower layers are drawn a hair wider, so
// each layer shows where it is the outermost: between the level below it and its own.
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Velmora::CoffeeMinigame {

class LiquidLayer : public Platform::Component {
public:
    // In the parent's space: the cup's inner floor and the height of a full cup.
    float floor = 0.0f;
    float fullHeight = 1.0f;
    // The body's radius (the cylinder mesh is 1 wide, so its x and z scale are twice this).
    float radius = 0.5f;
    // A sibling disc that shows the surface.
    Platform::Ref<Platform::MeshRenderer> surface;

    // The share of the full height a fill amount stands for: 0 (and hidden) at or below minValue.
    static float LevelOf(float fillAmount);

    // Brings the shape in line with the material; runs every frame after the game's updates.
    void Refresh();

protected:
    void LateUpdate() override;

private:
    static void SetColorIfChanged(Platform::Material& material, Platform::Color color);
};

}  // namespace Velmora::CoffeeMinigame
