#pragma once
// Soft shapes for the home's furniture: boxes with rounded edges (cushions, mattresses, cabinets that
// should not look like crates) and turned solids (lamp shades, pots, vases, cups), each a small mesh of
// its own, lit like the kit's primitives and merged with them.
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/mesh.h"
#include "platform/scene/game_object.h"

namespace Velmora::Content {

// A box of the given size, centred, whose edges and corners are rounded by radius (at most half its
// smallest side). The rounding is smooth-shaded; the flat faces stay flat.
std::shared_ptr<Platform::Mesh> RoundedBoxMesh(Platform::Vector3 size, float radius, int bandSteps = 3);

// A solid turned about the y axis from a profile of (radius, height) points running bottom to top.
// Smooth round the axis; along the profile smooth when asked, else with a crease at every point. An end
// whose radius is not zero is closed with a flat cap when caps is set.
std::shared_ptr<Platform::Mesh> LatheMesh(const std::vector<Platform::Vector2>& profile, int segments = 28,
                                          bool smooth = true, bool caps = true);

// A lit rounded box of one colour under parent, centred at position.
Platform::GameObject& SoftBox(const char* name, Platform::Transform& parent, Platform::Color color,
                              Platform::Vector3 position, Platform::Vector3 size, float radius,
                              Platform::Vector3 euler = {});

// A lit turned solid of one colour under parent, its profile's origin at position.
Platform::GameObject& Turned(const char* name, Platform::Transform& parent, Platform::Color color,
                             Platform::Vector3 position, const std::vector<Platform::Vector2>& profile,
                             bool smooth = true, Platform::Vector3 euler = {});

// Makes a part glow with its own light (a lit bulb, a screen, embers).
void Glow(Platform::GameObject& part, Platform::Color emission);

}  // namespace Velmora::Content
