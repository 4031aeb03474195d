#pragma once
// What the furniture model files share: the authored place of a room object, the registration of its
// template, and shorthand for the parts the models are made of.
#include "content/furniture_shapes.h"
#include "kit/props.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/game_object.h"

namespace Velmora::Content {

// Where a piece's room object stands (world coordinates of its base) and which way it faces: a model is
// built facing -z, towards the open front of the room, and turned by yaw degrees about its base.
struct FurnitureModelPlace {
    Platform::Vector3 base;
    float yaw = 0.0f;
    // Builds the piece's parts under its model, whose origin is the base.
    void (*parts)(Platform::Transform& model) = nullptr;
};

void RegisterFurnitureModel(const char* name, const FurnitureModelPlace& place);

void RegisterOfficeModels();
void RegisterBedroomModels();
void RegisterLivingRoomModels();

// A lit box of one colour under parent.
inline Platform::GameObject& Block(const char* name, Platform::Transform& parent, Platform::Color color,
                                   Platform::Vector3 position, Platform::Vector3 size, Platform::Vector3 euler = {}) {
    return Kit::Prop(Platform::PrimitiveType::Box, name, parent, color, position, size, euler);
}
// A lit upright cylinder of one colour from its centre, radius and height.
inline Platform::GameObject& Rod(const char* name, Platform::Transform& parent, Platform::Color color,
                                 Platform::Vector3 centre, float radius, float height, Platform::Vector3 euler = {}) {
    return Kit::Prop(Platform::PrimitiveType::Cylinder, name, parent, color, centre,
                     {radius * 2.0f, height * 0.5f, radius * 2.0f}, euler);
}
// A lit ellipsoid of one colour from its centre and size.
inline Platform::GameObject& Blob(const char* name, Platform::Transform& parent, Platform::Color color,
                                  Platform::Vector3 centre, Platform::Vector3 size, Platform::Vector3 euler = {}) {
    return Kit::Prop(Platform::PrimitiveType::Sphere, name, parent, color, centre, size, euler);
}

// A lit box (or, when round, a cylinder) of one colour reaching from one point to another.
Platform::GameObject& Beam(const char* name, Platform::Transform& parent, Platform::Color color, Platform::Vector3 from,
                           Platform::Vector3 to, float thickness, bool round = false);

}  // namespace Velmora::Content
