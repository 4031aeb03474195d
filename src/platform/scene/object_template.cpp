/*
 * Turns templates into live object trees and keeps the named ones in a process-wide list. Spawn
 * makes the root and passes it to the template's Build, with a construction scope open from before
 * the root exists until the return, so waking waits for the whole tree. Register and Load meet
 * only through the name.
 */
#include "platform/scene/object_template.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"

namespace Platform {
namespace {
std::vector<std::shared_ptr<const ObjectTemplate>>& Registry() {
    static std::vector<std::shared_ptr<const ObjectTemplate>> registry;
    return registry;
}
}  // namespace

GameObject& ObjectTemplate::Spawn(Transform* parent) const {
    ConstructionScope scope;
    // A copy spawned into an interface gets a rectangle root, so layouts and anchors place it.
    const bool intoInterface = parent != nullptr && dynamic_cast<RectTransform*>(parent) != nullptr;
    GameObject& root = intoInterface ? GameObject::CreateWith<RectTransform>(name_, parent)
                                     : GameObject::Create(name_, parent);
    Build(root);
    return root;
}

void Resources::Register(std::shared_ptr<const ObjectTemplate> objectTemplate) {
    if (!objectTemplate) return;
    auto& registry = Registry();
    // An earlier template of the same name is dropped first, so names stay unique and Load finds
    // the latest one.
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [&](const auto& t) { return t->Name() == objectTemplate->Name(); }),
                   registry.end());
    registry.push_back(std::move(objectTemplate));
}

std::shared_ptr<const ObjectTemplate> Resources::Load(std::string_view name) {
    for (const auto& t : Registry()) {
        if (t->Name() == name) return t;
    }
    Log::Error("No template named '" + std::string(name) + "'.");
    return nullptr;
}

void Resources::Clear() { Registry().clear(); }

}  // namespace Platform
