#pragma once
// Draws the frame, in the engine's render stage: every enabled camera from the lowest depth up
// (clear, opaque meshes, transparent meshes from far to near, lines, particles), then the
// interface's draw list over the screen. It owns no GPU state itself: the graphics device does, and
// a frame that changes nothing in the scene allocates nothing.
#include <string>
#include <utility>
#include <vector>

#include "platform/app/engine_system.h"
#include "platform/math/color.h"
#include "platform/render/graphics_device.h"

namespace Platform {

class Camera;
class MeshRenderer;

class Renderer final : public EngineSystem {
public:
    explicit Renderer(GraphicsDevice& device);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of the running backend, or null (headless runs draw nothing).
    static Renderer* Instance();

    void Render() override;

    GraphicsDevice& Device() { return device_; }
    int LastFrameDrawCalls() const { return lastDrawCalls_; }
    // Interface draw list drawn over the scene (on by default; picture tests of the 3D alone turn it off).
    bool drawInterface = true;
    // While false, Render draws nothing: the backend's start-up frames, which nobody sees.
    bool drawing = true;

    // Reads the screen as the last Render() left it, before the backend presents it. Rows from the
    // bottom up; alpha is forced opaque, as the screen shows it.
    bool ReadScreen(std::vector<Color32>& pixels, int& width, int& height);
    // ReadScreen, written to a PNG file.
    bool SaveScreen(const std::string& path);
    // Saves the screen to this file once the current frame has been drawn.
    void RequestScreenshot(std::string path) { pendingScreenshots_.push_back(std::move(path)); }

private:
    struct Transparent {
        const MeshRenderer* renderer;
        float distance;
    };
    void RenderCamera(Camera& camera);
    void DrawLines(const Camera& camera);
    void DrawParticles(const Camera& camera);

    GraphicsDevice& device_;
    std::vector<Camera*> cameras_;
    std::vector<Transparent> transparent_;
    std::vector<DynamicVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<std::string> pendingScreenshots_;
    int lastDrawCalls_ = 0;
};

}  // namespace Platform
