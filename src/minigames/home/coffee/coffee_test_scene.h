#pragma once
// What the coffee tests share: a headless app with a phone-sized screen, the experiment flag the
// pour pulses hang on, a spawned copy of the real template, and a camera at its viewpoint.
#include <gtest/gtest.h>

#include <memory>

#include "progression/ab_manager.h"
#include "progression/haptics.h"
#include "progression/player_stats.h"
#include "minigames/home/coffee/coffee_machine_button.h"
#include "minigames/home/coffee/coffee_minigame.h"
#include "minigames/home/coffee/coffee_template.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "progression/persistent_instances.h"

namespace Velmora::CoffeeMinigame::Testing {

class CoffeeTest : public ::testing::Test {
protected:
    explicit CoffeeTest(float frameTime = 1.0f / 60.0f) {
        Platform::Log::SetEcho(false);
        Platform::Log::Clear();
        Platform::HeadlessSettings settings;
        settings.frameTime = frameTime;
        app = std::make_unique<Platform::HeadlessApp>(std::move(settings));
        Velmora::CreatePersistentInstances();
        SetPourPulses(false);
    }
    ~CoffeeTest() override {
        SetPourPulses(false);
        app.reset();
    }

    static void SetPourPulses(bool on) {
        ABManager::Instance().allGroups[ABManager::CurrentABGroup()].choresImprovements1 = on;
    }

    static MinigameDefinition Definition() {
        MinigameDefinition d;
        d.minigameName = "Coffee";
        d.uuid = "coffee-test";
        d.earnMoney = 40;
        d.cameraPosition = {0.0f, 2.8f, -3.9f};
        d.cameraRotation = Platform::Quaternion::Euler(2.0f, 0.0f, 0.0f);
        return d;
    }

    // A fresh copy of the template, woken; Init and BeginMinigame are the test's to call.
    CoffeeMinigame& Spawn() {
        root = &MakeCoffeeTemplate(Definition())->Spawn();
        CoffeeMinigame* game = root->GetComponent<CoffeeMinigame>();
        EXPECT_NE(game, nullptr);
        return *game;
    }

    // The main camera, standing at the copy's viewpoint as the camera system would put it.
    Platform::Camera& CameraAtViewpoint(const CoffeeMinigame& game) {
        Platform::GameObject& eye = Platform::GameObject::Create("Main Camera");
        eye.transform().SetPosition(game.cameraTransform->Position());
        eye.transform().SetRotation(game.cameraTransform->Rotation());
        Platform::Camera& camera = eye.AddComponent<Platform::Camera>();
        camera.fieldOfView = 60.0f;
        return camera;
    }

    Platform::GameObject& Find(const char* path) const {
        Platform::GameObject* found = root->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    std::unique_ptr<Platform::HeadlessApp> app;
    Platform::GameObject* root = nullptr;
};

}  // namespace Velmora::CoffeeMinigame::Testing
