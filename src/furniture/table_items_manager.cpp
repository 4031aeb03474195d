/*
 * Takes one snapshot of the tracked transforms and writes it back on request, using three origin
 * lists that share their index with trackedItems.
 */
#include "furniture/table_items_manager.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace Velmora {

void TableItemsManager::OnEnable() {
    if (!ClaimInstance()) return;
    // Enabling again must neither append a second set of origins nor record places the items have
    // since moved to.
    if (recorded) return;
    recorded = true;
    for (const auto& item : trackedItems) {
        Platform::Transform* t = item.Get();
        // An empty reference still pushes a placeholder; skipping it would shift later origins
        // onto the wrong items.
        positionOrigins.push_back(t != nullptr ? t->Position() : Platform::Vector3());
        scaleOrigins.push_back(t != nullptr ? t->LocalScale() : Platform::Vector3::One());
        rotationOrigins.push_back(t != nullptr ? t->Rotation() : Platform::Quaternion::Identity());
    }
}

void TableItemsManager::ResetItems() {
    for (size_t i = 0; i < trackedItems.size() && i < positionOrigins.size(); ++i) {
        Platform::Transform* t = trackedItems[i].Get();
        if (t == nullptr) continue;
        t->SetPosition(positionOrigins[i]);
        t->SetLocalScale(scaleOrigins[i]);
        t->SetRotation(rotationOrigins[i]);
    }
}

}  // namespace Velmora
