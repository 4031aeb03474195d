/*
 * Builds scene objects, materials and small meshes. Prop and MeshProp create an object under a
 * parent and both end in Place, which returns the object it was given so that calls can be
 * chained. MeshWriter gathers four parallel vertex streams and an index list: Vertex has to run
 * before a Triangle that uses its index, and Finish comes last, handing the streams on through
 * MeshFromStreams.
 */
#include "kit/props.h"

#include <utility>

#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_object.h"

namespace Velmora::Kit {

using namespace Platform;

GameObject& Place(GameObject& go, Vector3 position, Vector3 scale, Vector3 euler) {
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.transform().SetLocalEulerAngles(euler);
    return go;
}

GameObject& Prop(PrimitiveType type, const char* name, Transform& parent, Color color, Vector3 position,
                 Vector3 scale, Vector3 euler) {
    return Place(CreatePrimitive(type, name, &parent, color), position, scale, euler);
}

GameObject& MeshProp(const char* name, Transform& parent, std::shared_ptr<Mesh> mesh,
                     std::shared_ptr<Material> material, Vector3 position, Vector3 scale, Vector3 euler) {
    GameObject& go = GameObject::Create(name, &parent);
    go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return Place(go, position, scale, euler);
}

std::shared_ptr<Material> SeeThrough(ShaderKind shader, Color color, bool doubleSided) {
    auto material = Material::Create(shader, color);
    material->renderMode = RenderMode::Transparent;
    material->doubleSided = doubleSided;
    return material;
}

uint32_t MeshWriter::Vertex(Vector3 position, Vector3 normal, Vector2 uv, Color32 color) {
    vertices.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    colors.push_back(color);
    // The first vertex gets index 0. Equal positions are not merged, so faces can meet at a point
    // with different normals or uvs.
    return static_cast<uint32_t>(vertices.size() - 1);
}

void MeshWriter::Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    // The corners must already exist, as the indices are not checked. With a at the origin, b
    // (1,0,0) and c (0,0,1), the cross product is (0,-1,0); for an outward of (0,1,0) the dot is
    // -1, so b and c swap.
    const Vector3 facing = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    if (Vector3::Dot(facing, outward) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

std::shared_ptr<Mesh> MeshFromStreams(const char* name, std::vector<Vector3>&& vertices, std::vector<Vector3>&& normals,
                                      std::vector<Vector2>&& uvs, std::vector<Color32>&& colors,
                                      std::vector<uint32_t>&& indices) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUvs(std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetIndices(std::move(indices));
    return mesh;
}

std::shared_ptr<Mesh> MeshWriter::Finish(const char* name) {
    // The streams are given away here, so use a fresh writer for the next mesh.
    return MeshFromStreams(name, std::move(vertices), std::move(normals), std::move(uvs), std::move(colors),
                           std::move(indices));
}

}  // namespace Velmora::Kit
