#pragma once
// Soft shapes: boxes with rounded edges (cushions, mattresses, cabinets that should not look like
// crates, shoes) and turned solids (lamp shades, pots, cups, a figure's limbs and head), each a small
// mesh of its own, lit like the primitives and merged with them.
#include <memory>
#include <vector>

#include "platform/math/vector.h"
#include "platform/render/mesh.h"

namespace Velmora::Kit {

// A box of the given size, centred, whose edges and corners are rounded by radius (at most half its
// smallest side). The rounding is smooth-shaded; the flat faces stay flat.
std::shared_ptr<Platform::Mesh> RoundedBoxMesh(Platform::Vector3 size, float radius, int bandSteps = 3);

// A solid turned about the y axis from a profile of (radius, height) points running bottom to top.
// Smooth round the axis; along the profile smooth when asked, else with a crease at every point. An end
// whose radius is not zero is closed with a flat cap when caps is set.
std::shared_ptr<Platform::Mesh> LatheMesh(const std::vector<Platform::Vector2>& profile, int segments = 28,
                                          bool smooth = true, bool caps = true);

}  // namespace Velmora::Kit
