#pragma once
// The central component: the one game manager that survives scene loads. It owns the game state, runs
// start-up, catches the needs up with the time the game was away, and records the time and the needs
// whenever the game is suspended or quits.
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "data/furniture.h"
#include "data/minigame_definition.h"
#include "minigames/framework/minigame_host.h"
#include "data/need_resource_data.h"
#include "platform/events/static_event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "platform/text/culture.h"

namespace Velmora {

class CameraSystem;
class Minigame;
class NeedsManager;
class QuestSystem;
class SpawnedFurnitureManager;

// Where the camera looks at one zone of the home in the furniture shop.
struct FurnitureZoneCameraData {
    FurnitureZone zone = FurnitureZone::Office;
    // The glide's viewpoint.
    Platform::Ref<Platform::Transform> camTransform;
    // The drop-in's viewpoint for groups with choresImprovements1.
    Platform::Ref<Platform::Transform> camTransform2;
};

using GameStateEvent = Platform::StaticEvent<GameState>;

class GameManager : public Platform::Component, public MinigameHost, public Platform::SingleInstance<GameManager> {
public:
    static GameStateEvent OnGameStateChanged;

    // Absences this short change nothing, so a quick glance away is not a catch-up.
    static constexpr float MIN_CATCH_UP_SECONDS = 10.0f;
    static constexpr int MAIN_SCENE_INDEX = 1;
    static constexpr int TARGET_FRAME_RATE = 60;

    // The minigame templates launched in the idle mode; an index into this list names a minigame.
    MinigameTemplates minigames;
    // The spawned copy of the running minigame, or none.
    Platform::Ref<Minigame> activeMiniGame;

    GameState CurrentGameState() const { return currentGameState; }
    NeedsManager* Needs() const;
    bool StartCalled() const { return startCalled; }

    // The current group's furniture catalogue, in authored order.
    static const std::vector<Furniture>& GetAllFurniture();
    // The shop's order (unlock level, then cost), worked out on the first call and kept for the run.
    const std::vector<const Furniture*>& GetSortedFurniture();
    // Glides the camera to the zone's viewpoint at field of view 60, or for choresImprovements1 groups
    // drops in to its other viewpoint at 80; nothing for a zone without a record.
    void MoveCameraToFurnitureZone(FurnitureZone zone);
    // Forwards to the furniture placer.
    void RegisterReplaceableFurnitureID(const std::string& id, Platform::GameObject& obj);

    // The player's character in the main scene, handed over by its avatar assigner. The first caller
    // wins; a destroyed avatar (the scene built again) reads as none, so the new scene's may take it.
    void SetPlayerAvatar(Platform::GameObject& newAvatar);
    Platform::Ref<Platform::GameObject> playerAvatar;

    static constexpr float FURNITURE_ZONE_FOV = 60.0f;
    static constexpr float FURNITURE_ZONE_DROP_IN_FOV = 80.0f;
    // Given by the scene: the furniture placer and one camera record per zone.
    Platform::Ref<SpawnedFurnitureManager> spawnedFurnitureManager;
    std::vector<FurnitureZoneCameraData> zoneInfo;

    // The needs open at the current level; built on first use and grown by promotions.
    const std::vector<const NeedResourceData*>& GetUnlockedNeeds();
    // The combined per-second change the unlocked tasks of the current job apply to this need.
    float CurrentWorkTaskDecreaseRate(const NeedResourceData& need) const;

    // The quest system on the game manager's own object (quest groups play with it).
    Platform::Ref<QuestSystem> quests;

    // The camera's viewpoint of the idle room.
    Platform::Ref<Platform::Transform> idleCameraTransform;
    // The camera system on the current main camera.
    CameraSystem* CamSystem() const;

    // Spawns, initialises and begins the template at this index; refused while a minigame runs.
    void GoToMinigame(int index);
    // The positions in minigames, ascending, of the templates that restore this need in full.
    std::vector<int> GetMinigamesIndicesWhichIncreaseStat(const NeedResourceData& need) const;

    // The state switch the minigame launcher drives; the needs stand still while a minigame runs.
    void SetGameState(GameState state);

    // The seconds since the saved suspend time, or none when there is nothing trustworthy to catch up
    // with: no saved time, a text that does not read as a "G" date, or a time after now (the clock was
    // set back).
    static std::optional<float> SecondsAway(const std::string& suspended, const Platform::DateTime& now);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    void FindCoreComponents();
    void HandleGroupChanged();
    void HandleLevelUp(int32_t level);
    void LoadData();
    void SaveData();
    void HandleActiveMinigameComplete(bool overrideUI);
    void ReturnToIdle();

    std::optional<std::vector<const NeedResourceData*>> unlockedNeeds;
    std::optional<std::vector<const Furniture*>> cachedSortedFurniture;
    Platform::Ref<NeedsManager> needs;
    Platform::Ref<CameraSystem> camSystem;
    bool startCalled = false;
    GameState currentGameState = GameState::IdleTask;
    std::vector<Platform::Subscription> subscriptions;
    Platform::Subscription activeMinigameCompletion;
    Platform::Subscription winScreenDismissed;
};

}  // namespace Velmora
