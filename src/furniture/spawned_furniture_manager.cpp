/*
 * Keeps the room's objects in step with the furniture the player has equipped. Placeholders must
 * register before Start, which hides those taken over and spawns the planned pieces at full size.
 * From then on the equip event brings in single pieces with a pop-in. Both paths spawn through
 * SpawnRoomObject, which records each object by uuid so that a later upgrade can find and hide it.
 */
#include "furniture/spawned_furniture_manager.h"

#include <algorithm>

#include "data/furniture_data.h"
#include "furniture/furniture_rules.h"
#include "furniture/spawnable_furniture.h"
#include "platform/log/log.h"
#include "platform/render/particle_burst.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"

namespace Velmora {

void SpawnedFurnitureManager::Awake() {
    ClaimInstance();
}

void SpawnedFurnitureManager::OnEnable() {
    // The handler captures this, so OnDisable drops the subscription to stop events reaching a
    // disabled placer.
    furnitureEquipped = PlayerStats::SubscribeFurnitureEquipped([this](const Furniture& f) { HandleFurnitureEquipped(f); });
}

void SpawnedFurnitureManager::OnDisable() {
    furnitureEquipped.Reset();
}

void SpawnedFurnitureManager::RegisterReplaceableFurnitureID(const std::string& id, Platform::GameObject& obj) {
    // The map comes into being with the first placeholder, and Start takes its existence as the
    // sign of a furnished room.
    if (!replaceableFurniture) replaceableFurniture.emplace();
    (*replaceableFurniture)[id] = Platform::Ref<Platform::GameObject>(obj);
}

void SpawnedFurnitureManager::Start() {
    // A placer that is not the claimed instance spawns nothing, so the room is not furnished
    // twice.
    if (!IsInstance()) return;
    startSpawnDone = true;
    // A scene without placeholders is not a furnished room (a test's bare scene): nothing to place.
    if (!replaceableFurniture) {
        replaceableFurniture.emplace();
        return;
    }
    furnishedRoom = true;
    spawnedFurniture.clear();
    dontSpawnList.clear();
    const ABVariables& group = ABManager::Instance().CurrentABVars();
    // Every replaced piece is known before anything spawns, so however long a chain of upgrades is and
    // however the catalogue orders it, only its newest owned piece shows.
    const FurnitureRoomPlan plan = PlanFurnitureRoom(FurnitureCatalogue(group), group, PlayerStats::Instance());
    for (const Furniture* replaced : plan.replaced) dontSpawnList.push_back(replaced->uuid);
    for (const std::string& id : plan.hiddenPlaceholders) HidePlaceholder(id);
    for (const Furniture* shown : plan.shown) {
        if (Platform::GameObject* spawned = SpawnRoomObject(*shown)) {
            if (auto* piece = spawned->GetComponent<SpawnableFurniture>()) piece->Settle();
        }
    }
}

void SpawnedFurnitureManager::HandleFurnitureEquipped(const Furniture& f) {
    if (!furnishedRoom) return;  // before the start-up spawn, which places it with the rest, or no room
    // An entry stays after its object is hidden, so equipping an already spawned piece again
    // neither duplicates it nor brings it back.
    if (spawnedFurniture.contains(f.uuid)) return;
    const ABVariables& group = ABManager::Instance().CurrentABVars();
    if (!f.replaceableFurnitureID.empty()) HidePlaceholder(f.replaceableFurnitureID);
    const Furniture* older = f.ReplaceFurniture(group);
    // Hiding the direct predecessor is enough in a chain equipped in order: when desk3 arrives,
    // desk was already hidden by desk2 or never spawned.
    if (older != nullptr) {
        HideSpawned(older->uuid);
        if (std::find(dontSpawnList.begin(), dontSpawnList.end(), older->uuid) == dontSpawnList.end()) {
            dontSpawnList.push_back(older->uuid);
        }
    }
    Platform::GameObject* spawned = SpawnRoomObject(f);
    if (spawned == nullptr) return;
    if (auto* piece = spawned->GetComponent<SpawnableFurniture>()) piece->PlayPopIn(spawnParticles.Get());
}

Platform::GameObject* SpawnedFurnitureManager::SpawnedObject(const std::string& uuid) const {
    // A hidden object is still returned; callers that care whether it shows must check its active
    // state.
    const auto found = spawnedFurniture.find(uuid);
    return found != spawnedFurniture.end() ? found->second.Get() : nullptr;
}

void SpawnedFurnitureManager::HidePlaceholder(const std::string& id) {
    if (!replaceableFurniture) return;
    const auto found = replaceableFurniture->find(id);
    // A piece may name a placeholder that this scene does not have, which is no error.
    if (found == replaceableFurniture->end()) return;
    if (Platform::GameObject* placeholder = found->second.Get()) placeholder->SetActive(false);
}

void SpawnedFurnitureManager::HideSpawned(const std::string& uuid) {
    if (Platform::GameObject* old = SpawnedObject(uuid)) old->SetActive(false);
}

Platform::GameObject* SpawnedFurnitureManager::SpawnRoomObject(const Furniture& f) {
    const std::string& name = FurnitureTemplateOf(f, ABManager::Instance().CurrentABVars());
    if (name.empty()) return nullptr;  // owned and counted, but nothing to see
    const auto roomObject = Platform::Resources::Load(name);
    if (roomObject == nullptr) {
        Platform::Log::Error("No room object \"" + name + "\" for furniture " + f.uuid);
        return nullptr;
    }
    // Spawned objects become children of the placer, so switching the placer off hides them all.
    Platform::GameObject& spawned = roomObject->Spawn(&transform());
    spawnedFurniture[f.uuid] = Platform::Ref<Platform::GameObject>(spawned);
    return &spawned;
}

}  // namespace Velmora
