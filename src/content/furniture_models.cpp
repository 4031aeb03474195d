#include "content/furniture_models.h"

#include <algorithm>
#include <memory>

#include "content/furniture_model_kit.h"
#include "furniture/spawnable_furniture.h"
#include "platform/math/quaternion.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object_template.h"

namespace Velmora::Content {

using namespace Platform;

namespace {

std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}

// The middle of what the model draws, near its top, in world space.
Vector3 SparklePoint(const GameObject& model) {
    std::vector<MeshRenderer*> parts;
    model.GetComponentsInChildren<MeshRenderer>(parts, true);
    Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (const MeshRenderer* part : parts) {
        if (part->mesh == nullptr) continue;
        const Bounds b = part->mesh->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{(corner & 1) ? b.Max().x : b.Min().x, (corner & 2) ? b.Max().y : b.Min().y,
                                (corner & 4) ? b.Max().z : b.Min().z};
            const Vector3 p = part->transform().TransformPoint(local);
            low = Vector3::Min(low, p);
            high = Vector3::Max(high, p);
        }
    }
    if (parts.empty()) return model.transform().Position();
    return {(low.x + high.x) * 0.5f, low.y + (high.y - low.y) * 0.85f, (low.z + high.z) * 0.5f};
}

void BuildRoomObject(GameObject& root, const FurnitureModelPlace& place) {
    root.transform().SetLocalPosition(place.base);
    root.transform().SetLocalEulerAngles({0, place.yaw, 0});
    GameObject& model = GameObject::Create("Model", &root.transform());
    if (place.parts != nullptr) place.parts(model.transform());
    // The pop-in throws its sparkles at the first part it scales: an empty point in the middle of the
    // piece, so they burst out of it rather than from under it, where the piece would hide them. The
    // model itself scales about its base, so the piece grows up from what it stands on.
    GameObject& sparkles = GameObject::Create("SparklePoint", &root.transform());
    sparkles.transform().SetPosition(SparklePoint(model));
    root.AddComponent<SpawnableFurniture>().animateScaleObjects = {Ref<Transform>(sparkles.transform()),
                                                                  Ref<Transform>(model.transform())};
}

}  // namespace

void RegisterFurnitureModel(const char* name, const FurnitureModelPlace& place) {
    Resources::Register(std::make_shared<Template<FurnitureModelPlace>>(name, place, BuildRoomObject));
    std::vector<std::string>& names = Names();
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

GameObject& Beam(const char* name, Transform& parent, Color color, Vector3 from, Vector3 to, float thickness, bool round) {
    const Vector3 span = to - from;
    const float length = span.Magnitude();
    GameObject& beam = round ? Rod(name, parent, color, (from + to) * 0.5f, thickness * 0.5f, length)
                             : Block(name, parent, color, (from + to) * 0.5f, {thickness, length, thickness});
    if (length > 1e-5f) beam.transform().SetLocalRotation(Quaternion::FromToRotation(Vector3::Up(), span / length));
    return beam;
}

void RegisterFurnitureModels() {
    RegisterOfficeModels();
    RegisterBedroomModels();
    RegisterLivingRoomModels();
}

const std::vector<std::string>& FurnitureModelNames() {
    return Names();
}

}  // namespace Velmora::Content
