/*
 * On being enabled, hands its id and game object to the furniture placer, or logs a warning and
 * changes nothing when none is found.
 */
#include "furniture/replaceable_furniture.h"

#include "furniture/spawned_furniture_manager.h"
#include "platform/log/log.h"

namespace Velmora {

void ReplaceableFurniture::OnEnable() {
    SpawnedFurnitureManager* placer = SpawnedFurnitureManager::Find();
    if (placer == nullptr) {
        Platform::Log::Warning("Placeholder " + id + " has no furniture placer to register with");
        return;
    }
    placer->RegisterReplaceableFurnitureID(id, gameObject());
}

}  // namespace Velmora
