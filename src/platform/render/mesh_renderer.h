#pragma once
// Draws a mesh with a material at its object's transform, while enabled on an active object.
// Mesh and material are shared: many renderers may use one of each (a room of identical chairs
// uploads one mesh). InstanceMaterial() gives this renderer a material of its own to change.
#include <memory>

#include "platform/render/bounds.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_registry.h"
#include "platform/scene/component.h"

namespace Platform {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    // This renderer's own material: the first call replaces a shared material with a copy (or makes
    // a lit white one when there is none), later calls return that copy.
    Material& InstanceMaterial();

    // The mesh's bounds carried into world space (the box around the transformed box).
    Bounds WorldBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderRegistry::Slot registrySlot_;
    const Material* instanced_ = nullptr;  // the copy InstanceMaterial made, while it is still in use
};

}  // namespace Platform
