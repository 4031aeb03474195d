#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/ui_test_scene.h"

using namespace Platform;
using UITest::ExpectRect;

namespace {
// The screen area the triangles cover (they never overlap in these meshes).
float CoveredArea(const UIMeshBuilder& mesh) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.vertices[mesh.indices[i]].position;
        const Vector3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vector3 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

Rect Bounds(const UIMeshBuilder& mesh) {
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const UIVertex& v : mesh.vertices) {
        minX = std::fmin(minX, v.position.x);
        minY = std::fmin(minY, v.position.y);
        maxX = std::fmax(maxX, v.position.x);
        maxY = std::fmax(maxY, v.position.y);
    }
    return Rect::MinMaxRect(minX, minY, maxX, maxY);
}

UIMeshBuilder Build(const Graphic& graphic, float alpha = 1.0f) {
    UIMeshBuilder mesh;
    graphic.PopulateMesh(mesh, alpha);
    return mesh;
}

// A 200 x 100 image at (100, 100) of an unscaled canvas: 20 000 square pixels.
constexpr Rect AREA{100, 100, 200, 100};
constexpr float FULL = 200.0f * 100.0f;

Image& FilledImage(UITest::Scene& scene, ImageFillMethod method, int origin = 0) {
    Image& image = UITest::AddImage("Fill", scene.Root(), AREA);
    image.SetType(ImageType::Filled);
    image.SetFillMethod(method);
    image.SetFillOrigin(origin);
    return image;
}
}  // namespace

TEST(UiImage, PlainColourIsOneQuadTintedByColourAndGroupAlpha) {
    UITest::Scene scene;
    Image& image = UITest::AddImage("Panel", scene.Root(), AREA, Color(1, 0.5f, 0, 0.8f));
    const UIMeshBuilder mesh = Build(image, 0.5f);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    ExpectRect(Bounds(mesh), AREA);
    EXPECT_FLOAT_EQ(CoveredArea(mesh), FULL);
    for (const UIVertex& v : mesh.vertices) {
        EXPECT_EQ(v.color, ToColor32(Color(1, 0.5f, 0, 0.4f)));
        EXPECT_EQ(v.rect, Vector4(0, 0, 0, 0));  // no rounded shape asked for: the shader skips it
    }
    EXPECT_EQ(mesh.vertices[0].uv, Vector2(0, 0));
    EXPECT_EQ(mesh.vertices[2].uv, Vector2(1, 1));
    EXPECT_EQ(image.MainTexture(), nullptr);
}

TEST(UiImage, RoundedCornersAndSoftnessAreScreenPixelsForTheShader) {
    HeadlessSettings settings;
    settings.screenWidth = 540;
    settings.screenHeight = 960;
    UITest::Scene scene(std::move(settings));
    scene.canvas->gameObject().AddComponent<CanvasScaler>();  // 0.5 screen pixels per canvas pixel
    Image& image = UITest::AddImage("Pill", scene.Root(), AREA);

    image.SetCornerRadius(30);
    UIMeshBuilder mesh = Build(image);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (const UIVertex& v : mesh.vertices) {
        EXPECT_FLOAT_EQ(v.rect.z, 50.0f);  // half of 200 canvas pixels, on screen
        EXPECT_FLOAT_EQ(v.rect.w, 25.0f);
        EXPECT_FLOAT_EQ(std::fabs(v.rect.x), 50.0f);  // quad corners sit on the shape's corners
        EXPECT_FLOAT_EQ(std::fabs(v.rect.y), 25.0f);
        EXPECT_EQ(v.corner, Vector2(15, 0));
    }
    image.SetCornerRadius(500);  // no more than half the shorter side
    EXPECT_FLOAT_EQ(Build(image).vertices[0].corner.x, 25.0f);

    // A shadow: the quad grows by the blur so the fade is not cut off; the shape stays the rectangle.
    image.SetCornerRadius(0);
    image.SetSoftness(20);
    mesh = Build(image);
    ExpectRect(Bounds(mesh), {40, 40, 120, 70});
    EXPECT_FLOAT_EQ(mesh.vertices[0].rect.z, 50.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].rect.x, -60.0f);
    EXPECT_EQ(mesh.vertices[0].corner, Vector2(0, 10));
}

TEST(UiImage, StripFillsCoverTheirShareFromTheOrigin) {
    UITest::Scene scene;
    struct Case {
        ImageFillMethod method;
        int origin;
        float amount;
        Rect covered;
        Rect uv;
    };
    const Case cases[] = {
        {ImageFillMethod::Horizontal, FillOrigin::LEFT, 0.5f, {100, 100, 100, 100}, {0, 0, 0.5f, 1}},
        {ImageFillMethod::Horizontal, FillOrigin::RIGHT, 0.25f, {250, 100, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {ImageFillMethod::Vertical, FillOrigin::BOTTOM, 0.3f, {100, 100, 200, 30}, {0, 0, 1, 0.3f}},
        {ImageFillMethod::Vertical, FillOrigin::TOP, 1.0f, {100, 100, 200, 100}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount);
        Image& image = FilledImage(scene, c.method, c.origin);
        image.SetFillAmount(c.amount);
        const UIMeshBuilder mesh = Build(image);
        ASSERT_EQ(mesh.vertices.size(), 4u);
        ExpectRect(Bounds(mesh), c.covered);
        EXPECT_NEAR(mesh.vertices[0].uv.x, c.uv.x, 1e-6f);
        EXPECT_NEAR(mesh.vertices[0].uv.y, c.uv.y, 1e-6f);
        EXPECT_NEAR(mesh.vertices[2].uv.x, c.uv.x + c.uv.width, 1e-6f);
        EXPECT_NEAR(mesh.vertices[2].uv.y, c.uv.y + c.uv.height, 1e-6f);
        image.SetFillAmount(0);
        EXPECT_TRUE(Build(image).vertices.empty());
    }
}

TEST(UiImage, RadialFillsFanFromThePivotAndGrowWithTheAmount) {
    UITest::Scene scene;
    struct Case {
        ImageFillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float coveredShare;
    };
    // Angles are measured as if the image were square, so these shares hold on any rectangle.
    const Case cases[] = {
        {ImageFillMethod::Radial360, FillOrigin::RADIAL360_BOTTOM, true, 0.0f, 0.0f},
        {ImageFillMethod::Radial360, FillOrigin::RADIAL360_BOTTOM, true, 0.125f, 0.125f},
        {ImageFillMethod::Radial360, FillOrigin::RADIAL360_BOTTOM, true, 0.25f, 0.25f},
        {ImageFillMethod::Radial360, FillOrigin::RADIAL360_TOP, false, 0.5f, 0.5f},
        {ImageFillMethod::Radial360, FillOrigin::RADIAL360_RIGHT, true, 0.75f, 0.75f},
        {ImageFillMethod::Radial360, FillOrigin::RADIAL360_LEFT, false, 1.0f, 1.0f},
        {ImageFillMethod::Radial90, FillOrigin::BOTTOM_LEFT, true, 0.5f, 0.5f},
        {ImageFillMethod::Radial90, FillOrigin::TOP_RIGHT, false, 1.0f, 1.0f},
        {ImageFillMethod::Radial180, FillOrigin::RADIAL180_BOTTOM, true, 0.5f, 0.5f},
        {ImageFillMethod::Radial180, FillOrigin::RADIAL180_LEFT, true, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount);
        Image& image = FilledImage(scene, c.method, c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        const UIMeshBuilder mesh = Build(image);
        EXPECT_NEAR(CoveredArea(mesh), c.coveredShare * FULL, 0.5f);
        if (c.amount == 0.0f) EXPECT_TRUE(mesh.vertices.empty());
    }

    // Sweeping the amount up only ever adds area and outline points.
    Image& timer = FilledImage(scene, ImageFillMethod::Radial360, FillOrigin::RADIAL360_TOP);
    float lastArea = 0.0f;
    size_t lastVertices = 0;
    for (int step = 1; step <= 20; ++step) {
        timer.SetFillAmount(static_cast<float>(step) / 20.0f);
        const UIMeshBuilder mesh = Build(timer);
        EXPECT_GT(CoveredArea(mesh), lastArea) << step;
        EXPECT_GE(mesh.vertices.size(), lastVertices) << step;
        lastArea = CoveredArea(mesh);
        lastVertices = mesh.vertices.size();
    }
    EXPECT_EQ(lastVertices, 7u);  // the centre, the start point, four corners, the end point
}

TEST(UiImage, AQuarterTurnCoversTheQuadrantOnItsSide) {
    UITest::Scene scene;
    Image& image = FilledImage(scene, ImageFillMethod::Radial360, FillOrigin::RADIAL360_BOTTOM);
    image.SetFillAmount(0.25f);
    image.SetFillClockwise(true);  // from six o'clock towards nine: the bottom-left quarter
    ExpectRect(Bounds(Build(image)), {100, 100, 100, 50});
    image.SetFillClockwise(false);  // towards three o'clock: the bottom-right quarter
    ExpectRect(Bounds(Build(image)), {200, 100, 100, 50});
}

TEST(UiImage, FillAmountIsClampedAndOnlyRealChangesMarkDirty) {
    UITest::Scene scene;
    Image& image = FilledImage(scene, ImageFillMethod::Horizontal);
    const float inputs[] = {1.5f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 0.4f};
    const float stored[] = {1.0f, 0.0f, 0.0f, 0.4f};
    for (int i = 0; i < 4; ++i) {
        image.SetFillAmount(inputs[i]);
        EXPECT_EQ(image.FillAmount(), stored[i]) << i;
    }
    const uint64_t version = image.ContentVersion();
    image.SetFillAmount(0.4f);
    image.SetColor(image.GetColor());
    EXPECT_EQ(image.ContentVersion(), version);
    image.SetColor(Color::Red());
    EXPECT_GT(image.ContentVersion(), version);
}

// A slowly draining bar moves its edge by a few thousandths of a pixel a frame: the steps too small
// to see wait, kept, until they add up to one that shows, and the bar is then drawn where it is.
TEST(UiImage, FillStepsTooSmallToSeeBuildNothingUntilTheyAddUp) {
    UITest::Scene scene;
    Image& bar = FilledImage(scene, ImageFillMethod::Horizontal);  // 200 screen pixels long
    bar.SetFillAmount(0.5f);
    scene.ui.Refresh();
    const auto drawnRight = [&] { return Bounds(bar.Mesh()).XMax(); };
    EXPECT_FLOAT_EQ(drawnRight(), 200.0f);

    const float step = 0.0001f;  // 0.02 pixels
    bar.SetFillAmount(0.5f + step);
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f + step) << "kept, though not drawn yet";
    bar.SetFillAmount(0.5f + 2 * step);
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0);
    bar.SetFillAmount(0.5f + 4 * step);  // 0.08 pixels from what is drawn
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);
    EXPECT_NEAR(drawnRight(), 200.0f + 4 * step * 200.0f, 1e-3f);

    // Any other change draws the amount as it is.
    bar.SetFillAmount(0.5f + 5 * step);
    bar.SetColor(Color::Red());
    scene.ui.Refresh();
    EXPECT_NEAR(drawnRight(), 200.0f + 5 * step * 200.0f, 1e-3f);

    // Drawn twice as large, the same step covers twice the pixels.
    RectTransform& holder = bar.rectTransform();
    holder.SetPivot({0, 0.5f});
    holder.SetLocalScale(Vector3(2, 2, 1));
    scene.ui.Refresh();
    bar.SetFillAmount(0.5f + 7 * step);  // 0.04 pixels at the built size, 0.08 as drawn
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);

    // A sweep's step is measured along the arc its edge may reach, as far out as the diagonal.
    Image& timer = FilledImage(scene, ImageFillMethod::Radial360, FillOrigin::RADIAL360_TOP);
    timer.SetFillAmount(0.5f);
    scene.ui.Refresh();
    const float tick = 0.00002f;  // up to 0.03 pixels along an arc of 1 400
    timer.SetFillAmount(0.5f + tick);
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 0);
    timer.SetFillAmount(0.5f + 3 * tick);
    scene.ui.Refresh();
    EXPECT_EQ(scene.ui.RebuiltGraphicCount(), 1);
}

TEST(UiImage, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    UITest::Scene scene;
    Image& image = UITest::AddImage("Icon", scene.Root(), {100, 100, 100, 100});
    auto texture = std::make_shared<Texture>(200, 100);
    image.SetSprite(texture);
    image.SetPreserveAspect(true);
    EXPECT_EQ(image.MainTexture(), texture.get());
    ExpectRect(Bounds(Build(image)), {100, 125, 100, 50});

    // A region of the texture keeps the region's aspect: the left half is square.
    image.SetSprite(texture, Rect(0, 0, 0.5f, 1));
    const UIMeshBuilder mesh = Build(image);
    ExpectRect(Bounds(mesh), {100, 100, 100, 100});
    EXPECT_EQ(mesh.vertices[2].uv, Vector2(0.5f, 1));
}

TEST(UiRawImage, ShowsItsUvWindowAndMarksDirtyWhenItMoves) {
    UITest::Scene scene;
    auto& raw = UITest::AddElement("Backdrop", scene.Root(), AREA).gameObject().AddComponent<RawImage>();
    auto texture = std::make_shared<Texture>(64, 64);
    texture->wrap = TextureWrap::Repeat;
    raw.SetTexture(texture);
    raw.SetUvRect(Rect(0.25f, 0, 2, 1));
    EXPECT_EQ(raw.MainTexture(), texture.get());

    UIMeshBuilder mesh = Build(raw);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ExpectRect(Bounds(mesh), AREA);
    EXPECT_EQ(mesh.vertices[0].uv, Vector2(0.25f, 0));
    EXPECT_EQ(mesh.vertices[2].uv, Vector2(2.25f, 1));

    const uint64_t version = raw.ContentVersion();
    raw.SetUvRect(Rect(0.25f, 0, 2, 1));
    EXPECT_EQ(raw.ContentVersion(), version);
    raw.SetUvRect(Rect(0.5f, 0, 2, 1));  // scrolled on
    EXPECT_GT(raw.ContentVersion(), version);
    EXPECT_EQ(Build(raw).vertices[0].uv, Vector2(0.5f, 0));
}
