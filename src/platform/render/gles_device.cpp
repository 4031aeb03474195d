/*
 * Draws meshes, streamed geometry and the interface through OpenGL ES 3. Textures and meshes are
 * uploaded on first use and again when their version changes; a handle kept on the object, checked
 * against the slot's owner, leads back to the GL names. A frame runs from BeginFrame through
 * target, viewport and camera to the draw calls, then EndFrame. Program, blend, depth-write and
 * cull state are mirrored in members to skip repeated GL calls, so changes to them must update the
 * mirror too. A current GL context is needed from construction to destruction.
 */
#include "platform/render/gles_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/log/log.h"
#include "platform/render/gles_shaders.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/normal_matrix.h"
#include "platform/render/program_cache.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_vertex.h"

namespace Platform {
namespace {

// Locations are not queried or bound by name, so these numbers must equal the ones the vertex
// shaders use. Meshes and dynamic geometry share this set, as both draw with the mesh vertex
// shader.
enum Attribute : GLuint { POSITION = 0, NORMAL = 1, UV = 2, COLOR = 3, EMISSION = 4 };
enum UIAttribute : GLuint { UI_POSITION = 0, UI_COLOR = 1, UI_UV = 2, UI_RECT = 3, UI_CORNER = 4, UI_TEXTURED = 5 };

// Returns 0 on failure, after logging the driver's message cut to the 1024-byte buffer. On success
// the caller owns the shader and must delete it.
GLuint Compile(GLenum kind, const char* source, const char* label) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("Shader ") + label + " did not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertexSource, const char* fragmentSource, const char* label, bool retrievable) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, label);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, label);
    // Both stages are compiled before this test, so one run logs the errors of both. The stage
    // that did compile is deleted here, as no program will own it.
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    // Some drivers only hand a linked program back as a binary when told so before linking.
    if (retrievable) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is just marked for deletion and lives until its program goes, so deleting
    // it now leaves the program as the one thing to clean up.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("Shader program ") + label + " did not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void Uniform(GLint location, Color c) {
    // GL reports -1 for a uniform the program does not have, so one drawing path can serve
    // programs with different uniforms.
    if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}

void Uniform3(GLint location, Color c) {
    if (location >= 0) glUniform3f(location, c.r, c.g, c.b);
}

// Replaces the buffer's whole store. BindStream reads with stride 0, so T must be tightly packed:
// for three floats, 100 elements take 1200 bytes.
template <class T>
void UploadArray(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
                 GL_STATIC_DRAW);
}

// Records one attribute in the vertex array that is bound now. glVertexAttribPointer captures the
// current GL_ARRAY_BUFFER, so the buffer has to be bound first. A stream that is not present is
// switched off, and the shader then reads the constant set with glVertexAttrib.
void BindStream(GLuint buffer, GLuint location, GLint size, GLenum type, bool normalised, bool present) {
    if (!present) {
        glDisableVertexAttribArray(location);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalised ? GL_TRUE : GL_FALSE, 0, nullptr);
}

// Streams a frame's vertices and indices: the whole store is replaced each time, which lets the
// driver hand out fresh memory instead of waiting for the previous draw to finish with it.
void Stream(GLuint vertexBuffer, const void* vertices, size_t vertexBytes, GLuint indexBuffer,
            const uint32_t* indices, size_t indexCount) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STREAM_DRAW);
    // The index buffer binding belongs to the bound vertex array, so callers bind their own array
    // before streaming; otherwise a mesh's array would be left pointing at these indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)), indices,
                 GL_STREAM_DRAW);
}

}  // namespace

GlesDevice::GlesDevice(std::string programCachePath) : programCachePath_(std::move(programCachePath)) {
    ready_ = BuildPrograms();
    textures_.reserve(64);
    meshes_.reserve(64);

    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(2, dynamicBuffers_);
    // The vertex array remembers the attribute pointers and the index buffer, so this layout is
    // described once. Later draws bind the array and refill the same two buffers, whose names do
    // not change.
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffers_[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicBuffers_[1]);
    const GLsizei stride = sizeof(DynamicVertex);
    glEnableVertexAttribArray(POSITION);
    glVertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, position)));
    glEnableVertexAttribArray(COLOR);
    // Normalised bytes reach the shader as 0..1: 255 becomes 1.0 and 51 becomes 0.2.
    glVertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, color)));
    glEnableVertexAttribArray(UV);
    glVertexAttribPointer(UV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, uv)));
    glDisableVertexAttribArray(NORMAL);
    glDisableVertexAttribArray(EMISSION);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(2, uiBuffers_);
    // The interface has its own vertex array because it reuses the location numbers for other
    // data: location 1 is a colour here and a normal for meshes.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffers_[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiBuffers_[1]);
    const GLsizei uiStride = sizeof(UIVertex);
    glEnableVertexAttribArray(UI_POSITION);
    glVertexAttribPointer(UI_POSITION, 3, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(UI_COLOR);
    glVertexAttribPointer(UI_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, uiStride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, color)));
    glEnableVertexAttribArray(UI_UV);
    glVertexAttribPointer(UI_UV, 2, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(UI_RECT);
    glVertexAttribPointer(UI_RECT, 4, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, rect)));
    glEnableVertexAttribArray(UI_CORNER);
    glVertexAttribPointer(UI_CORNER, 2, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, corner)));
    glEnableVertexAttribArray(UI_TEXTURED);
    glVertexAttribPointer(UI_TEXTURED, 1, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, textured)));
    glBindVertexArray(0);

    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        Log::Error("The graphics device met GL error " + std::to_string(error) + " while starting.");
        // The draw methods test ready_ first, so a device that failed to start skips its drawing
        // instead of issuing broken calls.
        ready_ = false;
    }
}

// Clears the handles on the owners as well as deleting the GL objects, so they do not keep stale
// handles. This writes through the stored owner pointers, so a texture or mesh must be released
// before it is destroyed while the device lives.
GlesDevice::~GlesDevice() {
    for (TextureSlot& slot : textures_) {
        if (slot.owner == nullptr) continue;
        const_cast<Texture*>(slot.owner)->gpuHandle = 0;
        const_cast<Texture*>(slot.owner)->gpuVersion = 0;
        glDeleteTextures(1, &slot.texture);
        if (slot.framebuffer != 0) glDeleteFramebuffers(1, &slot.framebuffer);
        if (slot.depth != 0) glDeleteRenderbuffers(1, &slot.depth);
    }
    for (MeshSlot& slot : meshes_) {
        if (slot.owner == nullptr) continue;
        const_cast<Mesh*>(slot.owner)->gpuHandle = 0;
        const_cast<Mesh*>(slot.owner)->gpuVersion = 0;
        glDeleteVertexArrays(1, &slot.vao);
        glDeleteBuffers(MESH_BUFFERS, slot.buffers);
    }
    glDeleteVertexArrays(1, &dynamicVao_);
    glDeleteBuffers(2, dynamicBuffers_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(2, uiBuffers_);
    for (Program* p : {&lit_, &unlit_, &ui_}) {
        if (p->id != 0) glDeleteProgram(p->id);
    }
}

namespace {
struct ProgramSource {
    const char* vertex;
    const char* fragment;
    const char* label;
};
// Ties together the source table, the cache file's expected count and the loops over the program
// arrays. A new program has to be added to each of those in the same order.
constexpr size_t PROGRAM_COUNT = 3;

// In the order of the device's programs: lit, unlit, interface.
const std::array<ProgramSource, PROGRAM_COUNT>& ProgramSources() {
    static const std::array<ProgramSource, PROGRAM_COUNT> sources{{
        {GlesShaders::MESH_VERTEX, GlesShaders::LIT_FRAGMENT, "lit"},
        {GlesShaders::MESH_VERTEX, GlesShaders::UNLIT_FRAGMENT, "unlit"},
        {GlesShaders::UI_VERTEX, GlesShaders::UI_FRAGMENT, "interface"},
    }};
    return sources;
}

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString can return null, from which a std::string must not be built.
    return text != nullptr ? text : "";
}

// A binary fits the driver and the sources it was linked from, so the key takes in vendor,
// renderer, version and the shader texts. An edited shader therefore feeds a different text into
// the key.
std::string CacheKey() {
    std::vector<std::string_view> sources;
    for (const ProgramSource& p : ProgramSources()) {
        sources.push_back(p.vertex);
        sources.push_back(p.fragment);
    }
    return ProgramCacheKey(GlString(GL_VENDOR) + "|" + GlString(GL_RENDERER) + "|" + GlString(GL_VERSION),
                           sources);
}

// A program from the driver's own binary; 0 when the driver no longer takes it.
GLuint LoadBinary(const ProgramBinary& binary) {
    const GLuint program = glCreateProgram();
    glProgramBinary(program, binary.format, binary.bytes.data(), static_cast<GLsizei>(binary.bytes.size()));
    // Loading a binary sets the link status just as linking does, so a refusal is noticed here and
    // not at the first draw.
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    glDeleteProgram(program);
    // A refused binary may leave an error behind, which the device's start-up check would blame on
    // itself; the programs are compiled from source instead.
    while (glGetError() != GL_NO_ERROR) {
    }
    return 0;
}

bool ReadBinary(GLuint program, ProgramBinary& out) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // A length of 0 means the driver offers no binary for this program.
    if (length <= 0) return false;
    out.bytes.resize(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, out.bytes.data());
    out.format = format;
    // The driver may write fewer bytes than it announced, so the buffer is cut to what was
    // written. A negative count is treated as 0 to keep the resize valid.
    out.bytes.resize(static_cast<size_t>(std::max(written, 0)));
    return written > 0 && glGetError() == GL_NO_ERROR;
}
}  // namespace

// Loads all three programs or none. The tests run in order: the file must be readable, must decode
// under this key and must hold exactly PROGRAM_COUNT binaries. On false the ids are left at 0,
// ready for linking from source.
bool GlesDevice::LoadCachedPrograms(const std::string& key) {
    std::string file;
    std::vector<ProgramBinary> binaries;
    if (!ReadProgramCacheFile(programCachePath_, file) || !DecodeProgramCache(file, key, binaries) ||
        binaries.size() != PROGRAM_COUNT) {
        return false;
    }
    Program* programs[] = {&lit_, &unlit_, &ui_};
    for (size_t i = 0; i < binaries.size(); ++i) {
        programs[i]->id = LoadBinary(binaries[i]);
        if (programs[i]->id != 0) continue;
        // A driver update keeps its name but not its binaries: start again from source.
        for (Program* p : programs) {
            if (p->id != 0) glDeleteProgram(p->id);
            p->id = 0;
        }
        return false;
    }
    return true;
}

void GlesDevice::SaveCachedPrograms(const std::string& key) {
    std::vector<ProgramBinary> binaries;
    for (const Program* p : {&lit_, &unlit_, &ui_}) {
        ProgramBinary binary;
        if (!ReadBinary(p->id, binary)) return;  // the driver keeps no binaries: nothing to cache
        binaries.push_back(std::move(binary));
    }
    // A failed write costs just start-up time on the next run, since the programs are already
    // linked, so it is a warning and does not affect the result.
    if (!WriteProgramCacheFile(programCachePath_, EncodeProgramCache(key, binaries))) {
        Log::Warning("The shader programs could not be kept in " + programCachePath_ +
                     "; they are compiled again on the next start.");
    }
}

// Tries the cache first and compiles from source if that fails, then looks up the uniforms either
// way. An empty cache path turns caching off, and then no key is computed. Returns true only when
// all three programs exist.
bool GlesDevice::BuildPrograms() {
    const bool caching = !programCachePath_.empty();
    const std::string key = caching ? CacheKey() : std::string();
    programsFromCache_ = caching && LoadCachedPrograms(key);
    if (!programsFromCache_) {
        Program* programs[] = {&lit_, &unlit_, &ui_};
        for (size_t i = 0; i < PROGRAM_COUNT; ++i) {
            const ProgramSource& source = ProgramSources()[i];
            programs[i]->id = Link(source.vertex, source.fragment, source.label, caching);
        }
        // A partial set is not saved, because loading accepts only a full one.
        if (caching && lit_.id != 0 && unlit_.id != 0 && ui_.id != 0) SaveCachedPrograms(key);
    }
    for (Program* p : {&lit_, &unlit_, &ui_}) {
        if (p->id == 0) continue;
        const GLuint id = p->id;
        p->model = glGetUniformLocation(id, "uModel");
        p->viewProjection = glGetUniformLocation(id, "uViewProjection");
        p->normalMatrix = glGetUniformLocation(id, "uNormalMatrix");
        p->mainTexST = glGetUniformLocation(id, "uMainTexST");
        p->color = glGetUniformLocation(id, "uColor");
        p->emission = glGetUniformLocation(id, "uEmission");
        p->lightDirection = glGetUniformLocation(id, "uLightDirection");
        p->lightColor = glGetUniformLocation(id, "uLightColor");
        p->ambient = glGetUniformLocation(id, "uAmbient");
        p->screenSize = glGetUniformLocation(id, "uScreenSize");
        // glUniform1i writes to the program in use, so the program is made current first. The
        // value is stored in the program, so setting it once is enough.
        glUseProgram(id);
        // Every program samples its one texture from unit 0.
        const GLint sampler = glGetUniformLocation(id, p == &ui_ ? "uTexture" : "uMainTex");
        if (sampler >= 0) glUniform1i(sampler, 0);
    }
    glUseProgram(0);
    return lit_.id != 0 && unlit_.id != 0 && ui_.id != 0;
}

int GlesDevice::UploadedTextureCount() const {
    // Released slots stay in the vector with no owner so that they can be reused, so the vector's
    // size would count too many.
    return static_cast<int>(std::count_if(textures_.begin(), textures_.end(),
                                          [](const TextureSlot& s) { return s.owner != nullptr; }));
}

int GlesDevice::UploadedMeshCount() const {
    return static_cast<int>(
        std::count_if(meshes_.begin(), meshes_.end(), [](const MeshSlot& s) { return s.owner != nullptr; }));
}

// ---- frame and state ----

void GlesDevice::ResetState() {
    glEnable(GL_DEPTH_TEST);
    // With less-or-equal, a surface drawn later at exactly the same depth still passes the test.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    // Front faces wind clockwise on screen in this left-handed engine.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // These must match the GL calls above. The setters skip a call when the mirror already holds
    // the wanted value, so a wrong mirror would leave the wrong state in force.
    blend_ = Blend::Off;
    depthWrite_ = true;
    cull_ = false;
    currentProgram_ = 0;
    glUseProgram(0);
}

void GlesDevice::BeginFrame(int screenWidth, int screenHeight) {
    ResetDrawCalls();
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    // Resetting each frame brings GL and the mirrors back in step, even if something outside the
    // device changed the state in between.
    ResetState();
    SetTarget(nullptr);
    SetViewport({0, 0, screenWidth, screenHeight});
}

void GlesDevice::EndFrame() {
    // With no vertex array bound, index buffer bindings made after the frame cannot alter a mesh's
    // array.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    SetTarget(nullptr);
}

void GlesDevice::SetTarget(RenderTexture* target) {
    // Set before EnsureTexture, which restores the bound target when it builds a framebuffer. When
    // that target is the very texture being built, it binds 0 instead, and the bind at the end of
    // this method then puts the right framebuffer in place. The viewport is not touched, so
    // callers set it themselves.
    target_ = target;
    if (target == nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    const TextureSlot& slot = EnsureTexture(*target);
    glBindFramebuffer(GL_FRAMEBUFFER, slot.framebuffer);
}

void GlesDevice::SetViewport(const PixelRectInt& rect) {
    viewport_ = rect;
    glViewport(rect.x, rect.y, rect.width, rect.height);
}

void GlesDevice::Clear(bool color, bool depth, Color clearColor) {
    if (!color && !depth) return;
    // Clearing honours the scissor box and the depth mask, so both are set for a clear of the viewport.
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport, so the scissor box is what keeps a camera with a part-screen
    // viewport from wiping the rest.
    glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    // The mask stays on afterwards, and the mirror records it; the next draw's SetBlend turns it
    // off again if it needs to.
    if (depth && !depthWrite_) {
        glDepthMask(GL_TRUE);
        depthWrite_ = true;
    }
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
}

void GlesDevice::SetCamera(const CameraState& camera) {
    camera_ = camera;
    viewProjection_ = camera.projection * camera.view;
    // Uniforms live in each program, so a new serial marks the programs' copies as out of date
    // without touching them. Each program then takes the new camera when it is next used.
    ++cameraSerial_;
}

// Makes the program current before ApplyCamera, since glUniform calls act on the program in use.
// Going lit, unlit, lit under one camera switches three times but uploads the camera just once for
// each of the two.
void GlesDevice::UseProgram(Program& program) {
    if (currentProgram_ != program.id) {
        glUseProgram(program.id);
        currentProgram_ = program.id;
    }
    if (program.cameraSerial != cameraSerial_) ApplyCamera(program);
}

void GlesDevice::ApplyCamera(Program& program) {
    program.cameraSerial = cameraSerial_;
    if (program.viewProjection >= 0)
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection_.data());
    if (program.lightDirection >= 0) {
        const Vector3 d = camera_.lightDirection.Normalized();
        glUniform3f(program.lightDirection, d.x, d.y, d.z);
    }
    Uniform3(program.lightColor, camera_.lightColor);
    Uniform3(program.ambient, camera_.ambient);
}

// Changes blending and depth writes independently, each only when it differs from the mirror.
// While blending is on, alpha adds up as source + destination * (1 - source): 0.5 over 0.5 gives
// 0.75, and anything over 1 stays 1.
void GlesDevice::SetBlend(Blend blend, bool depthWrite) {
    if (blend != blend_) {
        if (blend == Blend::Off) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Straight alpha for colour; the destination's alpha only ever grows, so a captured
            // screen stays opaque where it was opaque.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        blend_ = blend;
    }
    if (depthWrite != depthWrite_) {
        glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
        depthWrite_ = depthWrite;
    }
}

void GlesDevice::SetCull(bool cull) {
    if (cull == cull_) return;
    if (cull) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    cull_ = cull;
}

// ---- textures ----

GlesDevice::TextureSlot* GlesDevice::FindTexture(const Texture& texture) {
    // The handle is the slot's index plus one, which leaves 0 free to mean not uploaded.
    const uint32_t handle = texture.gpuHandle;
    // A handle from another device (or one since released) points at a slot this texture does not own.
    if (handle == 0 || handle > textures_.size()) return nullptr;
    TextureSlot& slot = textures_[handle - 1];
    return slot.owner == &texture ? &slot : nullptr;
}

// Returns the texture's slot, bringing GL up to date first, and leaves the texture bound to the
// active unit. Storage, filter, wrap and framebuffer are checked separately, so changing just the
// filter does not upload the pixels again. The reference is good only until another texture is
// added, as the vector may then move its slots.
GlesDevice::TextureSlot& GlesDevice::EnsureTexture(const Texture& texture) {
    TextureSlot* slot = FindTexture(texture);
    auto& mutableTexture = const_cast<Texture&>(texture);
    if (slot == nullptr) {
        size_t index = 0;
        while (index < textures_.size() && textures_[index].owner != nullptr) ++index;
        // The first slot without an owner is reused: with owners A, none, C the new texture takes
        // index 1 and handle 2. The vector grows only when no slot is free.
        if (index == textures_.size()) textures_.emplace_back();
        slot = &textures_[index];
        *slot = TextureSlot{};
        slot->owner = &texture;
        slot->renderTarget = dynamic_cast<const RenderTexture*>(&texture) != nullptr;
        glGenTextures(1, &slot->texture);
        mutableTexture.gpuHandle = static_cast<uint32_t>(index + 1);
        mutableTexture.gpuVersion = 0;
    }
    glBindTexture(GL_TEXTURE_2D, slot->texture);
    if (slot->version != texture.Version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Pixels are passed only if there is exactly one per texel: 256 x 128 needs 32768.
        // Otherwise GL gets a null pointer and just allocates the storage, which is enough for a
        // texture that will be drawn into.
        const bool hasPixels = texture.Pixels().size() ==
                               static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.Height());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE,
                     hasPixels && !texture.Pixels().empty() ? texture.Pixels().data() : nullptr);
        slot->version = texture.Version();
        mutableTexture.gpuVersion = texture.Version();
    }
    const auto filter = static_cast<uint8_t>(texture.filter);
    if (slot->filter != filter) {
        const GLint f = texture.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        // GL's default minifying filter expects mipmaps, and just level 0 is uploaded, so the
        // texture cannot be sampled properly until one of these two filters is set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        slot->filter = filter;
    }
    const auto wrap = static_cast<uint8_t>(texture.wrap);
    if (slot->wrap != wrap) {
        const GLint w = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
        slot->wrap = wrap;
    }
    // The framebuffer is built on first use and refreshed when the size changes, because the depth
    // buffer has its own storage and must follow the colour texture's size.
    if (slot->renderTarget &&
        (slot->framebuffer == 0 || slot->width != texture.Width() || slot->height != texture.Height())) {
        const auto& target = static_cast<const RenderTexture&>(texture);
        if (slot->framebuffer == 0) glGenFramebuffers(1, &slot->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, slot->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot->texture, 0);
        if (target.HasDepthBuffer()) {
            if (slot->depth == 0) glGenRenderbuffers(1, &slot->depth);
            glBindRenderbuffer(GL_RENDERBUFFER, slot->depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.Width(), texture.Height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot->depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Render texture '" + texture.name + "' could not be made a drawing target.");
        }
        // Put back whatever target was bound before this texture was first met.
        glBindFramebuffer(GL_FRAMEBUFFER,
                          target_ != nullptr && target_ != &texture ? FindTexture(*target_)->framebuffer : 0);
    }
    // Stored after the framebuffer check above, which needs the old size to notice a change.
    slot->width = texture.Width();
    slot->height = texture.Height();
    return *slot;
}

void GlesDevice::BindTexture(const Texture* texture) {
    // EnsureTexture binds to the active unit, and the samplers read unit 0. A null texture becomes
    // plain white, so a draw does not pick up whatever was bound before.
    glActiveTexture(GL_TEXTURE0);
    EnsureTexture(texture != nullptr ? *texture : *Texture::White());
}

void GlesDevice::ReleaseTexture(Texture& texture) {
    // Looked up before the handle is cleared, since the handle is the way to the slot. A texture
    // this device does not hold has no slot, and only its handle and version are reset.
    TextureSlot* slot = FindTexture(texture);
    texture.gpuHandle = 0;
    texture.gpuVersion = 0;
    if (slot == nullptr) return;
    glDeleteTextures(1, &slot->texture);
    if (slot->framebuffer != 0) glDeleteFramebuffers(1, &slot->framebuffer);
    if (slot->depth != 0) glDeleteRenderbuffers(1, &slot->depth);
    *slot = TextureSlot{};
    // Deleting the bound framebuffer makes GL fall back to framebuffer 0, and target_ follows. A
    // stale pointer here would also be dereferenced by the next target restore.
    if (target_ == &texture) target_ = nullptr;
}

// ---- meshes ----

GlesDevice::MeshSlot& GlesDevice::EnsureMesh(const Mesh& mesh) {
    auto& mutableMesh = const_cast<Mesh&>(mesh);
    MeshSlot* slot = nullptr;
    // The same ownership test as FindTexture: a handle alone is not trusted, because its slot may
    // since have gone to another mesh.
    if (mesh.gpuHandle != 0 && mesh.gpuHandle <= meshes_.size() &&
        meshes_[mesh.gpuHandle - 1].owner == &mesh) {
        slot = &meshes_[mesh.gpuHandle - 1];
    }
    if (slot == nullptr) {
        size_t index = 0;
        while (index < meshes_.size() && meshes_[index].owner != nullptr) ++index;
        if (index == meshes_.size()) meshes_.emplace_back();
        slot = &meshes_[index];
        *slot = MeshSlot{};
        slot->owner = &mesh;
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(MESH_BUFFERS, slot->buffers);
        mutableMesh.gpuHandle = static_cast<uint32_t>(index + 1);
        mutableMesh.gpuVersion = 0;
    }
    // Bound before any upload, since the attribute pointers and the index buffer are recorded in
    // the bound array. It stays bound on return, and DrawMesh relies on that.
    glBindVertexArray(slot->vao);
    if (mesh.gpuVersion != mesh.Version()) {
        const size_t n = mesh.Vertices().size();
        // An optional stream counts as present only with exactly one entry per vertex. A mesh of
        // 24 vertices and no normals uses the constant normal instead of reading past the end of a
        // buffer.
        slot->hasNormals = mesh.Normals().size() == n;
        slot->hasUvs = mesh.Uvs().size() == n;
        slot->hasColors = mesh.Colors().size() == n;
        slot->hasEmissions = mesh.Emissions().size() == n;
        UploadArray(slot->buffers[0], mesh.Vertices());
        if (slot->hasNormals) UploadArray(slot->buffers[1], mesh.Normals());
        if (slot->hasUvs) UploadArray(slot->buffers[2], mesh.Uvs());
        if (slot->hasColors) UploadArray(slot->buffers[3], mesh.Colors());
        if (slot->hasEmissions) UploadArray(slot->buffers[5], mesh.Emissions());
        BindStream(slot->buffers[0], POSITION, 3, GL_FLOAT, false, true);
        BindStream(slot->buffers[1], NORMAL, 3, GL_FLOAT, false, slot->hasNormals);
        BindStream(slot->buffers[2], UV, 2, GL_FLOAT, false, slot->hasUvs);
        BindStream(slot->buffers[3], COLOR, 4, GL_UNSIGNED_BYTE, true, slot->hasColors);
        BindStream(slot->buffers[5], EMISSION, 4, GL_FLOAT, false, slot->hasEmissions);
        // The buffers are positions, normals, UVs, colours, indices and emissions, in slots 0 to
        // 5. The index buffer is bound while the mesh's array is current, so the array keeps it
        // for later draws.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->buffers[4]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)), mesh.Indices().data(),
                     GL_STATIC_DRAW);
        slot->indexCount = mesh.IndexCount();
        mutableMesh.gpuVersion = mesh.Version();
    }
    // Missing streams read the current constant value, which is context state rather than part of
    // the vertex array, so it is set before every draw.
    if (!slot->hasNormals) glVertexAttrib3f(NORMAL, 0, 1, 0);
    if (!slot->hasUvs) glVertexAttrib2f(UV, 0, 0);
    if (!slot->hasColors) glVertexAttrib4f(COLOR, 1, 1, 1, 1);
    if (!slot->hasEmissions) glVertexAttrib4f(EMISSION, 0, 0, 0, 0);
    return *slot;
}

void GlesDevice::ReleaseMesh(Mesh& mesh) {
    const uint32_t handle = mesh.gpuHandle;
    mesh.gpuHandle = 0;
    mesh.gpuVersion = 0;
    // The handle was copied first, so the mesh is reset even when this device does not own it, and
    // no other mesh's slot is touched.
    if (handle == 0 || handle > meshes_.size() || meshes_[handle - 1].owner != &mesh) return;
    MeshSlot& slot = meshes_[handle - 1];
    glDeleteVertexArrays(1, &slot.vao);
    glDeleteBuffers(MESH_BUFFERS, slot.buffers);
    slot = MeshSlot{};
}

// ---- drawing ----

void GlesDevice::DrawMesh(const Mesh& mesh, const Material& material, const Matrix4x4& localToWorld) {
    if (!ready_ || mesh.IndexCount() == 0) return;
    Program& program = material.shader == ShaderKind::Lit ? lit_ : unlit_;
    // Comes first because the uniform calls below act on the program in use.
    UseProgram(program);
    const bool transparent = material.renderMode == RenderMode::Transparent;
    // Transparent surfaces are still tested against depth but do not write it, so they do not hide
    // what is drawn behind them later.
    SetBlend(transparent ? Blend::Alpha : Blend::Off, !transparent);
    SetCull(!material.doubleSided);

    BindTexture(material.mainTexture().get());
    // A location of -1 is ignored by GL, so this call needs no test; the normal matrix is tested
    // to save computing it.
    glUniformMatrix4fv(program.model, 1, GL_FALSE, localToWorld.data());
    if (program.normalMatrix >= 0) {
        glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, NormalMatrix::Of(localToWorld).m);
    }
    Uniform(program.color, material.color());
    const Vector4 st = material.GetVector("_MainTex_ST");
    if (program.mainTexST >= 0) glUniform4f(program.mainTexST, st.x, st.y, st.z, st.w);
    Uniform3(program.emission, material.GetColor("_EmissionColor"));

    // Kept until just before the draw because it leaves the mesh's vertex array bound. The null
    // pointer in the draw call means offset 0 in that array's index buffer.
    const MeshSlot& slot = EnsureMesh(mesh);
    glDrawElements(GL_TRIANGLES, slot.indexCount, GL_UNSIGNED_INT, nullptr);
    CountDrawCall();
}

void GlesDevice::DrawDynamic(const DynamicVertex* vertices, size_t vertexCount, const uint32_t* indices,
                             size_t indexCount, const Texture* texture) {
    if (!ready_ || vertexCount == 0 || indexCount == 0) return;
    UseProgram(unlit_);
    SetBlend(Blend::Alpha, false);
    SetCull(false);
    BindTexture(texture);
    // An identity model matrix means the vertices are taken as world positions already.
    glUniformMatrix4fv(unlit_.model, 1, GL_FALSE, Matrix4x4::Identity().data());
    Uniform(unlit_.color, Color::White());
    if (unlit_.mainTexST >= 0) glUniform4f(unlit_.mainTexST, 1, 1, 0, 0);
    glBindVertexArray(dynamicVao_);
    // These two inputs have no stream in the dynamic array, and their constants belong to the
    // context, so they are set on each draw rather than once in the constructor.
    glVertexAttrib3f(NORMAL, 0, 1, 0);
    glVertexAttrib4f(EMISSION, 0, 0, 0, 0);
    Stream(dynamicBuffers_[0], vertices, vertexCount * sizeof(DynamicVertex), dynamicBuffers_[1], indices,
           indexCount);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
    CountDrawCall();
}

void GlesDevice::DrawInterface(const UIDrawList& list, int screenWidth, int screenHeight) {
    if (!ready_ || list.indices.empty() || list.batches.empty()) return;
    UseProgram(ui_);
    glUniform2f(ui_.screenSize, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    SetBlend(Blend::Alpha, false);
    SetCull(false);
    // Without the depth test the order of the batches decides what lies on top. It is switched on
    // again at the end because meshes drawn later need it.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(uiVao_);
    Stream(uiBuffers_[0], list.vertices.data(), list.vertices.size() * sizeof(UIVertex), uiBuffers_[1],
           list.indices.data(), list.indices.size());
    bool scissor = false;
    for (const UIDrawBatch& batch : list.batches) {
        // Skips a batch that reaches past the index list: with 12 indices, first 6 and count 6 is
        // drawn, first 6 and count 9 is not.
        if (batch.indexCount == 0 || batch.firstIndex + batch.indexCount > list.indices.size()) continue;
        if (batch.clipped) {
            const Rect& r = batch.clipRect;
            // Rounded outwards so that partly covered edge pixels stay: 10.4 to 20.2 becomes 10 to
            // 21, a width of 11.
            const int x0 = static_cast<int>(std::floor(r.XMin())),
                      y0 = static_cast<int>(std::floor(r.YMin()));
            const int x1 = static_cast<int>(std::ceil(r.XMax())), y1 = static_cast<int>(std::ceil(r.YMax()));
            if (x1 <= x0 || y1 <= y0) continue;  // clipped away entirely
            // The scissor test is switched only when clipping starts or stops, while the box
            // itself is set for each clipped batch.
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        BindTexture(batch.texture);
        // The last argument is a byte offset into the index buffer, not an index: firstIndex 6
        // becomes 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
        CountDrawCall();
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

// Copies a block of pixels from a render texture, or from the screen when source is null. The
// caller must provide room for width * height pixels in out.
bool GlesDevice::ReadPixels(RenderTexture* source, int x, int y, int width, int height, Color32* out) {
    if (out == nullptr || width <= 0 || height <= 0) return false;
    RenderTexture* previous = target_;
    if (source != nullptr) {
        // A texture without a slot has no framebuffer to read. This leaves before the target is
        // changed, so there is nothing to restore.
        if (FindTexture(*source) == nullptr) return false;
        SetTarget(source);
    } else {
        // Binds the screen without changing target_; the SetTarget call below binds the previous
        // target again in either case.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    SetTarget(previous);
    // GL errors stay pending until they are read, so one raised by an earlier call also makes this
    // return false.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace Platform
