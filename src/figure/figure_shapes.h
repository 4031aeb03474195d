#pragma once
// The smooth shapes a character figure is made of: turned solids with exact normals (heads, torsos,
// hair caps), limbs that taper from one rounded end to the other, thin tubes along an arc (a smile, a
// brow), and a composer that merges several shapes into one mesh so a hairstyle or a face is one draw.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/render/mesh.h"

namespace Velmora::Figure {

// A solid turned about the y axis from a profile of (radius, height) points running bottom to top,
// smooth everywhere. An end with radius 0 is a pole whose normal points straight down or up. With
// from/to (degrees round the axis from +x towards +z) only that part of the turn is made, open at both
// sides: a curtain of hair that leaves the face free.
std::shared_ptr<Platform::Mesh> SmoothLatheMesh(const std::vector<Platform::Vector2>& profile, int segments = 24,
                                                float fromDegrees = 0.0f, float toDegrees = 360.0f);

// A limb: a sphere of radius topRadius at the origin joined smoothly to one of bottomRadius at
// (0, -length, 0), so two limbs meeting at a joint share the sphere there and bend without a gap.
std::shared_ptr<Platform::Mesh> TaperedCapsuleMesh(float length, float topRadius, float bottomRadius,
                                                   int segments = 18);

// An ellipsoid with the given radii, centred.
std::shared_ptr<Platform::Mesh> EllipsoidMesh(Platform::Vector3 radii, int segments = 20);

// A cap of the unit sphere round +y reaching capDegrees from the pole, its rim tucked a little inwards
// (so a hair cap meets the scalp without a visible edge).
std::shared_ptr<Platform::Mesh> SphereCapMesh(float capDegrees, int segments = 24);

// A ring round the y axis at height 0: a tube of minorRadius bent round a circle of majorRadius (a
// collar, a hem, a hat's band).
std::shared_ptr<Platform::Mesh> RingMesh(float majorRadius, float minorRadius, int segments = 24);

// A round tube of tubeRadius bent along an arc of arcRadius in the xy plane, centred on the arc's middle
// at the origin and bowing towards -y (a smile) over spanDegrees.
std::shared_ptr<Platform::Mesh> ArcTubeMesh(float arcRadius, float tubeRadius, float spanDegrees, int steps = 10);

// Merges shapes into one mesh, each placed by position, rotation and scale and tinted by a vertex
// colour (the material's colour multiplies it).
class MeshComposer {
public:
    MeshComposer& Add(const Platform::Mesh& part, Platform::Vector3 position,
                      Platform::Quaternion rotation = Platform::Quaternion::Identity(),
                      Platform::Vector3 scale = Platform::Vector3::One(),
                      Platform::Color32 tint = {255, 255, 255, 255});
    bool IsEmpty() const { return vertices.empty(); }
    std::shared_ptr<Platform::Mesh> Finish(const char* name);

private:
    std::vector<Platform::Vector3> vertices;
    std::vector<Platform::Vector3> normals;
    std::vector<Platform::Vector2> uvs;
    std::vector<Platform::Color32> colors;
    std::vector<uint32_t> indices;
};

}  // namespace Velmora::Figure
