/*
 * Runs whole engine steps against a graphics device that only writes down its calls, then checks
 * the order, colours and camera states the renderer asked for. The fixture adds a Renderer over
 * that device to a headless app, so app.Step() reaches Render() through the engine. The record is
 * wiped at BeginFrame, so what a test reads after a step belongs to that one frame. The last test
 * does without the fixture and its renderer, to see a capture request refused.
 */
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/primitive_object.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/screen_capture.h"

using namespace Platform;

namespace {

// Writes down what the renderer asks for, so the frame's order can be checked without a GPU.
class RecordingDevice final : public GraphicsDevice {
public:
    struct Call {
        std::string what;
        const void* subject = nullptr;  // the target, mesh or texture
        Color color;
    };
    std::vector<Call> calls;
    std::vector<CameraState> cameras;

    // Wipes the record along with the draw count, so indices such as calls[8] count from the start
    // of the latest frame.
    void BeginFrame(int, int) override {
        ResetDrawCalls();
        calls.clear();
        cameras.clear();
    }
    void SetTarget(RenderTexture* target) override { calls.push_back({"target", target, {}}); }
    // Left out of the record, so the expected call lists have no entry for it.
    void SetViewport(const PixelRectInt&) override {}
    void Clear(bool color, bool depth, Color c) override {
        // Both buffers give "clear", colour alone "clear colour", and anything else "clear depth".
        // All three start with "clear", which the camera test matches as a prefix.
        calls.push_back({color ? (depth ? "clear" : "clear colour") : "clear depth", nullptr, c});
    }
    void SetCamera(const CameraState& camera) override {
        // The full state goes into its own list in the same order as the "camera" entries, so
        // cameras[1] belongs to the second camera drawn.
        cameras.push_back(camera);
        calls.push_back({"camera", nullptr, {}});
    }
    void DrawMesh(const Mesh& mesh, const Material& material, const Matrix4x4&) override {
        CountDrawCall();
        // The material's colour is what tells one box from another in the tests, through
        // MeshColors().
        calls.push_back({"mesh", &mesh, material.color()});
    }
    void DrawDynamic(const DynamicVertex*, size_t, const uint32_t*, size_t, const Texture* texture) override {
        CountDrawCall();
        // Lines and particles both arrive here under one name, so only their order and the texture
        // tell them apart.
        calls.push_back({"dynamic", texture, {}});
    }
    void DrawInterface(const UIDrawList&, int, int) override { calls.push_back({"interface", nullptr, {}}); }
    // Fails every read, which is what the screenshot test relies on.
    bool ReadPixels(RenderTexture*, int, int, int, int, Color32*) override { return false; }
    void EndFrame() override { calls.push_back({"end", nullptr, {}}); }
    // Zero is the handle value at which a texture's destructor no longer asks the device for a
    // release.
    void ReleaseTexture(Texture& t) override { t.gpuHandle = 0; }
    void ReleaseMesh(Mesh& m) override { m.gpuHandle = 0; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& c : calls) names.push_back(c.what);
        return names;
    }
    std::vector<Color> MeshColors() const {
        std::vector<Color> colors;
        for (const Call& c : calls) {
            if (c.what == "mesh") colors.push_back(c.color);
        }
        return colors;
    }
};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        app.GetEngine().AddSystem(renderer);
    }
    // The renderer is destroyed before the app, as members go in reverse order, so the engine must
    // let go of it here or it would keep a system that no longer exists.
    void TearDown() override { app.GetEngine().RemoveSystem(renderer); }

    Camera& MakeCamera(const char* name, Vector3 position, int depth = 0) {
        Camera& camera = GameObject::Create(name).AddComponent<Camera>();
        camera.transform().SetPosition(position);
        camera.depth = depth;
        return camera;
    }
    MeshRenderer& MakeBox(const char* name, Vector3 position, Color color,
                          RenderMode mode = RenderMode::Opaque) {
        GameObject& box = CreatePrimitive(PrimitiveType::Box, name, nullptr, color);
        box.transform().SetPosition(position);
        MeshRenderer& r = *box.GetComponent<MeshRenderer>();
        r.material->renderMode = mode;
        return r;
    }

    // The order of these members matters: the renderer keeps a reference to the device, so the
    // device has to be built before it and outlive it.
    HeadlessApp app;
    RecordingDevice device;
    Renderer renderer{device};
};

}  // namespace

// The near glass is created first, so creation order alone would fail. With the camera at z = -10
// the far glass is 18 away and the near one 8, hence green before blue, while the opaque boxes
// come as red, then yellow.
TEST_F(RendererTest, OpaqueFirstThenTransparentFromFarToNearThenLinesAndParticles) {
    MakeCamera("Camera", {0, 0, -10});
    MakeBox("Near glass", {0, 0, -2}, Color(0, 0, 1, 0.5f), RenderMode::Transparent);
    MakeBox("Wall", {0, 0, 5}, Color::Red());
    MakeBox("Far glass", {0, 0, 8}, Color(0, 1, 0, 0.5f), RenderMode::Transparent);
    MakeBox("Table", {1, 0, 0}, Color::Yellow());
    LineRenderer& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.positions = {{0, 0, 0}, {1, 1, 0}};
    ParticleBurst& burst = GameObject::Create("Sparks").AddComponent<ParticleBurst>();
    burst.Emit(5);

    app.Step();
    EXPECT_EQ(device.MeshColors(), (std::vector<Color>{Color::Red(), Color::Yellow(), Color(0, 1, 0, 0.5f),
                                                       Color(0, 0, 1, 0.5f)}));
    // The second "target" is the return to the screen after the camera's pass. Counting from 0,
    // the two "dynamic" entries are 7 (the line) and 8 (the particles).
    const std::vector<std::string> expected = {"target", "clear",   "camera",  "mesh",   "mesh", "mesh",
                                               "mesh",   "dynamic", "dynamic", "target", "end"};
    EXPECT_EQ(device.Names(), expected);
    EXPECT_EQ(device.calls[8].subject, ParticleBurst::SoftDot().get()) << "particles default to the soft dot";
    // Four meshes and two dynamic draws; clears and target changes are not counted.
    EXPECT_EQ(renderer.LastFrameDrawCalls(), 6);
}

// Each box has its own colour, so a lone red entry proves that the disabled, inactive, doomed and
// meshless ones all dropped out.
TEST_F(RendererTest, OnlyEnabledRenderersOnActiveLiveObjectsDraw) {
    MakeCamera("Camera", {0, 0, -10});
    MakeBox("Shown", {0, 0, 0}, Color::Red());
    MakeBox("Switched off", {0, 0, 0}, Color::Green()).SetEnabled(false);
    MakeBox("Hidden", {0, 0, 0}, Color::Blue()).gameObject().SetActive(false);
    MeshRenderer& doomed = MakeBox("Doomed", {0, 0, 0}, Color::Cyan());
    MeshRenderer& empty = MakeBox("No mesh", {0, 0, 0}, Color::Magenta());
    empty.mesh = nullptr;
    Destroy(doomed.gameObject());  // stops drawing now, although it is released at the frame's end

    app.Step();
    EXPECT_EQ(device.MeshColors(), (std::vector<Color>{Color::Red()}));
}

// The cameras are created with depths 5, -1 and 0 and must draw as mirror, main, overlay, so
// creation order cannot pass for depth order.
TEST_F(RendererTest, CamerasDrawByDepthWithTheirOwnClearAndTheSceneLight) {
    RenderTexture mirror(64, 64);
    Camera& overlay = MakeCamera("Overlay", {0, 0, -5}, 5);
    overlay.clearFlags = CameraClear::DepthOnly;
    Camera& mirrorCamera = MakeCamera("Mirror", {0, 0, 5}, -1);
    mirrorCamera.targetTexture = &mirror;
    mirrorCamera.backgroundColor = Color::Green();
    Camera& main = MakeCamera("Main", {0, 0, -10}, 0);
    main.backgroundColor = Color::Blue();
    Light& sun = GameObject::Create("Sun").AddComponent<Light>();
    sun.transform().SetEulerAngles({90, 0, 0});  // shining straight down
    sun.color = Color(1, 0.5f, 0.25f);
    sun.intensity = 2;
    RenderSettings::SetAmbientLight(Color(0.1f, 0.2f, 0.3f));

    app.Step();
    // The ambient light is shared by the whole process. It is put back before the first ASSERT,
    // which could leave the test early and pass the changed value on to later tests.
    RenderSettings::SetAmbientLight(RenderSettings::DEFAULT_AMBIENT_LIGHT);
    std::vector<std::pair<std::string, const void*>> passes;
    std::vector<Color> clears;
    for (const auto& c : device.calls) {
        if (c.what == "target") passes.push_back({c.what, c.subject});
        // A prefix match, so the overlay's "clear depth" is counted too and three clears are
        // expected.
        if (c.what.rfind("clear", 0) == 0) clears.push_back(c.color);
    }
    ASSERT_EQ(passes.size(), 4u);  // three cameras, then the screen again for the interface
    EXPECT_EQ(passes[0].second, &mirror);
    // A null target stands for the screen, where the main camera draws.
    EXPECT_EQ(passes[1].second, nullptr);
    ASSERT_EQ(clears.size(), 3u);
    EXPECT_EQ(clears[0], Color::Green());
    EXPECT_EQ(clears[1], Color::Blue());
    // With no meshes in the scene each camera makes three calls: target, clear, camera. The mirror
    // takes 0 to 2, the main camera 3 to 5 and the overlay 6 to 8, so 7 is the overlay's clear.
    EXPECT_EQ(device.calls[7].what, "clear depth") << "the overlay keeps the colour drawn below it";

    ASSERT_EQ(device.cameras.size(), 3u);
    const CameraState& state = device.cameras[1];
    EXPECT_TRUE(ApproxEqual(state.position, {0, 0, -10}));
    EXPECT_TRUE(ApproxEqual(state.lightDirection, {0, -1, 0}, 1e-5f));
    // Intensity scales the colour channels only: (1, 0.5, 0.25) times 2 is (2, 1, 0.5), and alpha
    // stays 1.
    EXPECT_TRUE(ApproxEqual(state.lightColor, Color(2, 1, 0.5f, 1)));
    EXPECT_TRUE(ApproxEqual(state.ambient, Color(0.1f, 0.2f, 0.3f, 1)));
    EXPECT_TRUE(ApproxEqual(state.view, main.ViewMatrix()));
}

// The box is there to show that a mesh with no camera to see it costs no draw call, while the
// screen is still cleared to black.
TEST_F(RendererTest, AFrameWithoutCamerasStillClearsTheScreen) {
    MakeBox("Unseen", {0, 0, 0}, Color::Red());
    app.Step();
    EXPECT_EQ(device.Names(), (std::vector<std::string>{"target", "clear", "end"}));
    EXPECT_EQ(device.calls[1].color, Color::Black());
    EXPECT_EQ(renderer.LastFrameDrawCalls(), 0);
}

// The request is only queued at first; the failed read comes to light during the step, as an error
// that names the file. Reading the screen directly reports the same failure by returning false.
TEST_F(RendererTest, ScreenshotsNeedAScreenToRead) {
    MakeCamera("Camera", {0, 0, -10});
    renderer.RequestScreenshot(::testing::TempDir() + "never_written.png");
    app.Step();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "never_written.png"));
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    EXPECT_FALSE(renderer.ReadScreen(pixels, w, h));
}

// Uses TEST rather than the fixture because no renderer may be running here: Save then finds no
// instance, logs a warning and returns false.
TEST(ScreenCapture, IsRefusedWhenNothingDraws) {
    Log::SetEcho(false);
    HeadlessApp app;
    EXPECT_FALSE(ScreenCapture::Save(::testing::TempDir() + "headless.png"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "No screen to capture"));
}
