/*
 * Builds small rooms of primitives in a headless app, combines them, and compares the merged mesh
 * with what the parts would have drawn. One test follows positions, colours, glow and indices
 * vertex by vertex, one follows normals through uneven scaling, and one checks which props may
 * share a batch. Expected values come from the parts' meshes and from transforms noted before the
 * merge. Whether something still draws is read from the render registry, so no graphics device is
 * needed.
 */
#include "platform/render/static_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/physics/collider_shapes.h"
#include "platform/render/normal_matrix.h"
#include "platform/render/primitive_object.h"
#include "platform/render/render_registry.h"
#include "platform/render/texture.h"

using namespace Platform;

namespace {

class StaticBatchTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }

    // A prop under parent, posed so its transform is neither the identity nor a pure translation.
    MeshRenderer& MakeProp(PrimitiveType type, const char* name, Transform& parent, Color color,
                           Vector3 position, Vector3 scale = Vector3::One(), Vector3 euler = {}) {
        GameObject& prop = CreatePrimitive(type, name, &parent, color);
        prop.transform().SetLocalPosition(position);
        prop.transform().SetLocalScale(scale);
        prop.transform().SetLocalEulerAngles(euler);
        return *prop.GetComponent<MeshRenderer>();
    }

    // Compares by the length of the difference, leaving room for the rounding that the trip
    // through the root's space adds.
    static bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
        return (a - b).Magnitude() <= tolerance;
    }

    HeadlessApp app;
};

// Looks for this very renderer by address in the registry's list, which is a different question
// from whether its Enabled() flag is set.
bool Drawn(const MeshRenderer& r) {
    const auto& items = RenderRegistry::MeshRenderers().Items();
    return std::find(items.begin(), items.end(), &r) != items.end();
}

TEST_F(StaticBatchTest, PartsBakeTheirPlaceColourAndGlowAndSwitchOff) {
    GameObject& root = GameObject::Create("Room");
    // The root is moved and turned so that its space differs from the world's; vertices baked in
    // world space by mistake would land in the wrong place.
    root.transform().SetPosition({3, 0, -1});
    root.transform().SetEulerAngles({0, 30, 0});
    MeshRenderer& wall = MakeProp(PrimitiveType::Box, "Wall", root.transform(), Color(0.8f, 0.7f, 0.6f, 1),
                                  {0, 2, 3}, {6, 4, 0.2f});
    // An empty, tilted object between root and bulb, so the bake has to take in the whole chain of
    // parents and not just the part's local pose.
    GameObject& lamp = GameObject::Create("Lamp", &root.transform());
    lamp.transform().SetLocalPosition({1.5f, 0, 1});
    lamp.transform().SetLocalEulerAngles({0, 0, 20});
    MeshRenderer& bulb = MakeProp(PrimitiveType::Sphere, "Bulb", lamp.transform(), Color(1, 0.9f, 0.5f, 1),
                                  {0, 1.7f, 0}, {0.4f, 0.5f, 0.4f}, {10, 0, 0});
    // Only the bulb glows. The batch therefore gets an emission stream, and the wall has to read
    // zero in it.
    bulb.InstanceMaterial().SetColor("_EmissionColor", Color(0.8f, 0.6f, 0.3f, 1));
    bulb.gameObject().AddComponent<SphereCollider>();
    // A blinking sign would change colour every frame: it stays a renderer of its own.
    MeshRenderer& sign =
        MakeProp(PrimitiveType::Box, "Sign", root.transform(), Color(1, 0, 0, 1), {-1, 2, 2});

    // Meshes and matrices are noted before the merge, so the expected values cannot be affected by
    // what Combine does to the parts.
    const std::shared_ptr<Mesh> wallMesh = wall.mesh, bulbMesh = bulb.mesh;
    const Matrix4x4 wallWorld = wall.transform().LocalToWorldMatrix();
    const Matrix4x4 bulbWorld = bulb.transform().LocalToWorldMatrix();

    const StaticBatch::Result result = StaticBatch::Combine(root, {&sign.gameObject()});

    ASSERT_EQ(result.batches.size(), 1u);
    // The sign is kept live, which leaves the wall and the bulb. They agree in shader and culling,
    // so they form a single group.
    EXPECT_EQ(result.merged, 2);
    const MeshRenderer& batch = *result.batches[0];
    const Mesh& merged = *batch.mesh;
    const int wallCount = wallMesh->VertexCount(), bulbCount = bulbMesh->VertexCount();
    ASSERT_EQ(merged.VertexCount(), wallCount + bulbCount);
    EXPECT_EQ(merged.IndexCount(), wallMesh->IndexCount() + bulbMesh->IndexCount());
    ASSERT_EQ(merged.Emissions().size(), merged.Vertices().size());
    // The colour and glow now sit in the vertices; a batch material with a tint or emission of its
    // own would apply them twice.
    EXPECT_EQ(batch.material->color(), Color::White());
    EXPECT_EQ(batch.material->GetColor("_EmissionColor"), Color::Black());
    EXPECT_EQ(batch.transform().Parent(), &root.transform());

    // Drawn through the batch's transform, every vertex lands where its part put it, in the part's
    // colour and with its glow; the parts follow each other in the order they sit in the room.
    const Matrix4x4& batchWorld = batch.transform().LocalToWorldMatrix();
    // Rounded to bytes in the same way as the bake, so the colours can be compared exactly.
    const Color32 wallColor = ToColor32(Color(0.8f, 0.7f, 0.6f, 1));
    const Color32 bulbColor = ToColor32(Color(1, 0.9f, 0.5f, 1));
    // The wall's vertices come first and the bulb's follow. If the wall had 24, merged vertex 24
    // would be the bulb's vertex 0.
    for (int i = 0; i < merged.VertexCount(); ++i) {
        const bool isWall = i < wallCount;
        const Mesh& source = isWall ? *wallMesh : *bulbMesh;
        const int j = isWall ? i : i - wallCount;
        const Vector3 expected = (isWall ? wallWorld : bulbWorld).MultiplyPoint3x4(source.Vertices()[j]);
        // ASSERT rather than EXPECT, so a wrong transform stops at the first bad vertex instead of
        // reporting every one.
        ASSERT_TRUE(Near(batchWorld.MultiplyPoint3x4(merged.Vertices()[i]), expected)) << "vertex " << i;
        ASSERT_EQ(merged.Colors()[i], isWall ? wallColor : bulbColor) << "vertex " << i;
        const Color glow = merged.Emissions()[i];
        // Alpha is left out of the comparison, as the bake sets the material's emission alpha to 0
        // and only the three colour channels matter here.
        const Vector3 glowRgb(glow.r, glow.g, glow.b);
        ASSERT_TRUE(Near(glowRgb, isWall ? Vector3::Zero() : Vector3(0.8f, 0.6f, 0.3f))) << "vertex " << i;
    }
    // Indices of the second part are shifted past the first part's vertices.
    EXPECT_EQ(merged.Indices()[wallMesh->IndexCount()],
              bulbMesh->Indices()[0] + static_cast<uint32_t>(wallCount));

    // The parts stay findable and tappable but no longer draw; the kept-live sign still draws.
    EXPECT_FALSE(wall.Enabled());
    EXPECT_FALSE(bulb.Enabled());
    EXPECT_FALSE(Drawn(wall));
    EXPECT_FALSE(Drawn(bulb));
    EXPECT_TRUE(Drawn(batch));
    EXPECT_TRUE(sign.Enabled());
    EXPECT_TRUE(Drawn(sign));
    EXPECT_EQ(root.Find("Lamp/Bulb"), &bulb.gameObject());
    // Combine switches off the renderer only, so the collider on the same object must still be
    // enabled.
    EXPECT_TRUE(bulb.gameObject().GetComponent<SphereCollider>()->Enabled());
}

// Root and part are both turned and unevenly scaled, the case in which normals moved like
// positions would lean the wrong way. A part's normals through its own transform must match the
// baked ones through the batch's.
TEST_F(StaticBatchTest, BakedNormalsLightTheSurfaceAsThePartsOwnTransformDid) {
    GameObject& root = GameObject::Create("Room");
    root.transform().SetEulerAngles({0, -25, 5});
    root.transform().SetLocalScale({1, 2, 1});
    MeshRenderer& a = MakeProp(PrimitiveType::Sphere, "Squashed", root.transform(), Color::White(), {0, 1, 0},
                               {2, 0.3f, 1}, {20, 40, 0});
    // Only there to make a pair, since a group of one is not merged. It comes second, so the
    // squashed sphere's vertices stay at the front of the batch and share their indices with the
    // source mesh.
    MakeProp(PrimitiveType::Box, "Other", root.transform(), Color::White(), {2, 0, 0});
    const std::shared_ptr<Mesh> source = a.mesh;
    // Taken from the sphere's full local-to-world matrix, while the batch reaches the same result
    // in two steps: part to root in the bake, then root to world when drawn.
    const NormalMatrix partNormals = NormalMatrix::Of(a.transform().LocalToWorldMatrix());

    const StaticBatch::Result result = StaticBatch::Combine(root);
    ASSERT_EQ(result.batches.size(), 1u);
    const MeshRenderer& batch = *result.batches[0];
    const NormalMatrix batchNormals = NormalMatrix::Of(batch.transform().LocalToWorldMatrix());
    for (int i = 0; i < source->VertexCount(); ++i) {
        // Both sides are normalized because only the direction counts; a normal matrix need not
        // preserve length.
        const Vector3 before = (partNormals * source->Normals()[i]).Normalized();
        const Vector3 after = (batchNormals * batch.mesh->Normals()[i]).Normalized();
        ASSERT_TRUE(Near(before, after)) << "vertex " << i;
    }
}

// Two lit boxes and two double-sided quads should give two batches of two. Every other prop breaks
// exactly one condition, so a failure points at the rule concerned.
TEST_F(StaticBatchTest, OnlyPartsThatDrawAlikeShareABatch) {
    GameObject& root = GameObject::Create("Room");
    Transform& r = root.transform();
    MeshRenderer& litA = MakeProp(PrimitiveType::Box, "LitA", r, Color::Red(), {0, 0, 0});
    MeshRenderer& litB = MakeProp(PrimitiveType::Box, "LitB", r, Color::Green(), {1, 0, 0});
    MeshRenderer& leafA = MakeProp(PrimitiveType::Quad, "LeafA", r, Color::Green(), {2, 0, 0});
    MeshRenderer& leafB = MakeProp(PrimitiveType::Quad, "LeafB", r, Color::Green(), {3, 0, 0});
    // The leaves use the same shader as the boxes, so culling alone has to put them in a group of
    // their own.
    leafA.material->doubleSided = true;
    leafB.material->doubleSided = true;
    MeshRenderer& unlit = MakeProp(PrimitiveType::Box, "Unlit", r, Color::Blue(), {4, 0, 0});
    // It passes every check for batching but is the only unlit prop, so its group has one part and
    // is left alone.
    unlit.material = Material::Create(ShaderKind::Unlit, Color::Blue());
    MeshRenderer& glass = MakeProp(PrimitiveType::Box, "Glass", r, Color(1, 1, 1, 0.4f), {5, 0, 0});
    glass.material->renderMode = RenderMode::Transparent;
    MeshRenderer& poster = MakeProp(PrimitiveType::Quad, "Poster", r, Color::White(), {6, 0, 0});
    // Even a plain white texture keeps the quad out: the check is whether a texture is set, not
    // what it looks like.
    poster.material->SetMainTexture(Texture::White());
    MeshRenderer& bright = MakeProp(PrimitiveType::Box, "Bright", r, Color(2, 2, 2, 1), {7, 0, 0});
    MeshRenderer& off = MakeProp(PrimitiveType::Box, "Off", r, Color::White(), {8, 0, 0});
    off.SetEnabled(false);
    GameObject& hidden = GameObject::Create("Hidden", &r);
    MeshRenderer& inside =
        MakeProp(PrimitiveType::Box, "Inside", hidden.transform(), Color::White(), {9, 0, 0});
    // The renderer inside stays enabled itself; it is left out because an object above it is
    // inactive.
    hidden.SetActive(false);

    const StaticBatch::Result result = StaticBatch::Combine(root);

    ASSERT_EQ(result.batches.size(), 2u);
    EXPECT_EQ(result.merged, 4);
    // Batches come in the order their first part is met, so the boxes' batch is number 0 and the
    // leaves' is number 1.
    EXPECT_FALSE(result.batches[0]->material->doubleSided);
    EXPECT_EQ(result.batches[0]->mesh->VertexCount(), litA.mesh->VertexCount() + litB.mesh->VertexCount());
    EXPECT_TRUE(result.batches[1]->material->doubleSided);
    EXPECT_EQ(result.batches[1]->mesh->VertexCount(), leafA.mesh->VertexCount() + leafB.mesh->VertexCount());
    // Without glow the batch carries no emission stream at all.
    EXPECT_TRUE(result.batches[0]->mesh->Emissions().empty());
    for (const MeshRenderer* merged : {&litA, &litB, &leafA, &leafB}) {
        EXPECT_FALSE(merged->Enabled()) << merged->gameObject().Name();
    }
    // Alone in its kind, see-through, textured, too bright for a vertex colour: each draws as before.
    for (const MeshRenderer* kept : {&unlit, &glass, &poster, &bright}) {
        EXPECT_TRUE(kept->Enabled()) << kept->gameObject().Name();
        EXPECT_TRUE(Drawn(*kept)) << kept->gameObject().Name();
    }
    // What was off stays off and out of the batch, and the hidden one wakes as it was when shown.
    EXPECT_FALSE(off.Enabled());
    // Had Combine switched this renderer off along with the merged ones, showing its parent would
    // not bring it back.
    hidden.SetActive(true);
    EXPECT_TRUE(Drawn(inside));
}

}  // namespace
