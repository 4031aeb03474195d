/*
 * Creates a scene object with a lit, coloured material; its mesh is the one PrimitiveMesh shares
 * per type, so editing that mesh changes every user.
 */
#include "platform/render/primitive_object.h"

#include <utility>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace Platform {

GameObject& CreatePrimitive(PrimitiveType type, std::string name, Transform* parent, Color color) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    object.AddComponent<MeshRenderer>(PrimitiveMesh(type), Material::Create(ShaderKind::Lit, color));
    return object;
}

}  // namespace Platform
