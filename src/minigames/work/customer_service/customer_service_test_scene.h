#pragma once
// What the customer-call tests share: a headless phone-sized app with the interface running, the
// current group's flags reset, a spawned copy of the real template, and taps on its named parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "minigames/work/customer_service/customer_service.h"
#include "minigames/work/customer_service/customer_service_template.h"
#include "minigames/work/customer_service/response_button.h"
#include "minigames/work/customer_service/screen_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/rect_transform.h"
#include "progression/ab_manager.h"
#include "progression/persistent_instances.h"

namespace Velmora::CustomerServiceMinigame::Testing {

class CustomerServiceTest : public ::testing::Test {
protected:
    CustomerServiceTest() {
        Platform::Log::SetEcho(false);
        Platform::Log::Clear();
        Platform::HeadlessSettings settings;
        settings.screenWidth = 1080;
        settings.screenHeight = 1920;
        app = std::make_unique<Platform::HeadlessApp>(std::move(settings));
        interface = std::make_unique<Platform::InterfaceSystems>(app->GetEngine());
        Velmora::CreatePersistentInstances();
        Flags() = ABVariables{};
    }
    ~CustomerServiceTest() override {
        Flags() = ABVariables{};
        interface.reset();
        app.reset();
    }

    static ABVariables& Flags() { return ABManager::Instance().allGroups[ABManager::CurrentABGroup()]; }

    static MinigameDefinition Definition() {
        MinigameDefinition d;
        d.minigameName = "Customer Service";
        d.uuid = "customer-service-test";
        d.earnMoney = 60;
        d.cameraPosition = {0.0f, 1.6f, -4.0f};
        return d;
    }

    // A fresh copy of the template, woken; Init and BeginMinigame are the test's to call.
    CustomerService& Spawn() {
        root = &MakeCustomerServiceTemplate(Definition())->Spawn();
        CustomerService* game = root->GetComponent<CustomerService>();
        EXPECT_NE(game, nullptr);
        return *game;
    }
    CustomerService& Start() {
        CustomerService& game = Spawn();
        game.Init();
        game.BeginMinigame();
        return game;
    }

    // The layout Init chose.
    Platform::GameObject& Screen() const {
        Platform::GameObject* first = root->Find(SCREEN1);
        Platform::GameObject* second = root->Find(SCREEN2);
        return first->ActiveSelf() ? *first : *second;
    }
    ScreenManager& Manager() const { return *Screen().GetComponent<ScreenManager>(); }
    Platform::GameObject& Part(const char* path) const {
        Platform::GameObject* found = Screen().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    ResponseButton& Answer(int index) const {
        return *Part(index == 0 ? ANSWER0 : ANSWER1).GetComponent<ResponseButton>();
    }
    Platform::Vector2 Centre(Platform::GameObject& object) const {
        return static_cast<Platform::RectTransform&>(object.transform()).WorldRect().Center();
    }
    void TapAnswer(int index) {
        app->Script().Tap(Centre(Part(index == 0 ? ANSWER0 : ANSWER1)));
        app->RunScript();
    }
    // Connecting and the iris: the answers are up once this has passed.
    void WaitForCall() { app->RunSeconds(1.2f); }
    // Reaction, reply emoji and the closing iris: the answer is counted once this has passed.
    void WaitForClose() { app->RunSeconds(2.0f); }
    // The answer of the current call that the score counts (or the one it does not).
    int AnswerMarked(const CustomerService& game, bool positive) const {
        const auto& responses = game.currentProblem.responses;
        for (size_t i = 0; i < responses.size(); ++i) {
            if (responses[i].isPositiveResponse == positive) return static_cast<int>(i);
        }
        return positive ? 0 : 1;
    }

    std::unique_ptr<Platform::HeadlessApp> app;
    std::unique_ptr<Platform::InterfaceSystems> interface;
    Platform::GameObject* root = nullptr;
};

}  // namespace Velmora::CustomerServiceMinigame::Testing
