#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/math/math_util.h"

namespace Platform {
namespace {

struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Corners as seen from the side the quad faces: bottom-left, top-left, top-right, bottom-right.
    // Clockwise from the front, which is this engine's front face.
    void Quad(uint32_t bl, uint32_t tl, uint32_t tr, uint32_t br) {
        Triangle(bl, tl, tr);
        Triangle(tr, br, bl);
    }
    // A flat face: right and up span it as seen from outside, so Cross(right, up) = -normal.
    void Face(Vector3 center, Vector3 right, Vector3 up, Vector3 normal) {
        const uint32_t bl = Add(center - right - up, normal, {0, 0});
        const uint32_t tl = Add(center - right + up, normal, {0, 1});
        const uint32_t tr = Add(center + right + up, normal, {1, 1});
        const uint32_t br = Add(center + right - up, normal, {1, 0});
        Quad(bl, tl, tr, br);
    }
    // A grid of (columns + 1) x (rows + 1) vertices laid out row by row from the bottom: joins it with
    // quads. Rows that collapse to a point (poles) drop the triangle that would have no area.
    void Grid(uint32_t first, int columns, int rows, bool bottomIsPoint, bool topIsPoint) {
        const auto at = [first, columns](int column, int row) {
            return first + static_cast<uint32_t>(row * (columns + 1) + column);
        };
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const uint32_t bl = at(column, row), tl = at(column, row + 1);
                const uint32_t tr = at(column + 1, row + 1), br = at(column + 1, row);
                if (!(topIsPoint && row == rows - 1)) Triangle(bl, tl, tr);
                if (!(bottomIsPoint && row == 0)) Triangle(tr, br, bl);
            }
        }
    }

    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUvs(std::move(uvs));
        mesh->SetIndices(std::move(indices));
        return mesh;
    }
};

// A point of a ring around the y axis. The angle grows towards -x when seen from +z, which is to
// the right for someone looking at the outside, so u grows left to right on every side.
Vector3 Around(float angle) {
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

}  // namespace

std::shared_ptr<Mesh> CreateBoxMesh(Vector3 size) {
    const Vector3 h = size * 0.5f;
    Builder b;
    b.Face({h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, Vector3::Right());
    b.Face({-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, Vector3::Left());
    b.Face({0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, Vector3::Up());
    b.Face({0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, Vector3::Down());
    b.Face({0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0}, Vector3::Forward());
    b.Face({0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, Vector3::Back());
    return b.Finish("Box");
}

std::shared_ptr<Mesh> CreateSphereMesh(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    Builder b;
    for (int row = 0; row <= rings; ++row) {
        const float polar = PI * static_cast<float>(row) / static_cast<float>(rings);  // 0 at the bottom
        const float y = -std::cos(polar), ring = std::sin(polar);
        for (int column = 0; column <= segments; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(segments);
            const Vector3 n = Around(u * 2.0f * PI) * ring + Vector3(0, y, 0);
            b.Add(n * radius, n.Normalized(), {u, static_cast<float>(row) / static_cast<float>(rings)});
        }
    }
    b.Grid(0, segments, rings, true, true);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> CreateCapsuleMesh(float radius, float height, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings + (rings & 1));  // even, so each cap gets half
    height = std::max(height, 2.0f * radius);
    const float half = height * 0.5f - radius;  // where the caps' centres sit
    Builder b;
    // Rings 0..rings/2 form the bottom cap, then the top cap repeats the equator one half higher; the
    // quads between the two equators are the straight middle.
    for (int row = 0; row <= rings + 1; ++row) {
        const bool top = row > rings / 2;
        const int sphereRow = top ? row - 1 : row;
        const float polar = PI * static_cast<float>(sphereRow) / static_cast<float>(rings);
        const float y = -std::cos(polar), ring = std::sin(polar);
        for (int column = 0; column <= segments; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(segments);
            const Vector3 n = Around(u * 2.0f * PI) * ring + Vector3(0, y, 0);
            const Vector3 p = n * radius + Vector3(0, top ? half : -half, 0);
            b.Add(p, n.Normalized(), {u, (p.y + height * 0.5f) / height});
        }
    }
    b.Grid(0, segments, rings + 1, true, true);
    return b.Finish("Capsule");
}

std::shared_ptr<Mesh> CreateCylinderMesh(float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float half = height * 0.5f;
    Builder b;
    for (int row = 0; row <= 1; ++row) {
        for (int column = 0; column <= segments; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(segments);
            const Vector3 n = Around(u * 2.0f * PI);
            b.Add(n * radius + Vector3(0, row == 0 ? -half : half, 0), n, {u, static_cast<float>(row)});
        }
    }
    b.Grid(0, segments, 1, false, false);
    for (int side = 0; side < 2; ++side) {
        const bool top = side == 1;
        const Vector3 normal = top ? Vector3::Up() : Vector3::Down();
        const Vector3 center(0, top ? half : -half, 0);
        const uint32_t middle = b.Add(center, normal, {0.5f, 0.5f});
        for (int column = 0; column <= segments; ++column) {
            const Vector3 n = Around(2.0f * PI * static_cast<float>(column) / static_cast<float>(segments));
            b.Add(center + n * radius, normal, {0.5f + 0.5f * n.x, 0.5f + 0.5f * n.z});
        }
        for (int column = 0; column < segments; ++column) {
            const uint32_t a = middle + 1 + static_cast<uint32_t>(column);
            // Seen from below the angle turns clockwise, the front-face winding: the bottom cap follows
            // it and the top cap reverses it.
            if (top) {
                b.Triangle(middle, a + 1, a);
            } else {
                b.Triangle(middle, a, a + 1);
            }
        }
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> CreatePlaneMesh(float size, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    Builder b;
    for (int row = 0; row <= subdivisions; ++row) {
        const float v = static_cast<float>(row) / static_cast<float>(subdivisions);
        for (int column = 0; column <= subdivisions; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(subdivisions);
            b.Add({(u - 0.5f) * size, 0, (v - 0.5f) * size}, Vector3::Up(), {u, v});
        }
    }
    b.Grid(0, subdivisions, subdivisions, false, false);
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> CreateQuadMesh(Vector2 size) {
    Builder b;
    b.Face(Vector3::Zero(), {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, Vector3::Back());
    return b.Finish("Quad");
}

const std::shared_ptr<Mesh>& PrimitiveMesh(PrimitiveType type) {
    static const std::shared_ptr<Mesh> meshes[] = {CreateBoxMesh(),     CreateSphereMesh(),
                                                   CreateCapsuleMesh(), CreateCylinderMesh(),
                                                   CreatePlaneMesh(),   CreateQuadMesh()};
    return meshes[static_cast<int>(type)];
}

}  // namespace Platform
