/*
 * Holds the generated meshes to what their shapes promise. The first two tests walk one table of
 * expected counts, sizes and volumes, built afresh by each call, and check the vertex streams and
 * then the triangle winding. The other tests make or fetch their own meshes to check facing,
 * radius and the sharing of the default shapes. No state passes between tests, apart from the
 * meshes that PrimitiveMesh keeps.
 */
#include "platform/render/primitives.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/math_util.h"

using namespace Platform;

namespace {

struct ShapeCase {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    int vertices;
    int triangles;
    Vector3 size;  // of the bounds
    float volume;  // enclosed by the surface; 0 for open, flat shapes
    // A fraction of the volume, not an absolute amount: the default sphere encloses about 0.524,
    // so 0.03 allows an error of about 0.016. Flat facets cut inside the curve, so round shapes
    // need more room than boxes.
    float volumeTolerance;
};

// The products mirror the grids. The capsule has one row more than the sphere: 33 x 18 = 594
// vertices and 32 x 17 x 2 - 64 = 1024 triangles. Its volume is one whole sphere plus a cylinder
// of height 1, which is the height of 2 less two radii of 0.5.
std::vector<ShapeCase> Shapes() {
    const float r = 0.5f;
    return {
        {"box", CreateBoxMesh(), 24, 12, {1, 1, 1}, 1.0f, 1e-5f},
        {"stretched box", CreateBoxMesh({2, 0.5f, 3}), 24, 12, {2, 0.5f, 3}, 3.0f, 1e-5f},
        // 33 x 17 vertices (seams and poles repeated), 32 x 16 quads less one triangle at each pole.
        {"sphere",
         CreateSphereMesh(),
         33 * 17,
         32 * 16 * 2 - 2 * 32,
         {1, 1, 1},
         4.0f / 3.0f * PI * r * r * r,
         0.03f},
        {"capsule",
         CreateCapsuleMesh(),
         33 * 18,
         32 * 17 * 2 - 2 * 32,
         {1, 2, 1},
         PI * r * r * 1.0f + 4.0f / 3.0f * PI * r * r * r,
         0.03f},
        {"cylinder",
         CreateCylinderMesh(),
         33 * 2 + 2 * 34,
         32 * 2 + 2 * 32,
         {1, 2, 1},
         PI * r * r * 2.0f,
         0.02f},
        {"plane", CreatePlaneMesh(), 11 * 11, 10 * 10 * 2, {10, 0, 10}, 0.0f, 1e-5f},
        {"quad", CreateQuadMesh(), 4, 2, {1, 1, 0}, 0.0f, 1e-5f},
    };
}

}  // namespace

TEST(Primitives, CountsBoundsAndStreamsMatch) {
    for (const ShapeCase& s : Shapes()) {
        const Mesh& m = *s.mesh;
        EXPECT_EQ(m.VertexCount(), s.vertices) << s.name;
        EXPECT_EQ(m.IndexCount(), s.triangles * 3) << s.name;
        EXPECT_EQ(m.Normals().size(), m.Vertices().size()) << s.name;
        EXPECT_EQ(m.Uvs().size(), m.Vertices().size()) << s.name;
        EXPECT_TRUE(ApproxEqual(m.GetBounds().Size(), s.size, 1e-4f)) << s.name;
        EXPECT_TRUE(ApproxEqual(m.GetBounds().center, Vector3::Zero(), 1e-4f)) << s.name << " is centred";
        // ASSERT ends the test at the first bad index, so one broken mesh does not flood the log
        // with failures.
        for (uint32_t i : m.Indices()) ASSERT_LT(i, static_cast<uint32_t>(m.VertexCount())) << s.name;
        for (Vector3 n : m.Normals()) EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-4f) << s.name;
        for (Vector2 uv : m.Uvs()) {
            EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << s.name;
        }
    }
}

TEST(Primitives, TrianglesWindClockwiseSeenFromOutside) {
    for (const ShapeCase& s : Shapes()) {
        const Mesh& m = *s.mesh;
        const auto& v = m.Vertices();
        const auto& n = m.Normals();
        const auto& idx = m.Indices();
        int degenerate = 0;
        double volume = 0;
        for (size_t i = 0; i < idx.size(); i += 3) {
            const Vector3 a = v[idx[i]], b = v[idx[i + 1]], c = v[idx[i + 2]];
            // The axes are left-handed, so this points to the side from which a, b, c run
            // clockwise. For a = (0, 0, 0), b = (0, 1, 0), c = (1, 1, 0) it gives (0, 0, -1),
            // towards a camera looking along +z.
            const Vector3 face = Vector3::Cross(b - a, c - a);
            // The length is twice the triangle's area. A sliver has no usable direction, so it is
            // counted here and reported once per shape below.
            if (face.Magnitude() < 1e-7f) {
                ++degenerate;
                continue;
            }
            // The face's own normal agrees with the normals its corners carry.
            const Vector3 corners = n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]];
            EXPECT_GT(Vector3::Dot(face, corners), 0.0f) << s.name << " triangle " << i / 3;
            // Divergence theorem: outward triangles of a closed surface sum to its volume.
            volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
        }
        EXPECT_EQ(degenerate, 0) << s.name;
        // The sum means nothing for an open surface. For the unit box each of the 12 triangles
        // adds 1/12, which makes 1; a triangle turned inside out would subtract its share.
        if (s.volume > 0) {
            EXPECT_NEAR(volume, s.volume, s.volume * s.volumeTolerance) << s.name << " is closed and outward";
        }
    }
}

TEST(Primitives, FlatShapesFaceTheirDocumentedWay) {
    const auto plane = CreatePlaneMesh();
    const auto quadMesh = CreateQuadMesh();
    for (Vector3 n : plane->Normals()) EXPECT_EQ(n, Vector3::Up());
    for (Vector3 n : quadMesh->Normals()) EXPECT_EQ(n, Vector3::Back());
    for (Vector3 p : plane->Vertices()) EXPECT_EQ(p.y, 0.0f);
    for (Vector3 p : quadMesh->Vertices()) EXPECT_EQ(p.z, 0.0f);
    // The quad's texture is upright for a camera looking at it along +z: u grows with x, v with y.
    const Mesh& quad = *quadMesh;
    for (int i = 0; i < quad.VertexCount(); ++i) {
        // Positions run from -0.5 to 0.5, so the corner (-0.5, 0.5) must carry the coordinates (0,
        // 1).
        EXPECT_FLOAT_EQ(quad.Uvs()[i].x, quad.Vertices()[i].x + 0.5f);
        EXPECT_FLOAT_EQ(quad.Uvs()[i].y, quad.Vertices()[i].y + 0.5f);
    }
}

TEST(Primitives, RoundShapesKeepTheirRadius) {
    const auto sphereMesh = CreateSphereMesh(2.0f, 12, 8);
    const Mesh& sphere = *sphereMesh;
    for (int i = 0; i < sphere.VertexCount(); ++i) {
        EXPECT_NEAR(sphere.Vertices()[i].Magnitude(), 2.0f, 1e-4f);
        // On a sphere about the origin the normal is the position divided by the radius.
        EXPECT_TRUE(ApproxEqual(sphere.Normals()[i], sphere.Vertices()[i] / 2.0f, 1e-4f));
    }
    const auto capsule = CreateCapsuleMesh(0.5f, 3.0f);
    for (Vector3 p : capsule->Vertices()) {
        // Distance from the capsule's spine, the segment y in [-1, 1].
        const Vector3 spine(0, Clamp(p.y, -1.0f, 1.0f), 0);
        // Height 3 less two caps of 0.5 leaves a spine of length 2. The tip at y = 1.5 clamps to 1
        // and so lies 0.5 away.
        EXPECT_NEAR((p - spine).Magnitude(), 0.5f, 1e-4f);
    }
}

TEST(Primitives, SharedMeshesAreMadeOnce) {
    // Comparing addresses proves that both calls return the same mesh, not two equal ones.
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Box).get(), PrimitiveMesh(PrimitiveType::Box).get());
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Sphere)->name, "Sphere");
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Quad)->VertexCount(), 4);
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Plane)->VertexCount(), 121);
}
