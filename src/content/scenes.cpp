#include "content/scenes.h"

#include "content/demo_scene.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "util/input_system.h"

namespace Velmora::Content {
namespace {
// The first scene hands over to the main game as soon as it starts; character creation will sit
// here and forward only when it is done.
class ForwardToMainScene : public Platform::Component {
protected:
    void Start() override { Platform::SceneManager::LoadScene(MAIN_SCENE); }
};

void BuildFirstScene() { Platform::GameObject::Create("Start").AddComponent<ForwardToMainScene>(); }

void BuildMainScene() {
    Platform::GameObject::Create("InputSystem").AddComponent<InputSystem>();
    // The room and its panel stand in until the game's own idle screen is built here.
    BuildDemoScene();
}
}  // namespace

void RegisterScenes() {
    Platform::SceneManager::RegisterScene(FIRST_SCENE, "Start", BuildFirstScene);
    Platform::SceneManager::RegisterScene(MAIN_SCENE, "Main", BuildMainScene);
}

}  // namespace Velmora::Content
