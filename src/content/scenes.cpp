/*
 * Registers a builder for each scene and makes the single instances the main scene stands on.
 * Building the main scene finds or creates those instances first, then hands the game manager to
 * the idle screen's builder; the first scene goes straight to character creation.
 */
#include "content/scenes.h"

#include "content/character_creation_view.h"
#include "content/idle_screen.h"
#include "core/game_manager.h"
#include "minigames/framework/minigame.h"
#include "needs/day_system.h"
#include "needs/needs_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "quests/quest_system.h"
#include "progression/persistent_instances.h"
#include "util/input_system.h"

namespace Velmora::Content {
namespace {

void BuildFirstScene() {
    BuildCharacterCreation();
}

}  // namespace

// The game manager comes first so it hears promotions before the needs manager below it.
GameManager& BuildGameManager() {
    // Nothing added below wakes while this scope is open, so the managers can look for each other
    // once they do.
    Platform::ConstructionScope scope;
    Platform::GameObject& manager = Platform::GameObject::Create("GameManager");
    GameManager& component = manager.AddComponent<GameManager>();
    Platform::GameObject::Create("NeedsManager", &manager.transform()).AddComponent<NeedsManager>();
    manager.AddComponent<DaySystem>().CountPlaysFrom([](DaySystem::PlayHandler count) {
        // The day system gets the subscription back as the result. A played reference that is
        // already empty is not counted, and the completion flag is ignored.
        return MinigameHost::OnMinigameComplete.Subscribe([count](Platform::Ref<Minigame> played, bool) {
            if (played) count(*played);
        });
    });
    manager.AddComponent<QuestSystem>();
    return component;
}

GameManager& CreateGameInstances() {
    CreatePersistentInstances();
    GameManager* manager = GameManager::Find();
    // A manager that was kept is reused, so a rebuilt scene adds no second subscription.
    if (manager == nullptr) manager = &BuildGameManager();
    if (InputSystem::Find() == nullptr) Platform::GameObject::Create("InputSystem").AddComponent<InputSystem>();
    return *manager;
}

namespace {

void BuildMainScene() {
    BuildIdleScreen(CreateGameInstances());
}
}  // namespace

void RegisterScenes() {
    Platform::SceneManager::RegisterScene(FIRST_SCENE, "Start", BuildFirstScene);
    Platform::SceneManager::RegisterScene(MAIN_SCENE, "Main", BuildMainScene);
}

}  // namespace Velmora::Content
