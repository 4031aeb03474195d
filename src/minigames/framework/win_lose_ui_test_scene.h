#pragma once
// The result screen as the main game builds it, on a headless game with a fixed frame time: game and
// needs managers, a target where the money counter sits, the screen and the ad screens on one canvas,
// with the screen's dismissals and the coins' payments counted. For the screen's, its coins' and its
// offer's tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ad_screens_view.h"
#include "minigames/framework/win_lose_view.h"
#include "core/game_manager.h"
#include "kit/ui_kit.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/money_sprite.h"
#include "minigames/framework/win_lose_ui.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "services/sdk_manager.h"
#include "support/game_instances.h"

namespace Velmora::Testing {

using namespace Platform;

// A minigame whose grade the test chooses.
class GradedMinigame : public Minigame {
public:
    int32_t grade = 3;
    int32_t SuccessAmount() override { return grade; }
};

class ResultScreenScene : public ::testing::Test {
protected:
    // A power of two, so timers add up exactly.
    static constexpr float FRAME = 1.0f / 16.0f;
    static constexpr const char* IDLE_GROUP = "TESTA_1";    // the plain idle mode
    static constexpr const char* CHORES_GROUP = "TESTA_3";  // chores mode without the faster timings

    ResultScreenScene() {
        Log::SetEcho(false);
        Log::Clear();
        HeadlessSettings settings;
        settings.frameTime = FRAME;
        app = std::make_unique<HeadlessApp>(std::move(settings));
        interfaceSystems = std::make_unique<InterfaceSystems>(app->GetEngine());
        Listen();
    }
    // Handlers belong to the engine they were subscribed under: a test that starts a new run listens again.
    void Listen() {
        dismissals = WinLoseUI::OnWinScreenDismissed.Subscribe([this](const Ref<Minigame>& m) {
            ++dismissed;
            lastDismissed = m.Get();
        });
        coinPayments =
            PlayerStats::OnMoneyEarned.Subscribe([this](int32_t v, int32_t) { payments.push_back(v); });
    }
    ~ResultScreenScene() override {
        interfaceSystems.reset();
        app.reset();
    }

    // The scene as the main game builds it: game and needs managers, then the interface. The group is
    // stored first, as a saved game would have it.
    void Build(const char* group = IDLE_GROUP) {
        Velmora::Testing::CreatePersistentInstances(ParseABGroup(group));
        app->GetEngine().BeginConstruction();
        GameObject& managerObject = GameObject::Create("GameManager");
        manager = &managerObject.AddComponent<GameManager>();
        GameObject::Create("NeedsManager", &managerObject.transform()).AddComponent<NeedsManager>();
        app->GetEngine().EndConstruction();
        BuildInterface();
        // As while a minigame runs: no idle earnings mixing into the money under test.
        manager->SetGameState(GameState::ActiveTask);
    }
    // The result screen on one canvas, with a plain target at the money counter's place for the coins.
    void BuildInterface() {
        GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>();
        canvas = &canvasObject;
        GameObject& target = Kit::UIObject("MoneyTarget", canvasObject.transform());
        Kit::Rect(target).Place({0.5f, 1.0f}, {380, 110}, {0, -110});
        ui = &Velmora::BuildWinLoseUI(canvasObject.transform(), Kit::Rect(target));
        Velmora::BuildAdScreens(canvasObject.transform());
        // Long enough for the ads front to start and load its first ad.
        app->RunSeconds(3.0);
    }

    GradedMinigame& MakeMinigame(const std::string& name, int32_t money, int32_t grade,
                                 bool workTask = false) {
        GradedMinigame& game = GameObject::Create(name).AddComponent<GradedMinigame>();
        game.minigameName = name;
        game.earnMoney = money;
        game.grade = grade;
        game.workTask = workTask;
        return game;
    }

    static GameObject& At(const std::string& path) {
        GameObject* found = GameObject::FindByPath("Canvas/" + path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }
    static const std::string& TextAt(const std::string& path) {
        return At(path).GetComponent<Text>()->GetText();
    }

    bool RunUntil(const std::function<bool()>& done, double seconds = 30.0) {
        for (double t = 0; t < seconds; t += FRAME) {
            if (done()) return true;
            app->Step();
        }
        return done();
    }
    bool ButtonsUp() {
        return RunUntil([] { return Shown(Velmora::WIN_LOSE_CONTINUE); });
    }
    void Tap(const std::string& path) {
        app->Script().Tap(static_cast<RectTransform&>(At(path).transform()).WorldRect().Center());
        app->RunScript();
    }
    int CoinsInFlight() const {
        std::vector<MoneySprite*> coins;
        canvas->GetComponentsInChildren<MoneySprite>(coins, true);
        return static_cast<int>(coins.size());
    }
    // Until the screen is gone and every coin has landed.
    bool RunUntilSettled() {
        return RunUntil([this] { return !ui->Showing() && CoinsInFlight() == 0; });
    }
    static int32_t Money() { return PlayerStats::Instance().Money(); }
    ServiceRecorder& Recorder() { return app->GetEngine().Services().Recorder(); }
    static bool AdShown(const char* path) {
        GameObject* found = GameObject::FindByPath(std::string("Canvas/") + path);
        return found != nullptr && found->ActiveInHierarchy();
    }

    std::unique_ptr<HeadlessApp> app;
    std::unique_ptr<InterfaceSystems> interfaceSystems;
    GameManager* manager = nullptr;
    GameObject* canvas = nullptr;
    WinLoseUI* ui = nullptr;
    int dismissed = 0;
    Minigame* lastDismissed = nullptr;
    std::vector<int32_t> payments;
    Subscription dismissals;
    Subscription coinPayments;
};

}  // namespace Velmora::Testing
