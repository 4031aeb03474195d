#pragma once
// The placeholder shapes the game builds its rooms and props from. Sizes follow the usual unit
// conventions, so a default shape scaled by a transform reads as expected:
//   box       1 x 1 x 1, centred
//   sphere    diameter 1 (UV sphere)
//   capsule   radius 0.5, height 2 from tip to tip, along y
//   cylinder  radius 0.5, height 2, along y, with caps
//   plane     10 x 10 in the XZ plane, facing +y, subdivided 10 x 10
//   quad      1 x 1 in the XY plane, facing -z (towards a camera that looks along +z)
// Texture coordinates run from (0, 0) at the bottom-left of each face (spheres: u around from +x,
// v from the bottom pole up).
#include <memory>

#include "platform/math/vector.h"
#include "platform/render/mesh.h"

namespace Platform {

enum class PrimitiveType : uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad };

std::shared_ptr<Mesh> CreateBoxMesh(Vector3 size = Vector3::One());
std::shared_ptr<Mesh> CreateSphereMesh(float radius = 0.5f, int segments = 32, int rings = 16);
std::shared_ptr<Mesh> CreateCapsuleMesh(float radius = 0.5f, float height = 2.0f, int segments = 32,
                                        int rings = 16);
std::shared_ptr<Mesh> CreateCylinderMesh(float radius = 0.5f, float height = 2.0f, int segments = 32);
std::shared_ptr<Mesh> CreatePlaneMesh(float size = 10.0f, int subdivisions = 10);
std::shared_ptr<Mesh> CreateQuadMesh(Vector2 size = Vector2::One());

// One shared mesh of each shape at its default size, so a room full of boxes uploads one box. Shared
// by every user: make your own with the functions above before editing one.
const std::shared_ptr<Mesh>& PrimitiveMesh(PrimitiveType type);

}  // namespace Platform
