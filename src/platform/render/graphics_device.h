#pragma once
// What the renderer needs from a graphics API. The OpenGL ES 3.0 device (desktop and web) is the real
// one; tests substitute a recording device, and a headless run has none at all. Only the device's own
// source file includes graphics headers, so nothing above this line knows which API draws.
#include <cstddef>
#include <cstdint>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector.h"

namespace Platform {

class Material;
class Mesh;
class RenderTexture;
class Texture;
struct UIDrawList;

// The vertex of geometry built on the CPU each frame (lines, particles), already in world space.
struct DynamicVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
};

struct PixelRectInt {
    int x = 0, y = 0, width = 0, height = 0;
};

// What a camera pass sets up before it draws.
struct CameraState {
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    Vector3 lightDirection{0, -1, 0};   // the way the light travels, unit length
    Color lightColor = Color::Black();  // colour times intensity; black without a light
    Color ambient = Color::Black();
};

class GraphicsDevice {
public:
    GraphicsDevice();
    virtual ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // The device of this process, or null (headless). Textures and meshes hand their GPU copies back
    // to it when they are destroyed.
    static GraphicsDevice* Current();

    // Starts a frame on a default framebuffer of this size; the draw call count starts again at 0.
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    // Where the next passes draw: a render texture, or the screen when null.
    virtual void SetTarget(RenderTexture* target) = 0;
    virtual void SetViewport(const PixelRectInt& rect) = 0;
    virtual void Clear(bool color, bool depth, Color clearColor) = 0;
    virtual void SetCamera(const CameraState& camera) = 0;
    virtual void DrawMesh(const Mesh& mesh, const Material& material, const Matrix4x4& localToWorld) = 0;
    // Camera-facing quads and strips built on the CPU: unlit, vertex colour times texture, blended.
    virtual void DrawDynamic(const DynamicVertex* vertices, size_t vertexCount, const uint32_t* indices,
                             size_t indexCount, const Texture* texture) = 0;
    // The interface over the whole screen, in screen pixels (origin bottom-left).
    virtual void DrawInterface(const UIDrawList& list, int screenWidth, int screenHeight) = 0;
    // Reads a rectangle of the screen (or of a render texture) into RGBA bytes, rows from the bottom.
    virtual bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, Color32* out) = 0;
    // Finishes the frame (the screen is bound again for the backend's swap).
    virtual void EndFrame() = 0;

    virtual void ReleaseTexture(Texture& texture) = 0;
    virtual void ReleaseMesh(Mesh& mesh) = 0;

    int DrawCalls() const { return drawCalls_; }

protected:
    void CountDrawCall() { ++drawCalls_; }
    void ResetDrawCalls() { drawCalls_ = 0; }

private:
    int drawCalls_ = 0;
};

}  // namespace Platform
