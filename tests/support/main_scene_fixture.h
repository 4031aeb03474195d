#pragma once
// The real game on the headless backend: both scenes built from the real data, the interface systems
// routing scripted touches, a seeded random generator and a fixed frame time. Tests find elements by
// path and touch them where they are drawn, as a finger would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes.h"
#include "progression/player_stats.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/open_store.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/rect_transform.h"
#include "support/character_created.h"

namespace Velmora::Testing {

class MainSceneFixture : public ::testing::Test {
protected:
    MainSceneFixture() {
        Platform::Log::SetEcho(false);
        Platform::Log::Clear();
    }
    ~MainSceneFixture() override {
        interface.reset();
        app.reset();
    }

    // A run of the game on the saved game in disk; the first scene forwards to the main one (unless
    // the player still has a character to create).
    void Launch(const Platform::DateTime& startTime) {
        interface.reset();
        app.reset();
        Platform::HeadlessSettings settings;
        settings.store = Platform::OpenMemoryStore(disk);
        settings.startTime = startTime;
        settings.screenWidth = screenWidth;
        settings.screenHeight = screenHeight;
        app = std::make_unique<Platform::HeadlessApp>(std::move(settings));
        if (characterCreated) MarkCharacterCreated(app->GetEngine().Store());
        Started();
        interface = std::make_unique<Platform::InterfaceSystems>(app->GetEngine());
        Content::RegisterScenes();
        Platform::SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        app->Step(1);
        if (characterCreated) ASSERT_EQ(Platform::SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
    }

    // Called with each run's new engine, before its scenes are built: handlers on the game's static
    // events belong to one run, so a test that listens across runs subscribes here.
    virtual void Started() {}

    static Platform::GameObject& Find(const std::string& path) {
        Platform::GameObject* found = Platform::GameObject::FindByPath(path);
        if (found == nullptr) ADD_FAILURE() << "nothing at " << path;
        static Platform::GameObject* none = nullptr;
        return found != nullptr ? *found : *none;
    }
    static bool Shown(const std::string& path) {
        Platform::GameObject* found = Platform::GameObject::FindByPath(path);
        return found != nullptr && found->ActiveInHierarchy();
    }
    // Where an interface element or a scene object is drawn on the screen.
    static Platform::Vector2 OnScreen(Platform::GameObject& object) {
        if (auto* rect = dynamic_cast<Platform::RectTransform*>(&object.transform()))
            return rect->WorldRect().Center();
        const Platform::Vector3 p =
            Platform::Camera::Main()->WorldToScreenPoint(object.transform().Position());
        return {p.x, p.y};
    }
    void Tap(const std::string& path) {
        app->Script().Tap(OnScreen(Find(path)));
        app->RunScript();
    }
    void Hold(Platform::GameObject& object, int frames) {
        app->Script().Hold(OnScreen(object), frames);
        app->RunScript();
    }
    void RunSeconds(float seconds) { app->RunSeconds(seconds); }

    // Launches as a player who has made their character (see MarkCharacterCreated); off, a new player
    // of a character-creation group starts on the creation screen.
    bool characterCreated = true;
    // The screen the next launch starts on.
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::shared_ptr<Platform::MemoryStoreDisk> disk = std::make_shared<Platform::MemoryStoreDisk>();
    std::unique_ptr<Platform::HeadlessApp> app;
    std::unique_ptr<Platform::InterfaceSystems> interface;
};

}  // namespace Velmora::Testing
