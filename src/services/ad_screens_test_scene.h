#pragma once
// A phone-sized headless game with the interface systems, a main canvas and the ad screens on it,
// for the overlay's and the placeholder ad's tests. Elements are pressed through the input script.
#include <gtest/gtest.h>

#include <memory>

#include "services/ad_screens_view.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/rect_transform.h"
#include "services/service_settings.h"
#include "support/game_instances.h"

class AdScreensScene : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 16.0f;

    AdScreensScene() {
        Platform::Log::SetEcho(false);
        Platform::Log::Clear();
        Velmora::ReloadServiceSettings();
        Velmora::ServiceSettings settings = Velmora::CurrentServiceSettings();
        settings.placeholderAdRewardSeconds = 3.0f;
        settings.placeholderAdLoadSeconds = 0.5f;
        Velmora::SetServiceSettings(settings);
        Platform::HeadlessSettings headless;
        headless.frameTime = FRAME;
        app = std::make_unique<Platform::HeadlessApp>(std::move(headless));
        Velmora::Testing::CreatePersistentInstances();
        interface = std::make_unique<Platform::InterfaceSystems>(app->GetEngine());
    }
    ~AdScreensScene() override {
        interface.reset();
        app.reset();
        Velmora::ReloadServiceSettings();
    }

    static Platform::GameObject& MakeCanvas(const char* name) {
        Platform::GameObject& canvas = Platform::GameObject::CreateWith<Platform::RectTransform>(name);
        canvas.AddComponent<Platform::Canvas>();
        canvas.AddComponent<Platform::CanvasScaler>();
        return canvas;
    }

    // The element at `path` under the canvas, or a test failure.
    Platform::GameObject& At(const std::string& path) const {
        Platform::GameObject* found = canvas->Find(path);
        if (found == nullptr) ADD_FAILURE() << "no element " << path;
        return found != nullptr ? *found : *canvas;
    }
    bool Shown(const std::string& path) const {
        Platform::GameObject* found = canvas->Find(path);
        return found != nullptr && found->ActiveInHierarchy();
    }
    // A finger tap on the middle of the element, then a few frames for the event to land.
    void Tap(const std::string& path) {
        const Platform::Vector2 center =
            static_cast<Platform::RectTransform&>(At(path).transform()).WorldRect().Center();
        app->Script().Tap(center);
        app->RunScript();
        app->Step(2);
    }

    std::unique_ptr<Platform::HeadlessApp> app;
    std::unique_ptr<Platform::InterfaceSystems> interface;
    Platform::GameObject* canvas = nullptr;
};
