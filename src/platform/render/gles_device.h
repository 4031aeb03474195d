#pragma once
// The OpenGL ES 3.0 graphics device (desktop through SDL and EGL, the web through WebGL2). Create it
// with a context current on this thread; it uploads meshes and textures when first drawn and again
// when their version moves on, and it keeps every GL object it made until it is destroyed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/graphics_device.h"

namespace Platform {

class GlesDevice final : public GraphicsDevice {
public:
    // With a path, the linked shader programs are kept in that file between runs and loaded from it
    // instead of compiled (see program_cache.h); without, they are compiled every time.
    explicit GlesDevice(std::string programCachePath = {});
    ~GlesDevice() override;

    // False when the shaders did not compile (the log has the driver's message).
    bool IsReady() const { return ready_; }
    // True when the programs came from the cache file rather than from compiling.
    bool ProgramsFromCache() const { return programsFromCache_; }

    void BeginFrame(int screenWidth, int screenHeight) override;
    void SetTarget(RenderTexture* target) override;
    void SetViewport(const PixelRectInt& rect) override;
    void Clear(bool color, bool depth, Color clearColor) override;
    void SetCamera(const CameraState& camera) override;
    void DrawMesh(const Mesh& mesh, const Material& material, const Matrix4x4& localToWorld) override;
    void DrawDynamic(const DynamicVertex* vertices, size_t vertexCount, const uint32_t* indices,
                     size_t indexCount, const Texture* texture) override;
    void DrawInterface(const UIDrawList& list, int screenWidth, int screenHeight) override;
    bool ReadPixels(RenderTexture* source, int x, int y, int width, int height, Color32* out) override;
    void EndFrame() override;
    void ReleaseTexture(Texture& texture) override;
    void ReleaseMesh(Mesh& mesh) override;

    int UploadedTextureCount() const;
    int UploadedMeshCount() const;

private:
    struct Program {
        uint32_t id = 0;
        int model = -1, viewProjection = -1, normalMatrix = -1, mainTexST = -1, color = -1;
        int emission = -1, lightDirection = -1, lightColor = -1, ambient = -1, screenSize = -1;
        uint64_t cameraSerial = 0;  // the camera whose uniforms it holds
    };
    struct TextureSlot {
        const Texture* owner = nullptr;
        uint32_t texture = 0;
        uint32_t framebuffer = 0;
        uint32_t depth = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint8_t filter = 0xff, wrap = 0xff;
        bool renderTarget = false;
    };
    static constexpr int MESH_BUFFERS = 6;
    struct MeshSlot {
        const Mesh* owner = nullptr;
        uint32_t vao = 0;
        uint32_t buffers[MESH_BUFFERS] = {};  // positions, normals, uvs, colours, indices, emissions
        int indexCount = 0;
        bool hasNormals = false, hasUvs = false, hasColors = false, hasEmissions = false;
    };
    enum class Blend : uint8_t { Off, Alpha };

    bool BuildPrograms();
    bool LoadCachedPrograms(const std::string& key);
    void SaveCachedPrograms(const std::string& key);
    void UseProgram(Program& program);
    void ApplyCamera(Program& program);
    TextureSlot* FindTexture(const Texture& texture);
    TextureSlot& EnsureTexture(const Texture& texture);
    void BindTexture(const Texture* texture);
    MeshSlot& EnsureMesh(const Mesh& mesh);
    void SetBlend(Blend blend, bool depthWrite);
    void SetCull(bool cull);
    void ResetState();

    std::string programCachePath_;
    bool programsFromCache_ = false;
    bool ready_ = false;
    Program lit_, unlit_, ui_;
    uint32_t currentProgram_ = 0;
    std::vector<TextureSlot> textures_;
    std::vector<MeshSlot> meshes_;
    uint32_t dynamicVao_ = 0, dynamicBuffers_[2] = {};
    uint32_t uiVao_ = 0, uiBuffers_[2] = {};
    CameraState camera_;
    Matrix4x4 viewProjection_;
    uint64_t cameraSerial_ = 0;
    RenderTexture* target_ = nullptr;
    int screenWidth_ = 0, screenHeight_ = 0;
    PixelRectInt viewport_;
    Blend blend_ = Blend::Off;
    bool depthWrite_ = true;
    bool cull_ = false;
};

}  // namespace Platform
