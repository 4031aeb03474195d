#pragma once
// Triangles on the CPU side: positions, normals, texture coordinates, vertex colours, per-vertex
// emission and 32-bit indices. Every change bumps Version(), and the graphics device uploads again when the version it
// holds is older, so a mesh can be edited at any time and drawn the same frame. Headless runs keep
// only the CPU side (the physics layer reads it for ray casts on meshes).
//
// Winding: seen from the side a triangle faces, its corners run clockwise, so in this left-handed
// frame Cross(b - a, c - a) points out of the surface. Missing normals, uvs, colours or emissions
// draw as (0, 1, 0), (0, 0), white and black. Emission is light the lit shader adds on top of the
// material's own (rgb; alpha unused): a combined mesh carries each part's glow in it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/bounds.h"

namespace Platform {

class Mesh {
public:
    Mesh() = default;
    virtual ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector2>& Uvs() const { return uvs_; }
    const std::vector<Color32>& Colors() const { return colors_; }
    const std::vector<Color>& Emissions() const { return emissions_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int IndexCount() const { return static_cast<int>(indices_.size()); }

    // Replacing a stream bumps the version; setting the vertices also refreshes the bounds.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUvs(std::vector<Vector2> uvs);
    void SetColors(std::vector<Color32> colors);
    void SetEmissions(std::vector<Color> emissions);
    // Three indices a triangle. Indices past the vertex count are refused (with a log line).
    bool SetIndices(std::vector<uint32_t> indices);
    void Clear();

    // In-place editing: change the streams, then call MarkChanged() so the device sees it.
    std::vector<Vector3>& MutableVertices() { return vertices_; }
    std::vector<Vector3>& MutableNormals() { return normals_; }
    std::vector<Vector2>& MutableUvs() { return uvs_; }
    std::vector<Color32>& MutableColors() { return colors_; }
    std::vector<Color>& MutableEmissions() { return emissions_; }
    void MarkChanged() { ++version_; }

    // Smooth normals: each vertex gets the area-weighted average of its triangles' normals.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds_; }

    uint64_t Version() const { return version_; }

    // The device's handle and the version it uploaded (owned by the device; 0 = not uploaded).
    uint32_t gpuHandle = 0;
    uint64_t gpuVersion = 0;

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color32> colors_;
    std::vector<Color> emissions_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    uint64_t version_ = 1;
};

}  // namespace Platform
