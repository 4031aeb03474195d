#include "figure/figure_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

using namespace Platform;
using namespace Velmora::Figure;

namespace {

// Every triangle of a solid round centre faces away from it, and each vertex normal agrees with the
// faces around it: nothing is drawn inside out or shaded from behind.
void ExpectFacesOutwards(const Mesh& mesh, Vector3 centre, const std::string& what) {
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& i = mesh.Indices();
    ASSERT_GT(i.size(), 0u) << what;
    ASSERT_EQ(i.size() % 3, 0u) << what;
    int inward = 0;
    for (size_t t = 0; t < i.size(); t += 3) {
        const Vector3 a = v[i[t]], b = v[i[t + 1]], c = v[i[t + 2]];
        const Vector3 facing = Vector3::Cross(b - a, c - a);
        const Vector3 middle = (a + b + c) / 3.0f;
        if (Vector3::Dot(facing, middle - centre) <= 0.0f) ++inward;
        if (Vector3::Dot(facing, n[i[t]] + n[i[t + 1]] + n[i[t + 2]]) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0) << what;
}

TEST(FigureShapes, SolidsFaceOutwards) {
    const struct {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        Vector3 centre;
    } solids[] = {
        {"limb", TaperedCapsuleMesh(0.4f, 0.08f, 0.05f), {0.0f, -0.2f, 0.0f}},
        {"limb widening downwards", TaperedCapsuleMesh(0.2f, 0.02f, 0.04f), {0.0f, -0.1f, 0.0f}},
        {"ellipsoid", EllipsoidMesh({0.1f, 0.2f, 0.3f}), {}},
        {"head cap", SphereCapMesh(90.0f), {0.0f, 0.2f, 0.0f}},
        {"turned", SmoothLatheMesh({{0.0f, 0.0f}, {0.2f, 0.05f}, {0.25f, 0.3f}, {0.0f, 0.4f}}), {0.0f, 0.2f, 0.0f}},
    };
    for (const auto& s : solids) ExpectFacesOutwards(*s.mesh, s.centre, s.what);
}

TEST(FigureShapes, ALimbReachesFromOneJointToTheNextWithItsOwnRadii) {
    const auto limb = TaperedCapsuleMesh(0.4f, 0.08f, 0.05f);
    const Bounds b = limb->GetBounds();
    EXPECT_NEAR(b.Max().y, 0.08f, 1e-4f);
    EXPECT_NEAR(b.Min().y, -0.45f, 1e-4f);
    EXPECT_NEAR(b.Max().x, 0.08f, 2e-3f);
    // Every point lies on the hull of the spheres swept from one joint to the other: none pokes out and
    // none sinks in.
    int off = 0;
    for (const Vector3& p : limb->Vertices()) {
        float nearest = 1e9f;
        for (int i = 0; i <= 400; ++i) {
            const float t = static_cast<float>(i) / 400.0f;
            nearest = std::min(nearest, (p - Vector3(0.0f, -0.4f * t, 0.0f)).Magnitude() - (0.08f - 0.03f * t));
        }
        if (std::fabs(nearest) > 1e-3f) ++off;
    }
    EXPECT_EQ(off, 0);
}

TEST(FigureShapes, TheComposerPlacesTintsAndMirrorsItsParts) {
    const auto ball = EllipsoidMesh({0.1f, 0.1f, 0.1f}, 12);
    MeshComposer composer;
    composer.Add(*ball, {1.0f, 0.0f, 0.0f}, Quaternion::Identity(), Vector3::One(), {255, 0, 0, 255});
    composer.Add(*ball, {-1.0f, 0.0f, 0.0f}, Quaternion::Identity(), {-1.0f, 1.0f, 1.0f});
    const auto both = composer.Finish("Both");
    ASSERT_EQ(both->VertexCount(), ball->VertexCount() * 2);
    EXPECT_NEAR(both->GetBounds().Min().x, -1.1f, 1e-4f);
    EXPECT_NEAR(both->GetBounds().Max().x, 1.1f, 1e-4f);
    EXPECT_EQ(both->Colors().front().r, 255);
    EXPECT_EQ(both->Colors().front().g, 0);
    EXPECT_EQ(both->Colors().back().g, 255);
    // The mirrored half still faces out from its own centre.
    MeshComposer mirrored;
    mirrored.Add(*ball, Vector3::Zero(), Quaternion::Identity(), {-1.0f, 1.0f, 1.0f});
    ExpectFacesOutwards(*mirrored.Finish("Mirrored"), {}, "mirrored ball");
    EXPECT_TRUE(composer.IsEmpty());
}

}  // namespace
