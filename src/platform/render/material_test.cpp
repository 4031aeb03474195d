/*
 * Pins down the naming rules of material properties: which ones a new material declares, what
 * missing ones read as, and which names share a value. Values are written through one accessor and
 * often read through another, so the tests also fix how scale, offset and colour are laid out in
 * storage. The last test covers copying and the version counter.
 */
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include "platform/render/texture.h"

using namespace Platform;

TEST(Material, AFreshMaterialDeclaresWhatItsShaderReads) {
    const Material lit(ShaderKind::Lit);
    EXPECT_EQ(lit.GetColor("_Color"), Color::White());
    EXPECT_EQ(lit.GetColor("_EmissionColor"), Color::Black());
    EXPECT_EQ(lit.GetVector("_MainTex_ST"), Vector4(1, 1, 0, 0));
    // The texture property is declared but empty, which is why HasProperty below is true while the
    // texture is null.
    EXPECT_EQ(lit.GetTexture("_MainTex"), nullptr);
    EXPECT_TRUE(lit.HasProperty("_MainTex"));
    EXPECT_TRUE(lit.HasProperty("_EmissionColor"));

    const Material unlit(ShaderKind::Unlit);
    EXPECT_TRUE(unlit.HasProperty("_Color"));
    EXPECT_FALSE(unlit.HasProperty("_EmissionColor")) << "unlit surfaces add no light";
}

TEST(Material, NamedPropertiesReadBackAndUnknownOnesGiveDefaults) {
    Material m;
    m.SetFloat("_fillAmount", 0.4f);
    m.SetColor("_RimColor", Color(0.1f, 0.2f, 0.3f, 0.4f));
    m.SetVector("_Wave", {1, 2, 3, 4});
    // Integers are stored as floats, and 3 survives the round trip exactly.
    m.SetInt("_Stars", 3);
    EXPECT_FLOAT_EQ(m.GetFloat("_fillAmount"), 0.4f);
    EXPECT_EQ(m.GetColor("_RimColor"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetVector("_Wave"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.GetInt("_Stars"), 3);
    EXPECT_TRUE(m.HasProperty("_fillAmount"));

    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_EQ(m.GetColor("_Missing"), Color::Clear());
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetVector("_Missing"), Vector4::Zero());
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
    // Asking for the offset or scale of an unknown texture takes the fallback and creates no
    // entry.
    EXPECT_EQ(m.GetTextureOffset("_Missing"), Vector2::Zero());
    EXPECT_EQ(m.GetTextureScale("_Missing"), Vector2::One());
    // The name exists but holds a number, so the kind check must turn it into no texture.
    EXPECT_EQ(m.GetTexture("_fillAmount"), nullptr) << "a number is not a texture";

    m.SetFloat("_fillAmount", 0.9f);  // overwrites rather than adding a second entry
    EXPECT_FLOAT_EQ(m.GetFloat("_fillAmount"), 0.9f);
}

TEST(Material, BothSpellingsOfTheBaseColourAndTextureMeanTheSameValue) {
    Material m;
    // Written under one spelling and read under the other, then the reverse below, so the mapping
    // is tested for both setters and getters.
    m.SetColor("_BaseColor", Color::Red());
    EXPECT_EQ(m.GetColor("_Color"), Color::Red());
    EXPECT_EQ(m.color(), Color::Red());
    m.SetColor(Color::Blue());
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::Blue());

    auto texture = std::make_shared<Texture>(2, 2);
    m.SetTexture("_BaseMap", texture);
    EXPECT_EQ(m.mainTexture(), texture);
    // The alias must also be resolved before the "_ST" suffix is added, or the offset would land
    // in a separate "_BaseMap_ST" entry.
    m.SetTextureOffset("_BaseMap", {0.5f, 0.25f});
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.5f, 0.25f));
}

TEST(Material, TextureOffsetAndScaleLiveInTheScaleOffsetVector) {
    Material m;
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    m.SetTextureScale("_MainTex", {2, 3});
    // Scale fills x and y, offset fills z and w; setting the scale second must not disturb the
    // offset.
    EXPECT_EQ(m.GetVector("_MainTex_ST"), Vector4(2, 3, 0.25f, 0.5f));
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, 0.5f));
    EXPECT_EQ(m.mainTextureScale(), Vector2(2, 3));
    // The other direction: a vector written whole is visible through the offset accessor.
    m.SetVector("_MainTex_ST", {1, 1, -1, 0});
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(-1, 0));

    // Another texture property gets its own vector, starting at scale one and no offset.
    m.SetTextureOffset("_DetailTex", {0.1f, 0});
    EXPECT_EQ(m.GetVector("_DetailTex_ST"), Vector4(1, 1, 0.1f, 0));
    // The main texture's vector still holds the values set above, so the two entries are
    // independent.
    EXPECT_EQ(m.GetVector("_MainTex_ST"), Vector4(1, 1, -1, 0));
}

TEST(Material, ClonesChangeOnTheirOwnAndChangesMoveTheVersion) {
    auto shared = Material::Create(ShaderKind::Unlit, Color::Green());
    auto copy = shared->Clone();
    // The clone has its own property list, so the original stays green.
    copy->SetColor(Color::Yellow());
    EXPECT_EQ(shared->color(), Color::Green());
    EXPECT_EQ(copy->color(), Color::Yellow());
    EXPECT_EQ(copy->shader, ShaderKind::Unlit);

    // Compared with an earlier reading rather than a fixed number, because construction and
    // SetColor have already moved the counter.
    const uint64_t before = shared->Version();
    shared->SetFloat("_Glow", 1);
    EXPECT_GT(shared->Version(), before);
}
