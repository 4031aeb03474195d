/*
 * Draws a frame: each enabled camera in order of depth, then the interface over the whole screen,
 * then any screenshots asked for. For each camera it sets target, viewport and camera state, draws
 * opaque meshes at once, then transparent ones from far to near, and last lines and particles. The
 * registry supplies the components and the graphics device does the drawing. The camera,
 * transparency and geometry lists are members, reused so that their memory carries over from frame
 * to frame.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/app/screen.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/render/view_volume.h"
#include "platform/ui/ui_system.h"

namespace Platform {
namespace {

// The renderer constructed last; not owned.
Renderer* instance = nullptr;

// Insertion sort: stable, in place and allocation-free (std::stable_sort takes a buffer from the
// heap), and quick on the short, mostly already ordered lists a frame has.
template <class T, class Less>
void StableSortInPlace(std::vector<T>& items, Less less) {
    // Everything before i is already in order. An item moves only past those it is strictly less
    // than, so equal items keep their order.
    for (size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

// RenderCamera follows the mesh and material pointers without further checks, relying on this
// test.
bool Drawable(const MeshRenderer& r) {
    return r.mesh != nullptr && r.material != nullptr && r.mesh->IndexCount() > 0 &&
           !r.gameObject().IsDestroyPending();
}

PixelRectInt ToPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.XMin())), y0 = static_cast<int>(std::lround(r.YMin()));
    const int x1 = static_cast<int>(std::lround(r.XMax())), y1 = static_cast<int>(std::lround(r.YMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

Renderer::Renderer(GraphicsDevice& device) : device_(device) {
    if (instance != nullptr) Log::Warning("A second renderer replaces the first one.");
    instance = this;
    cameras_.reserve(8);
    transparent_.reserve(64);
    vertices_.reserve(1024);
    indices_.reserve(1536);
}

Renderer::~Renderer() {
    // A newer renderer may have taken over, and its registration must survive this one's end.
    if (instance == this) instance = nullptr;
}

Renderer* Renderer::Instance() {
    return instance;
}

void Renderer::Render() {
    // Screenshots asked for while drawing is off stay queued until a frame is drawn.
    if (!drawing) return;
    const int width = Screen::Width(), height = Screen::Height();
    device_.BeginFrame(width, height);

    const auto& cameras = RenderRegistry::Cameras().Items();
    // Sorted as a copy, because the registry's own list must stay in the order of enabling.
    cameras_.assign(cameras.begin(), cameras.end());
    // Cameras of equal depth draw in the order they were enabled.
    StableSortInPlace(cameras_, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    bool screenDrawn = false;
    for (Camera* camera : cameras_) {
        if (camera->gameObject().IsDestroyPending()) continue;
        RenderCamera(*camera);
        // A camera that draws into a texture leaves the screen untouched, so it does not count.
        screenDrawn = screenDrawn || camera->targetTexture == nullptr;
    }

    // The last camera may have left a texture as target or a viewport smaller than the screen, and
    // the interface needs the whole of it.
    device_.SetTarget(nullptr);
    device_.SetViewport({0, 0, width, height});
    // Without a camera the screen would show whatever the last frame left; an interface-only screen
    // still needs a clean background.
    if (!screenDrawn) device_.Clear(true, true, Color::Black());
    if (drawInterface) {
        if (const UISystem* ui = UISystem::Instance()) {
            if (!ui->DrawList().batches.empty()) device_.DrawInterface(ui->DrawList(), width, height);
        }
    }
    device_.EndFrame();
    lastDrawCalls_ = device_.DrawCalls();

    if (!pendingScreenshots_.empty()) {
        // Read back after the interface is drawn, so the pictures include it.
        for (const std::string& path : pendingScreenshots_) SaveScreen(path);
        pendingScreenshots_.clear();
    }
}

void Renderer::RenderCamera(Camera& camera) {
    device_.SetTarget(camera.targetTexture);
    device_.SetViewport(ToPixels(camera.PixelRect()));
    switch (camera.clearFlags) {
        case CameraClear::SolidColor:
            device_.Clear(true, true, camera.backgroundColor);
            break;
        case CameraClear::DepthOnly:
            // Keeps the colours already there, so this camera's picture lies over the earlier one
            // while its depths start afresh.
            device_.Clear(false, true, camera.backgroundColor);
            break;
        case CameraClear::Nothing:
            break;
    }

    CameraState state;
    state.view = camera.ViewMatrix();
    state.projection = camera.ProjectionMatrix();
    state.position = camera.transform().Position();
    state.ambient = RenderSettings::AmbientLight();
    // Without a main light the state keeps its default light values.
    if (const Light* light = Light::Main()) {
        state.lightDirection = light->Direction();
        state.lightColor = light->color * light->intensity;
        state.lightColor.a = 1.0f;
    }
    device_.SetCamera(state);

    transparent_.clear();
    // The view applies first, then the projection; the product is made once and serves the
    // visibility test of every mesh.
    const Matrix4x4 viewProjection = state.projection * state.view;
    for (const MeshRenderer* r : RenderRegistry::MeshRenderers().Items()) {
        // What lies wholly outside the view (the rooms beside the one looked at) costs the GPU nothing.
        if (!Drawable(*r) || !MayBeSeen(viewProjection, r->WorldBounds())) continue;
        if (r->material->renderMode == RenderMode::Transparent) {
            // The squared distance sorts the same way as the distance and saves a square root: 2
            // and 3 become 4 and 9.
            const float distance = (r->WorldBounds().center - state.position).SqrMagnitude();
            transparent_.push_back({r, distance});
            continue;
        }
        device_.DrawMesh(*r->mesh, *r->material, r->transform().LocalToWorldMatrix());
    }
    // Far to near, because blending mixes each surface with what is already behind it. Equal
    // distances keep the registry's order.
    StableSortInPlace(transparent_,
                      [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
    for (const Transparent& t : transparent_) {
        device_.DrawMesh(*t.renderer->mesh, *t.renderer->material,
                         t.renderer->transform().LocalToWorldMatrix());
    }

    // Lines and particles come after the meshes and are not sorted among the transparent ones.
    DrawLines(camera);
    DrawParticles(camera);
}

void Renderer::DrawLines(const Camera& camera) {
    const Vector3 position = camera.transform().Position();
    const Vector3 forward = camera.transform().Forward();
    for (const LineRenderer* line : RenderRegistry::LineRenderers().Items()) {
        if (line->gameObject().IsDestroyPending()) continue;
        // One pair of buffers serves every line and burst in turn, so DrawDynamic must be done
        // with the data when it returns.
        vertices_.clear();
        indices_.clear();
        line->AppendGeometry(position, forward, camera.orthographic, vertices_, indices_);
        if (indices_.empty()) continue;
        const Texture* texture = line->texture ? line->texture.get() : Texture::White().get();
        device_.DrawDynamic(vertices_.data(), vertices_.size(), indices_.data(), indices_.size(), texture);
    }
}

void Renderer::DrawParticles(const Camera& camera) {
    // The camera's right and up axes are the same for every burst, so they are fetched once.
    const Vector3 right = camera.transform().Right();
    const Vector3 up = camera.transform().Up();
    for (const ParticleBurst* burst : RenderRegistry::ParticleBursts().Items()) {
        if (burst->AliveCount() == 0 || burst->gameObject().IsDestroyPending()) continue;
        vertices_.clear();
        indices_.clear();
        burst->AppendGeometry(right, up, vertices_, indices_);
        const Texture* texture = burst->texture ? burst->texture.get() : ParticleBurst::SoftDot().get();
        device_.DrawDynamic(vertices_.data(), vertices_.size(), indices_.data(), indices_.size(), texture);
    }
}

bool Renderer::ReadScreen(std::vector<Color32>& pixels, int& width, int& height) {
    width = Screen::Width();
    height = Screen::Height();
    // Widened before multiplying, so the product is not computed in int.
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (!device_.ReadPixels(nullptr, 0, 0, width, height, pixels.data())) return false;
    // Drawing can leave any alpha behind; a picture of the screen should be opaque.
    for (Color32& p : pixels) p.a = 255;
    return true;
}

bool Renderer::SaveScreen(const std::string& path) {
    std::vector<Color32> pixels;
    int width = 0, height = 0;
    if (!ReadScreen(pixels, width, height)) {
        Log::Error("Could not read the screen back for " + path + ".");
        return false;
    }
    return WritePng(path, width, height, pixels.data());
}

}  // namespace Platform
