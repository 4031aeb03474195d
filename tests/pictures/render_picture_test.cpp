// Pictures drawn by the real desktop backend into an off-screen window (Mesa, no display needed).
// Each test checks pixels where the camera math says things must be, and leaves its PNG in the
// build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "allocation/counting_allocator.h"
#include "platform/app/desktop_app.h"
#include "platform/app/screen.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/gles_device.h"
#include "platform/render/graphics_device.h"
#include "platform/render/image_file.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/primitive_object.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture.h"
#include "platform/routines/routine.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_vertex.h"

using namespace Platform;

namespace {

// Cameras clear to this colour, and the tests compare against it to tell a drawn pixel from an
// empty one. Its bytes come out near (140, 191, 217).
const Color BACKGROUND{0.55f, 0.75f, 0.85f, 1.0f};
const Color BOX_COLOR{0.92f, 0.45f, 0.30f, 1.0f};
const Color SPHERE_COLOR{0.35f, 0.62f, 0.45f, 1.0f};

std::string PicturePath(const std::string& name) {
    return std::string(VELMORA_PICTURE_DIR) + "/" + name;
}

// What the lit shader gives a surface with this normal.
Color32 ExpectedLit(Color base, Vector3 normal, const Light& light) {
    // The light's direction points away from the light, so it is negated before the dot product.
    // The clamp leaves a surface turned away from the sun with ambient light alone. The normal may
    // have any non-zero length, which lets a caller pass a plain offset from a sphere's centre.
    const float facing = std::max(0.0f, Vector3::Dot(normal.Normalized(), -light.Direction()));
    const Color ambient = RenderSettings::AmbientLight();
    const Color l = light.color * light.intensity;
    return ToColor32({base.r * (ambient.r + l.r * facing), base.g * (ambient.g + l.g * facing),
                      base.b * (ambient.b + l.b * facing), 1.0f});
}

// The largest gap in any one of red, green and blue; alpha plays no part. For (250, 240, 225)
// against (240, 120, 60) the gaps are 10, 120 and 165, so the result is 165.
int Difference(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance) {
    if (Difference(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ") where ("
           << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ") was expected";
}

// A frame copied out of the window, stored row after row with row 0 at the bottom. That matches
// the y axis of WorldToScreenPoint, so a projected point can be looked up without flipping it.
struct Screenshot {
    std::vector<Color32> pixels;
    int width = 0;
    int height = 0;
    // The cast drops the fraction, so a point at x 270.9 reads column 270.
    Color32 At(Vector3 screen) const { return At(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
    Color32 At(int x, int y) const {
        // A point outside the window reads the nearest border pixel instead of running off the
        // vector: x 600 in a 540 wide picture reads column 539. The picture must hold at least one
        // pixel, or the clamp's bounds cross.
        return pixels[static_cast<size_t>(std::clamp(y, 0, height - 1)) * static_cast<size_t>(width) +
                      static_cast<size_t>(std::clamp(x, 0, width - 1))];
    }
};

// Gives each test its own open window and engine, and closes them afterwards, so objects made by
// one test do not carry over into the next. Tests build a scene, call Step to draw it, and then
// Read the result.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Off-screen unless the caller chose a video driver (a person may want to watch).
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Log::SetEcho(false);
        app = std::make_unique<DesktopApp>(DesktopOptions{});
        EngineSettings settings;
        // The engine keeps a pointer to this clock, so the clock has to outlive the app. It is
        // declared before the app for that reason, and TearDown closes the app first.
        settings.clock = &clock;
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // app without checking it again.
        ASSERT_TRUE(app->Open(std::move(settings))) << "no window or OpenGL ES 3.0 context";
        // With the interface pass off, pixels and draw call counts come from the scene alone. A
        // test that wants the interface turns this back on or draws through the device itself.
        app->GetRenderer().drawInterface = false;
    }
    void TearDown() override { app.reset(); }

    // Reads what the last Step, or a direct draw after it, left on the screen. It uses EXPECT
    // because the ASSERT macros return without a value and so do not compile in a function that
    // returns one.
    Screenshot Read() {
        Screenshot s;
        EXPECT_TRUE(app->GetRenderer().ReadScreen(s.pixels, s.width, s.height));
        return s;
    }

    Camera& MakeCamera(Vector3 position, Vector3 target) {
        Camera& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
        camera.backgroundColor = BACKGROUND;
        camera.fieldOfView = 50.0f;
        camera.transform().SetPosition(position);
        camera.transform().LookAt(target);
        return camera;
    }

    // The sun shines down at a slant, so the top of a box and its front catch different amounts of
    // light. LitBoxAndSphere relies on that difference.
    Light& MakeSun() {
        Light& sun = GameObject::Create("Sun").AddComponent<Light>();
        sun.transform().SetEulerAngles({50, -30, 0});
        return sun;
    }

    ManualClock clock;
    std::unique_ptr<DesktopApp> app;
};

}  // namespace

TEST_F(PictureTest, LitBoxAndSphere) {
    // Raised and tilted slightly down, so that both the front and the top of the box are in view.
    Camera& camera = MakeCamera({0, 3, -8.5f}, {0, 0.3f, 0});
    const Light& sun = MakeSun();
    GameObject& box = CreatePrimitive(PrimitiveType::Box, "Box", nullptr, BOX_COLOR);
    box.transform().SetPosition({-1.1f, 0, 0});
    GameObject& sphere = CreatePrimitive(PrimitiveType::Sphere, "Sphere", nullptr, SPHERE_COLOR);
    sphere.transform().SetPosition({1.1f, 0, 0});
    sphere.transform().SetLocalScale({1.3f, 1.3f, 1.3f});

    app->Step(3);
    const Screenshot shot = Read();
    // The default options open a 540 by 960 window. The corner points and the file index further
    // down are written for that size, so a mismatch stops the test here.
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    ASSERT_TRUE(app->CaptureScreenshot(PicturePath("lit_box_and_sphere.png")));

    const Color32 background = ToColor32(BACKGROUND);
    for (Vector3 corner : {Vector3(2, 2, 0), Vector3(537, 957, 0), Vector3(2, 957, 0), Vector3(537, 2, 0)}) {
        EXPECT_TRUE(Near(shot.At(corner), background, 1));
    }

    // The ray through the box's centre meets its front face (normal -z); the sphere's meets the
    // point facing the camera. Both must show exactly the lit colour of that normal.
    const Vector3 boxCentre = camera.WorldToScreenPoint(box.transform().Position());
    // The whole front face shares one normal, so a pixel's worth of rounding in the position does
    // not change the expected colour.
    EXPECT_TRUE(Near(shot.At(boxCentre), ExpectedLit(BOX_COLOR, Vector3::Back(), sun), 3));
    const Ray ray =
        camera.ScreenPointToRay(ToVector2(camera.WorldToScreenPoint(sphere.transform().Position())));
    // Finds where the ray first meets the sphere. The centre's distance along the ray, squared and
    // taken from its full squared distance, leaves the squared gap between ray and centre; r * r
    // minus that gap is the square of half the chord. The ray passes through the centre here, so
    // the gap is near 0 and the hit lies about 0.65 before the centre. This needs a direction of
    // unit length.
    const Vector3 toCentre = sphere.transform().Position() - ray.origin;
    const float along = Vector3::Dot(toCentre, ray.direction);
    // Half of the 1.3 scale set above, as the unscaled sphere is one unit across. Change the two
    // together.
    const float r = 0.65f;
    const Vector3 hit = ray.GetPoint(along - std::sqrt(r * r - (toCentre.SqrMagnitude() - along * along)));
    const Vector3 sphereCentre = camera.WorldToScreenPoint(sphere.transform().Position());
    // The tolerance is wider than for the box because the normal, and with it the colour, changes
    // from pixel to pixel across a sphere.
    EXPECT_TRUE(
        Near(shot.At(sphereCentre), ExpectedLit(SPHERE_COLOR, hit - sphere.transform().Position(), sun), 6));

    // The picture is the right way up and round: the box is on the left, its top above its front,
    // and the top shows the brighter colour of a face turned further towards the sun.
    EXPECT_LT(boxCentre.x, shot.width / 2.0f);
    // Half a unit up is the top face of the unit box. The extra 0.1 in z moves the point just
    // behind the middle of that face, well clear of its front edge.
    const Vector3 boxTop = camera.WorldToScreenPoint(box.transform().Position() + Vector3(0, 0.5f, 0.1f));
    EXPECT_GT(boxTop.y, boxCentre.y);
    EXPECT_TRUE(Near(shot.At(boxTop), ExpectedLit(BOX_COLOR, Vector3::Up(), sun), 3));
    // Without this check a sun that gave no light would go unnoticed: ExpectedLit would yield the
    // same ambient colour for both faces and both comparisons could still pass.
    EXPECT_GT(Difference(shot.At(boxTop), shot.At(boxCentre)), 10);

    int covered = 0;
    // A difference of up to 2 counts as background, which absorbs rounding. Of the 518400 pixels,
    // between 15552 and 259200 must be covered.
    for (const Color32& p : shot.pixels) covered += Difference(p, background) > 2 ? 1 : 0;
    const float fraction = static_cast<float>(covered) / static_cast<float>(shot.pixels.size());
    EXPECT_GT(fraction, 0.03f) << "not blank";
    EXPECT_LT(fraction, 0.5f) << "not filled by one shape either";
    // One call per object, so an extra pass or an object drawn twice shows up here.
    EXPECT_EQ(app->GetRenderer().LastFrameDrawCalls(), 2);

    // The file says what the screen said, the same way up.
    int w = 0, h = 0;
    std::vector<Color32> file;
    ASSERT_TRUE(ReadPng(PicturePath("lit_box_and_sphere.png"), w, h, file));
    ASSERT_EQ(w, shot.width);
    ASSERT_EQ(h, shot.height);
    // PNG is lossless, so the bytes must match exactly. The same bottom-up index works on both
    // sides because ReadPng hands back its rows in the order Read does.
    EXPECT_EQ(file[static_cast<size_t>(boxCentre.y) * 540 + static_cast<size_t>(boxCentre.x)],
              shot.At(boxCentre));
}

TEST_F(PictureTest, RenderTextureFeedsAMaterial) {
    // A small camera films an unlit yellow quad into a texture; the main camera shows that texture
    // on a quad that fills its view.
    auto target = std::make_shared<RenderTexture>(64, 64);
    target->name = "Monitor";
    Camera& filming = GameObject::Create("Monitor Camera").AddComponent<Camera>();
    filming.isMain = false;
    // The lower depth puts this camera ahead of the main one, so the texture is filled before the
    // display samples it.
    filming.depth = -1;
    // This is a plain pointer. The shared pointer held by the test, and later by the material,
    // keeps the texture alive while the camera draws into it.
    filming.targetTexture = target.get();
    filming.backgroundColor = Color(0.1f, 0.1f, 0.3f, 1);
    filming.orthographic = true;
    // Half the view's height, so y from -1 to 1 spans the 64 rows at 32 pixels per unit. The
    // filmed quad reaches from -0.1 to 0.9, which is row 28.8 to row 60.8.
    filming.orthographicSize = 1.0f;
    // A hundred units to the side, so neither camera sees the quad meant for the other.
    filming.transform().SetPosition({100, 0, -5});
    GameObject& filmed = GameObject::Create("Filmed");
    filmed.transform().SetPosition({100, 0.4f, 0});  // high in the picture, to tell up from down
    filmed.AddComponent<MeshRenderer>(PrimitiveMesh(PrimitiveType::Quad),
                                      Material::Create(ShaderKind::Unlit, Color::Yellow()));

    Camera& main = MakeCamera({0, 0, -1}, {0, 0, 0});
    main.orthographic = true;
    // The view is one unit tall, exactly the height of the quad. It is only 0.5625 wide, so the
    // display's left and right edges fall outside the window.
    main.orthographicSize = 0.5f;
    auto screen = Material::Create(ShaderKind::Unlit, Color::White());
    screen->SetMainTexture(target);
    GameObject& display = GameObject::Create("Display");  // as tall as the view: v runs from bottom to top
    display.AddComponent<MeshRenderer>(PrimitiveMesh(PrimitiveType::Quad), screen);

    app->Step(2);
    // Fetches the texture's contents for the GetPixel calls below, so it has to come before them.
    ASSERT_TRUE(target->ReadPixels());
    // Rows 32 and 58 lie inside the quad's 28.8 to 60.8, while rows 10 and 1 lie below it. A
    // texture drawn upside down would put yellow at row 10.
    EXPECT_TRUE(Near(target->GetPixel(32, 32), ToColor32(Color::Yellow()), 1));
    EXPECT_TRUE(Near(target->GetPixel(32, 58), ToColor32(Color::Yellow()), 1));
    const Color32 backdrop = ToColor32(filming.backgroundColor);
    EXPECT_TRUE(Near(target->GetPixel(32, 10), backdrop, 1));
    EXPECT_TRUE(Near(target->GetPixel(1, 1), backdrop, 1));
    const Screenshot shot = Read();
    app->CaptureScreenshot(PicturePath("render_texture.png"));
    // The texture's rows 0.45 to 0.95 of the way up are yellow, and the display shows all its rows.
    EXPECT_TRUE(Near(shot.At(270, 480), ToColor32(Color::Yellow()), 2));
    // On the 960 row screen the yellow band runs from row 432 to row 912. Rows 480 and 880 are
    // inside it, 300 is below and 940 above.
    EXPECT_TRUE(Near(shot.At(270, 880), ToColor32(Color::Yellow()), 2));
    EXPECT_TRUE(Near(shot.At(270, 300), backdrop, 2));
    EXPECT_TRUE(Near(shot.At(270, 940), backdrop, 2));
}

TEST_F(PictureTest, InterfaceShapesAreRoundedAndClipped) {
    // The stepped frame holds nothing but the cleared background. The panels are then drawn on top
    // of it, so no further Step may come before the picture is read.
    MakeCamera({0, 0, -5}, {0, 0, 0});
    app->Step(1);

    // Two panels drawn straight through the device, the way the interface's draw list reaches it.
    UIDrawList list;
    const auto addPanel = [&list](Rect r, Color32 color, float radius, float softness) {
        const Vector2 c = r.Center(), half = r.Size() * 0.5f;
        // Taken before the corners are added, so the indices point at this panel's own vertices.
        // The second panel gets first 4 and start 6, and its indices are 4, 5, 6, 6, 7, 4.
        const uint32_t first = static_cast<uint32_t>(list.vertices.size());
        const Vector2 corners[4] = {
            {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        for (Vector2 p : corners) {
            // Besides its position, a corner carries its offset from the panel's centre, the
            // panel's half size, and the radius and softness that shape the edge. The first panel
            // has its centre at (270.5, 480) and half size (200, 100), so its first corner has the
            // offset (-200, -100).
            list.vertices.push_back(
                {Vector3(p), color, {0, 0}, {p.x - c.x, p.y - c.y, half.x, half.y}, {radius, softness}});
        }
        const uint32_t start = static_cast<uint32_t>(list.indices.size());
        for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) list.indices.push_back(first + i);
        list.batches.push_back({nullptr, start, 6, false, {}});
    };
    const Color32 panel{250, 240, 225, 255};
    addPanel({70.5f, 380, 400, 200}, panel, 40, 0);  // the left edge halves a pixel column
    const Color32 accent{240, 120, 60, 255};
    addPanel({0, 700, 540, 100}, accent, 0, 0);
    // Every panel adds a batch of its own, so clipping the last batch touches the strip and leaves
    // the rounded panel alone. The strip spans x 0 to 540, and the clip keeps x 100 to 300.
    list.batches.back().clipped = true;
    list.batches.back().clipRect = {100, 700, 200, 100};  // only this part of the strip may show

    GraphicsDevice& device = app->GetRenderer().Device();
    device.DrawInterface(list, Screen::Width(), Screen::Height());
    const Screenshot shot = Read();
    WritePng(PicturePath("interface_shapes.png"), shot.width, shot.height, shot.pixels.data());

    const Color32 background = ToColor32(BACKGROUND);
    EXPECT_TRUE(Near(shot.At(270, 480), panel, 1)) << "inside the panel";
    // The corner's arc is centred at (110.5, 420) with radius 40. This pixel is about 53 away from
    // that centre, so it falls outside, while x 120 is already past the arc, on the straight part
    // of the edge.
    EXPECT_TRUE(Near(shot.At(72, 382), background, 1)) << "outside the rounded corner";
    EXPECT_TRUE(Near(shot.At(120, 382), panel, 1)) << "along the edge past the corner";
    const Color32 edge = shot.At(70, 480);  // that column is a blend, not a jagged step
    // The panel starts at 70.5 and covers half of column 70. Red is 140 in the background and 250
    // in the panel, so an even blend is about 55 from both.
    EXPECT_GT(Difference(edge, background), 10);
    EXPECT_GT(Difference(edge, panel), 10);
    EXPECT_TRUE(Near(shot.At(150, 750), accent, 1)) << "inside the clip rectangle";
    EXPECT_TRUE(Near(shot.At(50, 750), background, 1)) << "clipped away";
    EXPECT_TRUE(Near(shot.At(400, 750), background, 1)) << "clipped away";
}

TEST_F(PictureTest, TheInterfaceDrawsOverTheScene) {
    // A local of the test body, so it is gone before TearDown closes the engine it was given.
    InterfaceSystems ui(app->GetEngine());
    app->GetRenderer().drawInterface = true;
    Camera& camera = MakeCamera({0, 2, -6}, {0, 0, 0});
    const Light& sun = MakeSun();
    GameObject& box = CreatePrimitive(PrimitiveType::Box, "Box", nullptr, BOX_COLOR);

    GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();  // 1080 x 1920 reference on a 540 x 960 screen: half size
    const auto addImage = [&canvas](const char* name, Vector2 offset, Vector2 size, Color color) -> Image& {
        // The cast is valid because CreateWith was asked for a RectTransform as the object's
        // transform.
        auto& rect = static_cast<RectTransform&>(
            GameObject::CreateWith<RectTransform>(name, &canvas.transform()).transform());
        rect.Place({0.5f, 0.8f}, size, offset);
        Image& image = rect.gameObject().AddComponent<Image>();
        image.SetColor(color);
        image.SetCornerRadius(60);
        return image;
    };
    // Added before the panel so that the panel covers it. In reference units its lower edge is at
    // -174 and the panel's at -150, so 12 screen pixels of shadow show below the panel.
    addImage("Shadow", {0, -14}, {820, 320}, Color(0, 0, 0, 0.35f)).SetSoftness(40);
    const Color panelColor(0.99f, 0.95f, 0.88f);
    Image& panel = addImage("Panel", {0, 0}, {800, 300}, panelColor);
    auto& label = static_cast<RectTransform&>(
        GameObject::CreateWith<RectTransform>("Label", &panel.transform()).transform());
    label.Place({0.5f, 0.5f}, {760, 200});
    Text& text = label.gameObject().AddComponent<Text>();
    text.SetText("Good morning!");
    text.SetFontSize(90);
    text.SetColor(Color(0.3f, 0.2f, 0.15f));
    text.SetAlignment(TextAnchor::MiddleCenter);

    app->Step(3);
    const Screenshot shot = Read();
    app->CaptureScreenshot(PicturePath("interface_over_scene.png"));

    Vector3 corners[4];
    panel.rectTransform().GetWorldCorners(
        corners);  // screen pixels: bottom-left, top-left, top-right, bottom-right
    const Vector3 topLeft = corners[1];
    EXPECT_NEAR(corners[2].x - corners[1].x, 400.0f, 0.5f) << "the scaler halves the reference size";
    // The corner radius of 60 is 30 pixels on this screen, so 40 pixels in from the left is past
    // the curve.
    EXPECT_TRUE(Near(shot.At(topLeft + Vector3(40, -10, 0)), ToColor32(panelColor), 1))
        << "the panel inside its corner";
    // Two pixels in from the corner is about 40 from the arc's centre, outside the radius of 30.
    // The tolerance of 6 leaves room for a trace of the soft shadow.
    EXPECT_TRUE(Near(shot.At(topLeft + Vector3(2, -2, 0)), ToColor32(BACKGROUND), 6)) << "rounded off";
    // Under the panel the shadow darkens the background without hiding it.
    const Color32 shade = shot.At(Vector3((corners[0].x + corners[3].x) * 0.5f, corners[0].y - 8, 0));
    // The background's blue is 217, and the full shadow of 0.35 black would bring it to about 141.
    // The soft edge makes the exact value vary, so the checks just bound it: darker than the
    // background, far from black.
    EXPECT_LT(shade.b, ToColor32(BACKGROUND).b - 10);
    EXPECT_GT(shade.b, 60);
    // The label's dark glyphs sit in the middle of the panel.
    int ink = 0;
    for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[3].x); ++x) {
        // Counts pixels along the row through the panel's middle. Solid glyph colour differs from
        // the panel by about 190, so the limit of 80 leaves out faint edge pixels.
        ink += Difference(shot.At(x, static_cast<int>((corners[0].y + corners[1].y) * 0.5f)),
                          ToColor32(panelColor)) > 80;
    }
    EXPECT_GT(ink, 20);
    // And the scene still shows below it.
    const Vector3 boxCentre = camera.WorldToScreenPoint(box.transform().Position());
    EXPECT_TRUE(Near(shot.At(boxCentre), ExpectedLit(BOX_COLOR, Vector3::Back(), sun), 3));
}

TEST_F(PictureTest, ASteadyFrameAllocatesNothing) {
    // Far enough back for all twenty props to be in view on the portrait window.
    MakeCamera({0, 8, -18}, {0, 0, 0});
    MakeSun();
    for (int i = 0; i < 20; ++i) {
        // Cycles through the enum's first four values, so the steady frame covers several meshes.
        const auto type = static_cast<PrimitiveType>(i % 4);
        GameObject& prop = CreatePrimitive(type, "Prop", nullptr, Color(0.9f, 0.5f + 0.02f * i, 0.4f));
        // Five columns from x -4 to 4 and four rows from z -3 to 3, using whole-number division
        // for the row. Prop 7 is in column 2 and row 1, at (0, 0, -1).
        prop.transform().SetPosition(
            {static_cast<float>(i % 5) * 2 - 4, 0, static_cast<float>(i / 5) * 2 - 3});
    }
    LineRenderer& line = GameObject::Create("Guide").AddComponent<LineRenderer>();
    line.positions = {{-4, 1, -3}, {0, 2, 0}, {4, 1, 3}};
    line.SetColor(Color(1, 1, 1, 0.8f));
    ParticleBurst& burst = GameObject::Create("Sparks").AddComponent<ParticleBurst>();
    burst.maxLifetime = burst.minLifetime = 100.0f;  // still alive through the counted frames
    burst.Emit(50);
    // Out of view behind the camera: never drawn.
    CreatePrimitive(PrimitiveType::Box, "Behind", nullptr, Color(0.2f, 0.2f, 0.9f)).transform().SetPosition({0, 8, -30});

    // The first frames may still grow buffers and set things up. Counting begins after these 30,
    // and the screenshot waits until the count has been checked, so its own allocations stay out
    // of it.
    app->Step(30);
    const uint64_t before = AllocationCounter::Count();
    app->Step(60);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u) << "allocations in 60 drawn frames";
    EXPECT_EQ(app->GetRenderer().LastFrameDrawCalls(), 22) << "20 props, the line and the sparks, not the box behind";
    app->CaptureScreenshot(PicturePath("props_lines_particles.png"));
}

TEST_F(PictureTest, GameCodeCapturesTheFrameOnceItIsDrawn) {
    MakeCamera({0, 0, -4}, {0, 0, 0});
    MakeSun();
    CreatePrimitive(PrimitiveType::Cylinder, "Mug", nullptr, BOX_COLOR);
    const std::string path = PicturePath("screen_capture.png");
    // A picture left by an earlier run would make the check that nothing is written yet fail.
    std::filesystem::remove(path);
    app->Step(1);
    ASSERT_TRUE(ScreenCapture::Save(path));  // asked between frames: taken when the next one is drawn
    EXPECT_FALSE(std::filesystem::exists(path));
    app->Step(1);
    int w = 0, h = 0;
    std::vector<Color32> file;
    ASSERT_TRUE(ReadPng(path, w, h, file));
    const Screenshot shot = Read();
    ASSERT_EQ(file.size(), shot.pixels.size());
    // No Step comes between the saved frame and this read, so the two must agree exactly. Row 480,
    // column 270 is index 259470 in both.
    EXPECT_EQ(file[480 * 540 + 270], shot.At(270, 480));
    EXPECT_GT(Difference(shot.At(270, 480), ToColor32(BACKGROUND)), 20) << "the mug, not the wall behind it";
}

TEST(DesktopRun, RunsTheGivenFramesAndSavesTheLastOne) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetEcho(false);
    const std::string path = PicturePath("desktop_run.png");
    std::filesystem::remove(path);
    DesktopOptions options;
    options.width = 360;
    options.height = 640;
    options.frames = 4;
    // A fixed step makes the animation time of a frame independent of how fast the machine draws.
    options.fixedFrameTime = 1.0f / 60.0f;
    options.screenshotPath = path;
    int started = 0;
    // The function builds the scene once the engine exists, since objects cannot be created before
    // that. The counter shows that it runs once, not on every frame.
    const int code = RunDesktop(options, EngineSettings{}, [&started] {
        ++started;
        Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
        camera.backgroundColor = BACKGROUND;
        camera.transform().SetPosition({0, 0, -4});
        GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles({40, 30, 0});
        CreatePrimitive(PrimitiveType::Capsule, "Figure");
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(started, 1);
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    ASSERT_TRUE(ReadPng(path, w, h, pixels));
    EXPECT_EQ(w, 360);
    EXPECT_EQ(h, 640);
    // Index 5 is the sixth pixel of the bottom row, far from the figure in the middle.
    EXPECT_TRUE(Near(pixels[5], ToColor32(BACKGROUND), 1));
    EXPECT_GT(Difference(pixels[320 * 360 + 180], ToColor32(BACKGROUND)), 20) << "the figure in the middle";
}

// Building in Start, and a piece that only comes a frame after that: the first frames of a start
// show a scene still being put together. The first frame Run draws, and shows, has all of it.
TEST(DesktopRun, TheFirstFrameShownHoldsWhatTheStartBuiltOverSeveralFrames) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetEcho(false);
    const std::string path = PicturePath("desktop_first_frame.png");
    std::filesystem::remove(path);
    DesktopOptions options;
    options.width = 360;
    options.height = 640;
    // With a single frame to draw, the saved picture is that first frame, so a piece that arrived
    // late would be absent from it.
    options.frames = 1;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.screenshotPath = path;
    struct Builder : Component {
        void Start() override {
            CreatePrimitive(PrimitiveType::Box, "Left", nullptr, BOX_COLOR)
                .transform()
                .SetPosition({-0.6f, 0, 0});
            StartRoutine(BuildTheRest());
        }
        Routine BuildTheRest() {
            // Suspends until the next frame, so the sphere comes into being one frame after the
            // box made in Start.
            co_await NextFrame();
            CreatePrimitive(PrimitiveType::Sphere, "Right", nullptr, SPHERE_COLOR)
                .transform()
                .SetPosition({0.6f, 0, 0});
        }
    };
    // The app is held here instead of going through RunDesktop, which keeps the scene alive after
    // Run. The camera is needed below to work out where the two shapes should appear.
    DesktopApp app(options);
    ASSERT_TRUE(app.Open(EngineSettings{}, [] {
        Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
        camera.backgroundColor = BACKGROUND;
        camera.transform().SetPosition({0, 0, -4});
        GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles({40, 30, 0});
        GameObject::Create("Builder").AddComponent<Builder>();
    }));
    EXPECT_EQ(app.Run(), 1);
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    ASSERT_TRUE(ReadPng(path, w, h, pixels));
    ASSERT_EQ(w, 360);
    const Vector3 left = Camera::Main()->WorldToScreenPoint({-0.6f, 0, 0});
    const Vector3 right = Camera::Main()->WorldToScreenPoint({0.6f, 0, 0});
    // Unlike Screenshot::At this does not clamp, so the points passed in must lie inside the
    // picture.
    const auto at = [&](Vector3 p) {
        return pixels[static_cast<size_t>(p.y) * 360 + static_cast<size_t>(p.x)];
    };
    EXPECT_GT(Difference(at(left), ToColor32(BACKGROUND)), 20) << "the box made in Start";
    EXPECT_GT(Difference(at(right), ToColor32(BACKGROUND)), 20) << "the sphere made a frame later";
    EXPECT_TRUE(Near(pixels[5], ToColor32(BACKGROUND), 1));
}

// The shader programs a start compiled are kept in the cache file; the next start loads them from
// it and draws the very same picture, and a damaged file is compiled over, not trusted.
TEST(ProgramCachePictureTest, AnotherStartDrawsTheSameFromTheKeptPrograms) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetEcho(false);
    // mkdtemp writes the chosen name over the X characters, so the string must be modifiable. A
    // fresh folder also ensures that the first start finds no cache file.
    std::string folder = (std::filesystem::temp_directory_path() / "velmora-programs-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/programs.bin";
    // One start: a lit box and an interface panel, drawn and read back.
    const auto start = [&path](bool expectFromCache) {
        DesktopOptions options;
        options.programCachePath = path;
        DesktopApp app(options);
        Screenshot shot;
        EXPECT_TRUE(app.Open(EngineSettings{}));
        // Returns an empty picture when the window did not open. The caller's checks on the pixels
        // then fail, and nothing touches a renderer that is not there.
        if (!app.IsOpen()) return shot;
        auto* device = dynamic_cast<GlesDevice*>(&app.GetRenderer().Device());
        EXPECT_NE(device, nullptr);
        if (device != nullptr) EXPECT_EQ(device->ProgramsFromCache(), expectFromCache);
        Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
        camera.backgroundColor = BACKGROUND;
        camera.transform().SetPosition({0, 0, -4});
        GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles({40, 30, 0});
        CreatePrimitive(PrimitiveType::Box, "Box", nullptr, BOX_COLOR)
            .transform()
            .SetEulerAngles({20, 30, 0});
        app.Step(1);
        // Drawing a panel as well as the lit box brings the interface's shader into the
        // comparison. It is drawn after the Step, on top of the finished frame.
        UIDrawList list;
        const Color32 panel{250, 240, 225, 255};
        for (const Vector2 p : {Vector2{20, 20}, Vector2{20, 120}, Vector2{220, 120}, Vector2{220, 20}}) {
            // The panel runs from (20, 20) to (220, 120), so its centre is (120, 70) and its half
            // size (100, 50), with corners rounded by 24.
            list.vertices.push_back({Vector3(p), panel, {0, 0}, {p.x - 120, p.y - 70, 100, 50}, {24, 0}});
        }
        for (const uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) list.indices.push_back(i);
        list.batches.push_back({nullptr, 0, 6, false, {}});
        app.GetRenderer().Device().DrawInterface(list, Screen::Width(), Screen::Height());
        EXPECT_TRUE(app.GetRenderer().ReadScreen(shot.pixels, shot.width, shot.height));
        return shot;
    };
    const Screenshot compiled = start(false);
    ASSERT_FALSE(compiled.pixels.empty());
    EXPECT_GT(Difference(compiled.At(270, 480), ToColor32(BACKGROUND)), 20) << "the box";
    EXPECT_TRUE(Near(compiled.At(120, 70), Color32{250, 240, 225, 255}, 1)) << "the panel";
    ASSERT_TRUE(std::filesystem::exists(path));

    // The pixels are compared without tolerance, as loading a kept program must give the same
    // result as compiling it.
    EXPECT_EQ(start(true).pixels, compiled.pixels) << "from the kept programs";

    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Exclusive-or with a non-zero value is bound to change the byte, whatever it held, while the
    // file keeps its length.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
    // The temporary stream closes at the end of this statement, so the damaged bytes are on disk
    // before the next start opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(start(false).pixels, compiled.pixels) << "compiled again over the damaged file";
    // Shows that the start before it replaced the damaged file with a usable one, and did not
    // merely work around it.
    EXPECT_EQ(start(true).pixels, compiled.pixels) << "and kept again";
    std::filesystem::remove_all(folder);
}
