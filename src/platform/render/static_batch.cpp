/*
 * Merges opaque, untextured renderers under a root into one mesh for each pair of shader kind and
 * culling. Combine collects the renderers, sorts the suitable ones into groups, and has Merge bake
 * each group of two or more into a mesh in the root's space. That mesh goes on a new child of the
 * root and the parts are switched off. The parts' own meshes and materials are only read, so other
 * users of them see no change.
 */
#include "platform/render/static_batch.h"

#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/normal_matrix.h"

namespace Platform {
namespace {

// True for a listed object itself and for anything below it, so naming a lamp also keeps its bulb
// live. Null entries are skipped.
bool UnderAny(const GameObject& object, const std::vector<const GameObject*>& keepLive) {
    for (const GameObject* live : keepLive) {
        if (live != nullptr && (live == &object || object.transform().IsChildOf(live->transform())))
            return true;
    }
    return false;
}

// Vertex colours are bytes: a colour brighter than white only draws right as a material's own.
bool FitsInBytes(Color c) {
    // A colour of (2, 2, 2, 1) fails, and its part keeps its own renderer. A NaN channel fails as
    // well, since every comparison with it is false.
    return c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1 && c.a >= 0 && c.a <= 1;
}

bool Batchable(const MeshRenderer& r) {
    // Enabled and active rather than awake: a scene being built wakes its components when it is done.
    return r.Enabled() && r.gameObject().ActiveInHierarchy() && !r.gameObject().IsDestroyPending() &&
           r.mesh != nullptr && r.mesh->IndexCount() > 0 && r.material != nullptr &&
           r.material->renderMode == RenderMode::Opaque && r.material->mainTexture() == nullptr &&
           FitsInBytes(r.material->color());
}

// Parts may share a batch only if they agree on what a single material must decide for the whole
// mesh; colour and emission vary by vertex instead.
struct Group {
    ShaderKind shader;
    bool doubleSided;
    std::vector<MeshRenderer*> parts;
};

// Makes two passes over the parts: the first totals the sizes and learns whether anything glows,
// the second appends each part's vertices and indices.
std::shared_ptr<Mesh> Merge(const Group& group, const Matrix4x4& rootWorldToLocal) {
    size_t vertexCount = 0, indexCount = 0;
    bool glows = false;
    for (const MeshRenderer* r : group.parts) {
        vertexCount += r->mesh->Vertices().size();
        indexCount += r->mesh->Indices().size();
        const Color e = r->material->GetColor("_EmissionColor");
        // One glowing part is enough to give the whole batch an emission stream, in which the
        // parts without glow write black.
        glows = glows || e.r > 0 || e.g > 0 || e.b > 0 || !r->mesh->Emissions().empty();
    }
    // Only the lit shader adds emission.
    glows = glows && group.shader == ShaderKind::Lit;

    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<Color32> colors;
    std::vector<Color> emissions;
    std::vector<uint32_t> indices;
    vertices.reserve(vertexCount);
    normals.reserve(vertexCount);
    uvs.reserve(vertexCount);
    colors.reserve(vertexCount);
    if (glows) emissions.reserve(vertexCount);
    indices.reserve(indexCount);

    for (const MeshRenderer* r : group.parts) {
        const Mesh& mesh = *r->mesh;
        const size_t n = mesh.Vertices().size();
        // Taken before this part's vertices are added: after a first part of 24 vertices, the
        // second part's index 0 becomes 24.
        const auto base = static_cast<uint32_t>(vertices.size());
        // From the part's space to the world and on into the root's, so the batch follows the root
        // if that moves later.
        const Matrix4x4 toRoot = rootWorldToLocal * r->transform().LocalToWorldMatrix();
        // Normals need a matrix of their own, because uneven scaling would tilt them off the
        // surface if they were moved like positions.
        const NormalMatrix normalToRoot = NormalMatrix::Of(toRoot);
        const Color color = r->material->color();
        Color emission = r->material->GetColor("_EmissionColor");
        // Keeps the material's alpha out of the sum with the mesh's own emission below.
        emission.a = 0;
        // Streams of the wrong length are ignored by the device too, which then reads its defaults.
        const bool hasNormals = mesh.Normals().size() == n, hasUvs = mesh.Uvs().size() == n;
        const bool hasColors = mesh.Colors().size() == n, hasEmissions = mesh.Emissions().size() == n;
        for (size_t i = 0; i < n; ++i) {
            vertices.push_back(toRoot.MultiplyPoint3x4(mesh.Vertices()[i]));
            // A part that lacks a stream still writes one value per vertex, which keeps every
            // merged stream as long as the positions.
            normals.push_back(normalToRoot * (hasNormals ? mesh.Normals()[i] : Vector3::Up()));
            uvs.push_back(hasUvs ? mesh.Uvs()[i] : Vector2::Zero());
            const Color vertexColor = hasColors ? ToColor(mesh.Colors()[i]) : Color::White();
            // Multiplied as floats and rounded to bytes once, after the product.
            colors.push_back(ToColor32(color * vertexColor));
            if (glows) {
                Color e = emission;
                if (hasEmissions) e = e + mesh.Emissions()[i];
                emissions.push_back(e);
            }
        }
        for (uint32_t index : mesh.Indices()) indices.push_back(base + index);
    }

    auto merged = std::make_shared<Mesh>();
    merged->name = "Static Batch";
    merged->SetVertices(std::move(vertices));
    merged->SetNormals(std::move(normals));
    merged->SetUvs(std::move(uvs));
    merged->SetColors(std::move(colors));
    if (glows) merged->SetEmissions(std::move(emissions));
    merged->SetIndices(std::move(indices));
    return merged;
}

}  // namespace

StaticBatch::Result StaticBatch::Combine(GameObject& root, const std::vector<const GameObject*>& keepLive) {
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren<MeshRenderer>(renderers);
    // Groups in the order their first part is met, parts in hierarchy order, so the merged mesh
    // draws its triangles in the order the parts drew.
    std::vector<Group> groups;
    for (MeshRenderer* r : renderers) {
        if (!Batchable(*r) || UnderAny(r->gameObject(), keepLive)) continue;
        Group* group = nullptr;
        // At most one group can match, as a new one is added only when none does. The pointer is
        // looked up afresh for each renderer because adding a group may move the others in memory.
        for (Group& g : groups) {
            if (g.shader == r->material->shader && g.doubleSided == r->material->doubleSided) group = &g;
        }
        if (group == nullptr)
            group = &groups.emplace_back(Group{r->material->shader, r->material->doubleSided, {}});
        group->parts.push_back(r);
    }

    Result result;
    const Matrix4x4 rootWorldToLocal = root.transform().WorldToLocalMatrix();
    for (const Group& group : groups) {
        if (group.parts.size() < 2) continue;
        auto material = std::make_shared<Material>(group.shader);
        material->name = "Static Batch";
        material->doubleSided = group.doubleSided;
        std::shared_ptr<Mesh> mesh = Merge(group, rootWorldToLocal);
        // The vertices are already in the root's space, so the holder hangs directly under the
        // root and is given no pose of its own.
        GameObject& holder = GameObject::Create("Static Batch", &root.transform());
        result.batches.push_back(holder.AddComponent<MeshRenderer>(std::move(mesh), std::move(material)));
        // Without this the parts would be drawn a second time on top of the batch.
        for (MeshRenderer* part : group.parts) part->SetEnabled(false);
        result.merged += static_cast<int>(group.parts.size());
    }
    return result;
}

}  // namespace Platform
