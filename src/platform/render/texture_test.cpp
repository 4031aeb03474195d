/*
 * Checks the CPU side of textures through their public calls, with no app or device created. The
 * tests write, blend or resize small textures and read back pixels and the version counter. The
 * shared white texture is only read, since other code may hold it too.
 */
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include "platform/render/render_texture.h"

using namespace Platform;

TEST(Texture, PixelsAreAddressedFromTheBottomLeft) {
    Texture t(3, 2, Color32{1, 2, 3, 4});
    EXPECT_EQ(t.Pixels().size(), 6u);
    EXPECT_EQ(t.GetPixel(2, 1), Color32(1, 2, 3, 4));
    t.SetPixel(2, 1, Color32{9, 9, 9, 9});
    EXPECT_EQ(t.Pixels()[1 * 3 + 2], Color32(9, 9, 9, 9)) << "row 1 is the second row from the bottom";

    // With a width of 3, y * width + x would turn (3, 0) into index 3, the valid pixel (0, 1), so
    // the loop below searches the whole buffer for a stray write.
    t.SetPixel(3, 0, Color32{7, 7, 7, 7});  // ignored
    t.SetPixel(-1, 0, Color32{7, 7, 7, 7});
    for (const Color32& p : t.Pixels()) EXPECT_NE(p, Color32(7, 7, 7, 7));
    EXPECT_EQ(t.GetPixel(0, 2), Color32(0, 0, 0, 0)) << "out of range reads clear";
    EXPECT_EQ(t.GetPixel(-1, -1), Color32(0, 0, 0, 0));
}

TEST(Texture, BilinearReadsBlendNeighboursAndHonourTheWrapMode) {
    // Two texels have their centres at u = 0.25 and 0.75. At u = 0 the sample falls at 0 * 2 - 0.5
    // = -0.5, half way between texels -1 and 0: Clamp reads texel 0 for both, Repeat takes texel 1
    // for -1 and gives 0.5.
    Texture t(2, 1, Color32{0, 0, 0, 255});
    t.SetPixel(1, 0, Color32{255, 255, 255, 255});
    struct Case {
        TextureWrap wrap;
        float u;
        float expected;
    };
    const Case cases[] = {
        {TextureWrap::Clamp, 0.25f, 0.0f},  // the centre of texel 0
        {TextureWrap::Clamp, 0.75f, 1.0f},
        {TextureWrap::Clamp, 0.5f, 0.5f},  // half way between the centres
        {TextureWrap::Clamp, 0.0f, 0.0f},  // clamped at the edge
        {TextureWrap::Clamp, 1.0f, 1.0f},
        {TextureWrap::Repeat, 0.0f, 0.5f},  // the left edge blends with the right texel
        {TextureWrap::Repeat, 1.0f, 0.5f},
        {TextureWrap::Repeat, 1.25f, 0.0f},
    };
    for (const Case& c : cases) {
        t.wrap = c.wrap;
        EXPECT_NEAR(t.GetPixelBilinear(c.u, 0.5f).r, c.expected, 1e-5f) << "u = " << c.u;
        EXPECT_NEAR(t.GetPixelBilinear(c.u, 0.5f).a, 1.0f, 1e-5f);
    }
}

TEST(Texture, ApplyAndResizeMarkTheTextureForUpload) {
    Texture t(4, 4);
    const uint64_t first = t.Version();
    t.SetPixel(0, 0, Color32{1, 1, 1, 1});
    EXPECT_EQ(t.Version(), first) << "pixel writes wait for Apply";
    t.Apply();
    EXPECT_GT(t.Version(), first);
    const uint64_t applied = t.Version();
    // Both shapes hold 16 pixels, so the width, the height and pixel (7, 1), which lies outside 4
    // x 4, show the change. The version must rise without a call to Apply.
    t.Resize(8, 2, Color32{5, 5, 5, 5});
    EXPECT_GT(t.Version(), applied);
    EXPECT_EQ(t.Width(), 8);
    EXPECT_EQ(t.Height(), 2);
    EXPECT_EQ(t.GetPixel(7, 1), Color32(5, 5, 5, 5));
}

TEST(Texture, WhiteIsOneSharedOpaquePixel) {
    const auto& white = Texture::White();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white.get(), Texture::White().get());
    EXPECT_EQ(white->Width(), 1);
    EXPECT_EQ(white->GetPixel(0, 0), Color32(255, 255, 255, 255));
}

TEST(Texture, RenderTexturesCannotBeReadWithoutADevice) {
    RenderTexture target(8, 8);
    EXPECT_FALSE(target.ReadPixels());
    EXPECT_TRUE(target.HasDepthBuffer());
    EXPECT_EQ(target.GetPixel(3, 3), Color32(0, 0, 0, 0));
}
