#pragma once
// Soft shapes for the home's furniture: boxes with rounded edges (cushions, mattresses, cabinets that
// should not look like crates) and turned solids (lamp shades, pots, vases, cups), each a small mesh of
// its own, lit like the kit's primitives and merged with them.
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/mesh.h"
#include "kit/soft_shapes.h"
#include "platform/scene/game_object.h"

namespace Velmora::Content {

using Kit::LatheMesh;
using Kit::RoundedBoxMesh;

// A lit rounded box of one colour under parent, centred at position.
Platform::GameObject& SoftBox(const char* name, Platform::Transform& parent, Platform::Color color,
                              Platform::Vector3 position, Platform::Vector3 size, float radius,
                              Platform::Vector3 euler = {});

// A lit turned solid of one colour under parent, its profile's origin at position.
Platform::GameObject& Turned(const char* name, Platform::Transform& parent, Platform::Color color,
                             Platform::Vector3 position, const std::vector<Platform::Vector2>& profile,
                             bool smooth = true, Platform::Vector3 euler = {});

// Marks where a sleeper lies on a bed model: its mattress's top, height above the model's base.
void MarkSleepSurface(Platform::Transform& bed, float height);

// Makes a part glow with its own light (a lit bulb, a screen, embers).
void Glow(Platform::GameObject& part, Platform::Color emission);

}  // namespace Velmora::Content
