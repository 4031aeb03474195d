/*
 * Keeps a mesh's vertex streams and triangle list on the CPU and counts each change. The setters
 * take over the vector they are given and end in MarkChanged(). Vertices must go in before
 * indices, because SetIndices checks the list against the vertices held at that moment.
 */
#include "platform/render/mesh.h"

#include <utility>

#include "platform/log/log.h"
#include "platform/render/graphics_device.h"

namespace Platform {

Mesh::~Mesh() {
    // A handle of 0 means nothing was uploaded; with no current device there is nobody to release
    // it to.
    if (gpuHandle != 0) {
        if (GraphicsDevice* device = GraphicsDevice::Current()) device->ReleaseMesh(*this);
    }
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    MarkChanged();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    MarkChanged();
}

void Mesh::SetUvs(std::vector<Vector2> uvs) {
    uvs_ = std::move(uvs);
    MarkChanged();
}

void Mesh::SetColors(std::vector<Color32> colors) {
    colors_ = std::move(colors);
    MarkChanged();
}

void Mesh::SetEmissions(std::vector<Color> emissions) {
    emissions_ = std::move(emissions);
    MarkChanged();
}

// Both checks run before anything is stored, so a refusal leaves the old triangles and version. An
// empty list passes and removes all triangles.
bool Mesh::SetIndices(std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': the index count is not a multiple of three.");
        return false;
    }
    for (uint32_t i : indices) {
        if (i >= vertices_.size()) {
            Log::Error("Mesh '" + name + "': an index points past the last vertex.");
            return false;
        }
    }
    indices_ = std::move(indices);
    MarkChanged();
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    emissions_.clear();
    indices_.clear();
    bounds_ = Bounds();
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::Zero());
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // The cross product's length is twice the area, which weights the average for free.
        const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    // Opposing triangles can cancel out, and a vertex may belong to none; either sum is zero and
    // becomes up.
    for (Vector3& n : normals_) n = n.SqrMagnitude() > 0 ? n.Normalized() : Vector3::Up();
    MarkChanged();
}

// Leaves the version alone. Edits through MutableVertices() need this call as well as
// MarkChanged().
void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

}  // namespace Platform
