/*
 * Gives a renderer a private material on demand, computes its world box and keeps it in the render
 * registry while enabled.
 */
#include "platform/render/mesh_renderer.h"

#include <cmath>

#include "platform/render/render_registry.h"

namespace Platform {

Material& MeshRenderer::InstanceMaterial() {
    // Assigning another material makes the pointers differ, so the next call clones again rather
    // than changing a shared one.
    if (material == nullptr) {
        material = std::make_shared<Material>(ShaderKind::Lit);
    } else if (material.get() != instanced_) {
        material = material->Clone();
    }
    instanced_ = material.get();
    return *material;
}

Bounds MeshRenderer::WorldBounds() const {
    const Matrix4x4& m = transform().LocalToWorldMatrix();
    if (mesh == nullptr) return Bounds(m.GetPosition(), Vector3::Zero());
    const Bounds& local = mesh->GetBounds();
    // Each world axis of the box gathers the absolute contributions of the local extents.
    Bounds world;
    world.center = m.MultiplyPoint3x4(local.center);
    for (int row = 0; row < 3; ++row) {
        // Half extents (1, 1, 1) turned 45 degrees about y give 0.707 + 0.707 = 1.414 along x and
        // z.
        world.extents[row] = std::fabs(m(row, 0)) * local.extents.x + std::fabs(m(row, 1)) * local.extents.y +
                             std::fabs(m(row, 2)) * local.extents.z;
    }
    return world;
}

void MeshRenderer::OnEnable() {
    RenderRegistry::MeshRenderers().Add(this, registrySlot_);
}
void MeshRenderer::OnDisable() {
    RenderRegistry::MeshRenderers().Remove(registrySlot_);
}

}  // namespace Platform
