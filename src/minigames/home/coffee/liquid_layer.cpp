/*
 * Shapes one layer of liquid from the values on its body's material. Each LateUpdate reads the
 * fill amount and two colours, turns the amount into a height, and then sizes, places, colours or
 * hides the body and the optional surface disc on top. Transforms, colours and enabled flags are
 * written only when they differ, so a settled layer causes no repeated writes.
 */
#include "minigames/home/coffee/liquid_layer.h"

#include <algorithm>

#include "minigames/home/coffee/materials_manager.h"
#include "platform/scene/transform.h"

namespace Velmora::CoffeeMinigame {

namespace {
constexpr float SURFACE_LIFT = 0.002f;  // keeps the disc clear of the body's own cap
constexpr float VISIBLE_ALPHA = 0.01f;
}  // namespace

// Maps the material's fill range onto 0..1, clamped at both ends: an amount halfway between
// minValue and maxValue gives 0.5.
float LiquidLayer::LevelOf(float fillAmount) {
    constexpr float RANGE = MaterialsManager::maxValue - MaterialsManager::minValue;
    if (fillAmount <= MaterialsManager::minValue) return 0.0f;
    return std::min((fillAmount - MaterialsManager::minValue) / RANGE, 1.0f);
}

void LiquidLayer::LateUpdate() {
    Refresh();
}

void LiquidLayer::SetColorIfChanged(Platform::Material& material, Platform::Color color) {
    // The render mode depends on alpha alone, so an unchanged colour needs no new mode either.
    if (material.color() == color) return;
    material.SetColor(color);
    // A fading layer blends; a settled one is solid and sorts with the rest of the scene.
    material.renderMode = color.a < 1.0f ? Platform::RenderMode::Transparent : Platform::RenderMode::Opaque;
}

void LiquidLayer::Refresh() {
    auto* body = GetComponent<Platform::MeshRenderer>();
    if (body == nullptr) return;
    Platform::Material& material = body->InstanceMaterial();
    const float level = LevelOf(material.GetFloat("_fillAmount"));
    const Platform::Color fill = material.GetColor("_fillColor");
    const Platform::Color edge = material.GetColor("_edgeColor");
    const bool visible = level > 0.0f && fill.a >= VISIBLE_ALPHA;
    const float height = level * fullHeight;

    // A hidden body keeps its last scale and position; both are brought up to date in the same
    // pass that shows it again.
    if (body->Enabled() != visible) body->SetEnabled(visible);
    if (visible) {
        // The cylinder mesh is 2 high and centred, so half the height is its scale and its middle.
        const Platform::Vector3 scale(radius * 2.0f, height * 0.5f, radius * 2.0f);
        if (transform().LocalScale() != scale) transform().SetLocalScale(scale);
        Platform::Vector3 position = transform().LocalPosition();
        // With a height of 0.2 the y scale is 0.1 and the middle sits 0.1 above floor, so the base
        // stays on floor while the top rises.
        position.y = floor + height * 0.5f;
        if (transform().LocalPosition() != position) transform().SetLocalPosition(position);
        SetColorIfChanged(material, fill);
    }

    Platform::MeshRenderer* top = surface.Get();
    if (top == nullptr) return;
    // The disc never shows without its body, even when its own edge colour is opaque.
    const bool surfaceVisible = visible && edge.a >= VISIBLE_ALPHA;
    if (top->Enabled() != surfaceVisible) top->SetEnabled(surfaceVisible);
    if (!surfaceVisible) return;
    Platform::Vector3 position = top->transform().LocalPosition();
    position.y = floor + height + SURFACE_LIFT;
    if (top->transform().LocalPosition() != position) top->transform().SetLocalPosition(position);
    SetColorIfChanged(top->InstanceMaterial(), edge);
}

}  // namespace Velmora::CoffeeMinigame
