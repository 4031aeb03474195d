/*
 * Builds a mesh to the exact size and places it at unit scale, so rounded corners keep their
 * radius instead of being stretched by a scaled transform. Glow and MarkSleepSurface then work on
 * models that already exist.
 */
#include "content/furniture_shapes.h"
#include "furniture/sleep_surface.h"

#include "kit/props.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace Velmora::Content {

using namespace Platform;

GameObject& SoftBox(const char* name, Transform& parent, Color color, Vector3 position, Vector3 size, float radius,
                    Vector3 euler) {
    return Kit::MeshProp(name, parent, RoundedBoxMesh(size, radius), Material::Create(ShaderKind::Lit, color),
                         position, Vector3::One(), euler);
}

GameObject& Turned(const char* name, Transform& parent, Color color, Vector3 position,
                   const std::vector<Vector2>& profile, bool smooth, Vector3 euler) {
    return Kit::MeshProp(name, parent, LatheMesh(profile, 28, smooth), Material::Create(ShaderKind::Lit, color),
                         position, Vector3::One(), euler);
}

void Glow(GameObject& part, Color emission) {
    // The part must already carry a MeshRenderer.
    part.GetComponent<MeshRenderer>()->InstanceMaterial().SetColor("_EmissionColor", emission);
}

void MarkSleepSurface(Platform::Transform& bed, float height) {
    // An empty child found by its name; its height is in the bed's own space, so it moves with the
    // bed.
    Platform::GameObject& mark = Platform::GameObject::Create(SLEEP_SURFACE, &bed);
    mark.transform().SetLocalPosition({0.0f, height, 0.0f});
}

}  // namespace Velmora::Content
