#pragma once
// Puts the player's furniture in the room: at start every owned piece the room shows is spawned from
// its room-object template (each at the template's own place), hiding the placeholder it stands in for
// and any older piece it upgrades; a piece bought later pops in with sparkles. The placeholders
// register themselves (ReplaceableFurniture) when they are enabled, before this starts.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/furniture.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"

namespace Platform {
class GameObject;
class ParticleBurst;
}  // namespace Platform

namespace Velmora {

class SpawnedFurnitureManager : public Platform::Component, public Platform::SingleInstance<SpawnedFurnitureManager> {
public:
    // Placeholders by id; none until the first one registers.
    std::optional<std::map<std::string, Platform::Ref<Platform::GameObject>>> replaceableFurniture;
    // Spawned room objects by furniture uuid.
    std::map<std::string, Platform::Ref<Platform::GameObject>> spawnedFurniture;
    // Pieces an owned upgrade has replaced: never spawned.
    std::vector<std::string> dontSpawnList;
    // The pop-in's sparkles.
    Platform::Ref<Platform::ParticleBurst> spawnParticles;

    // Sets id to obj, replacing an earlier placeholder of the same id.
    void RegisterReplaceableFurnitureID(const std::string& id, Platform::GameObject& obj);
    // A piece was equipped: it takes its place in the room with the pop-in.
    void HandleFurnitureEquipped(const Furniture& f);

    // The room object of a piece, or nullptr when it shows none (tests and tools).
    Platform::GameObject* SpawnedObject(const std::string& uuid) const;
    bool StartSpawnDone() const { return startSpawnDone; }
    // Placeholders had registered when the room was first furnished; without any the scene is no
    // furnished room (a bare test scene) and later purchases place nothing either.
    bool FurnishedRoom() const { return furnishedRoom; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HidePlaceholder(const std::string& id);
    void HideSpawned(const std::string& uuid);
    Platform::GameObject* SpawnRoomObject(const Furniture& f);

    Platform::Subscription furnitureEquipped;
    bool startSpawnDone = false;
    bool furnishedRoom = false;
};

}  // namespace Velmora
