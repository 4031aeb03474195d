#pragma once
// Builders for the lit props a minigame's corner is made of: primitives placed in one call, objects
// drawing a mesh of their own, see-through materials, and a writer for small hand-made meshes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/primitives.h"
#include "platform/scene/game_object.h"

namespace Velmora::Kit {

// Sets the local position, scale and turn (Euler degrees) of go.
Platform::GameObject& Place(Platform::GameObject& go, Platform::Vector3 position,
                            Platform::Vector3 scale = Platform::Vector3::One(), Platform::Vector3 euler = {});

// A lit primitive of one colour under parent.
Platform::GameObject& Prop(Platform::PrimitiveType type, const char* name, Platform::Transform& parent,
                           Platform::Color color, Platform::Vector3 position, Platform::Vector3 scale,
                           Platform::Vector3 euler = {});

// An object drawing mesh with material under parent.
Platform::GameObject& MeshProp(const char* name, Platform::Transform& parent,
                               std::shared_ptr<Platform::Mesh> mesh,
                               std::shared_ptr<Platform::Material> material, Platform::Vector3 position,
                               Platform::Vector3 scale = Platform::Vector3::One(), Platform::Vector3 euler = {});

// A transparent material, for glass, clouds and anything that fades.
std::shared_ptr<Platform::Material> SeeThrough(Platform::ShaderKind shader, Platform::Color color,
                                               bool doubleSided);

// A mesh of the given streams (moved in), named.
std::shared_ptr<Platform::Mesh> MeshFromStreams(const char* name, std::vector<Platform::Vector3>&& vertices,
                                                std::vector<Platform::Vector3>&& normals,
                                                std::vector<Platform::Vector2>&& uvs,
                                                std::vector<Platform::Color32>&& colors,
                                                std::vector<uint32_t>&& indices);

// Collects triangles with the front face chosen by an outward direction, so no corner order has to be
// worked out by hand.
class MeshWriter {
public:
    uint32_t Vertex(Platform::Vector3 position, Platform::Vector3 normal, Platform::Vector2 uv,
                    Platform::Color32 color = {255, 255, 255, 255});
    void Triangle(uint32_t a, uint32_t b, uint32_t c, Platform::Vector3 outward);
    std::shared_ptr<Platform::Mesh> Finish(const char* name);

private:
    std::vector<Platform::Vector3> vertices;
    std::vector<Platform::Vector3> normals;
    std::vector<Platform::Vector2> uvs;
    std::vector<Platform::Color32> colors;
    std::vector<uint32_t> indices;
};

}  // namespace Velmora::Kit
