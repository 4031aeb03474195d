#pragma once
// The shader programs of the OpenGL ES 3.0 device, as GLSL ES 3.00 text (the same text runs on
// WebGL2). Attribute locations are fixed here and bound by the device.
namespace Platform::GlesShaders {

// Meshes and CPU-built geometry: position 0, normal 1, uv 2, colour 3.
extern const char* const MESH_VERTEX;
extern const char* const LIT_FRAGMENT;
extern const char* const UNLIT_FRAGMENT;

// The interface: position 0, colour 1, uv 2, rect 3, corner 4.
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;

}  // namespace Platform::GlesShaders
