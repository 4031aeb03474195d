/*
 * Checks the mesh's bookkeeping without drawing: the version moves with each edit, bad index lists
 * are refused, and normals and bounds match hand-worked values. The meshes are tiny, so expected
 * results can be followed on paper.
 */
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/log.h"

using namespace Platform;

TEST(Mesh, EveryChangeMovesTheVersionOn) {
    Mesh mesh;
    uint64_t last = mesh.Version();
    // Moves the mark forward on every call, so each check covers just the steps since the one
    // before.
    const auto changed = [&] {
        const bool moved = mesh.Version() > last;
        last = mesh.Version();
        return moved;
    };
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_TRUE(changed());
    EXPECT_TRUE(mesh.SetIndices({0, 1, 2}));
    EXPECT_TRUE(changed());
    mesh.SetUvs({{0, 0}, {0, 1}, {1, 0}});
    EXPECT_TRUE(changed());
    mesh.SetColors({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}});
    EXPECT_TRUE(changed());
    mesh.SetEmissions({Color::Black(), Color::Red(), Color::Black()});
    EXPECT_TRUE(changed());
    mesh.MutableVertices()[2].x = 2;
    EXPECT_FALSE(changed()) << "in-place edits wait for MarkChanged";
    mesh.MarkChanged();
    EXPECT_TRUE(changed());
    mesh.RecalculateNormals();
    EXPECT_TRUE(changed());
    mesh.Clear();
    EXPECT_TRUE(changed());
    EXPECT_EQ(mesh.VertexCount(), 0);
    EXPECT_TRUE(mesh.Emissions().empty());
}

TEST(Mesh, RefusesIndicesItCannotDraw) {
    Log::SetEcho(false);
    Mesh mesh;
    mesh.name = "Broken";
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    EXPECT_FALSE(mesh.SetIndices({0, 1, 3}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Broken"));
    // These indices are in range; the count of two is what fails.
    EXPECT_FALSE(mesh.SetIndices({0, 1}));
    EXPECT_EQ(mesh.IndexCount(), 0) << "a refused list leaves the old one";
}

TEST(Mesh, SmoothNormalsAndBoundsFollowTheVertices) {
    // A roof of two slopes, two triangles each. Eave corners take their slope's normal; a ridge
    // corner averages its triangles, two from one slope and one from the other.
    Mesh mesh;
    mesh.SetVertices({{-1, 0, 0}, {-1, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 0, 0}, {1, 0, 1}});
    // The left slope's triangles each have cross product (-1, 1, 0), the right slope's (1, 1, 0).
    // Vertex 2 lies in two left and one right, summing to (-1, 3, 0); vertex 3 is the mirror case.
    ASSERT_TRUE(mesh.SetIndices({0, 1, 2, 2, 3, 0, 3, 2, 5, 5, 4, 3}));
    mesh.RecalculateNormals();
    const float s = std::sqrt(0.5f);
    EXPECT_TRUE(ApproxEqual(mesh.Normals()[0], {-s, s, 0}, 1e-5f));
    EXPECT_TRUE(ApproxEqual(mesh.Normals()[4], {s, s, 0}, 1e-5f));
    EXPECT_TRUE(ApproxEqual(mesh.Normals()[2], Vector3(-1, 3, 0).Normalized(), 1e-5f));
    EXPECT_TRUE(ApproxEqual(mesh.Normals()[3], Vector3(1, 3, 0).Normalized(), 1e-5f));
    EXPECT_TRUE(ApproxEqual(mesh.GetBounds().Min(), {-1, 0, 0}));
    EXPECT_TRUE(ApproxEqual(mesh.GetBounds().Max(), {1, 1, 1}));
}
