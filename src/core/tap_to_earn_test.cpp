// The tap area in the room, tapped through the main camera and the event system as a finger taps it.
#include "core/tap_to_earn.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/idle_earnings_view.h"
#include "content/scenes.h"
#include "progression/ab_manager.h"
#include "core/game_manager.h"
#include "progression/haptics.h"
#include "progression/player_stats.h"
#include "needs/needs_manager.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/particle_burst.h"
#include "platform/scene/game_object.h"
#include "platform/ui/interface_systems.h"
#include "support/group_flags.h"
#include "support/game_instances.h"

using namespace Platform;
using namespace Velmora;

namespace {

// Half of a 1080 by 1920 portrait screen in each direction.
const Vector2 SCREEN_MIDDLE(540, 960);

// Holds a headless app with one camera and one tap area, rebuilt for each test. The tests tap by
// scripted input, so the collider, the camera and the event system all have to work before any
// money moves.
class TapToEarnTest : public ::testing::Test {
protected:
    TapToEarnTest() {
        Log::SetEcho(false);
        Log::Clear();
        app = std::make_unique<HeadlessApp>();
        Velmora::Testing::CreatePersistentInstances();
        ui = std::make_unique<InterfaceSystems>(app->GetEngine());
        // Must come before the tap area is built: its Start reads the flag once and would
        // deactivate the desk in chores mode.
        SetChoresMode(false);
        manager = &Content::BuildGameManager();
        app->Step();
        needs = manager->Needs();
        // The drain and the work tasks' earnings stand still: only taps move money and needs here.
        needs->SetPaused(true);

        GameObject& eye = GameObject::Create("Main Camera");
        eye.transform().SetPosition({0, 0, -10});
        eye.AddComponent<Camera>();
        desk = &GameObject::Create("Desk");
        tap = &Content::AddTapToEarn(*desk);
        // The area's Start has to run before a test taps, since that is where it finds its
        // collider.
        app->Step();
    }
    // The chores flag outlives the fixture, so it is put back for the next test. The interface
    // systems were built on the app's engine and therefore go before the app.
    ~TapToEarnTest() override {
        SetChoresMode(false);
        ui.reset();
        app.reset();
    }

    static void SetChoresMode(bool chores) { Testing::SetGameMode(chores); }

    // Every need at this fraction of its maximum, and long enough for the low-need list to notice.
    void SetNeeds(float fraction) {
        // Scaled by each need's own maximum, so needs of different sizes end up equally full.
        for (NeedResource& need : needs->GetNeedResources()) need.SetValue(fraction * need.GetMaxValue());
        app->RunSeconds(0.5);
    }

    // The money one tap on the middle of the screen (where the desk is) pays.
    int32_t TapPays() {
        // The result is the change in the balance, so 0 means that the tap paid nothing or never
        // reached an area.
        const int32_t before = PlayerStats::Instance().Money();
        // This is scripted input, so frames have to run before the press arrives at OnPointerDown.
        app->Script().Tap(SCREEN_MIDDLE);
        app->Step(2);
        return PlayerStats::Instance().Money() - before;
    }

    std::unique_ptr<HeadlessApp> app;
    std::unique_ptr<InterfaceSystems> ui;
    GameManager* manager = nullptr;
    NeedsManager* needs = nullptr;
    GameObject* desk = nullptr;
    TapToEarn* tap = nullptr;
};

TEST_F(TapToEarnTest, PaysByLevelAndHalvesWithALowNeed) {
    // The amounts in the table below hold only for this step, so a changed default stops the test
    // here.
    ASSERT_EQ(tap->increaseMinMoneyPerTapPerLevel, 5) << "the authored increase";
    // The cases run in order of rising level, because the loop can only level the player up and
    // never back down.
    struct Case {
        int32_t level;
        float needs;
        int32_t pays;
    };
    // 2 + 5 x (level - 1); a low need halves it, rounding down.
    for (const Case& c : {Case{1, 1.0f, 2}, Case{1, 0.3f, 1}, Case{3, 1.0f, 12}, Case{3, 0.3f, 6}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", needs " << c.needs);
        while (PlayerStats::Instance().CurrentLevel() < c.level) PlayerStats::Instance().LevelUp();
        // Set again for each case, because the tap of the case before has lowered every need a
        // little.
        SetNeeds(c.needs);
        std::vector<int32_t> manual;
        Subscription heard =
            PlayerStats::OnManualMoneyEarned.Subscribe([&](int32_t v, int32_t) { manual.push_back(v); });
        EXPECT_EQ(TapPays(), c.pays);
        // Comparing the whole list also proves that one tap is reported once, not split or
        // repeated.
        EXPECT_EQ(manual, std::vector<int32_t>{c.pays}) << "reported as manual money";
        // The 0.5 only separates the two fractions used here, 1.0 and 0.3; it says nothing about
        // where the needs manager draws its line.
        EXPECT_EQ(tap->lowNeed, c.needs < 0.5f);
    }
}

TEST_F(TapToEarnTest, ATapCostsEveryNeedBuzzesAndThrowsCoins) {
    // Well away from both full and empty, so neither end of the range can hide the small drop.
    SetNeeds(0.8f);
    std::vector<float> before;
    for (const NeedResource& need : needs->GetNeedResources()) before.push_back(need.GetCurrentValue());
    // With no needs the loop below would pass without checking anything.
    ASSERT_FALSE(before.empty());
    app->GetEngine().Haptics().Clear();
    ParticleBurst* coins = desk->Find(Content::TAP_PARTICLES)->GetComponent<ParticleBurst>();
    coins->Clear();

    TapPays();
    for (size_t i = 0; i < before.size(); ++i) {
        // The drop is the default needReductionPerTap taken as it is, not as a share of the need's
        // maximum.
        EXPECT_NEAR(needs->GetNeedResources()[i].GetCurrentValue(), before[i] - 0.02f, 1e-6f);
    }
    EXPECT_EQ(app->GetEngine().Haptics().Recent(), std::vector<HapticPulse>{HapticPulse::LightImpact});
    // The default particlesPerTap; the coins must still be alive after the two frames TapPays
    // runs.
    EXPECT_EQ(coins->AliveCount(), 5);
}

TEST_F(TapToEarnTest, AnAreaWithoutItsCoinsDoesNotBindYetStillPays) {
    SetNeeds(1.0f);
    // This object gets no collider, so no scripted tap could hit it; the handler is called
    // directly below.
    TapToEarn& bare = GameObject::Create("Bare").AddComponent<TapToEarn>();
    EXPECT_FALSE(bare.Bind(TapToEarnView{}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "TapToEarn view: the part \"particles\" is missing"));
    ParticleBurst* coins = desk->Find(Content::TAP_PARTICLES)->GetComponent<ParticleBurst>();
    EXPECT_EQ(tap->View().particles.Get(), coins) << "the built area throws its own coins";
    coins->Clear();
    std::vector<int32_t> paid;
    Subscription heard =
        PlayerStats::OnManualMoneyEarned.Subscribe([&](int32_t v, int32_t) { paid.push_back(v); });
    PointerEventData press;
    bare.OnPointerDown(press);
    // Level 1 with full needs pays the base amount of 2, bound or not.
    EXPECT_EQ(paid, std::vector<int32_t>{2});
    // The desk's burst was cleared above, so 0 shows that the unbound area did not throw another
    // area's coins.
    EXPECT_EQ(coins->AliveCount(), 0);
}

TEST_F(TapToEarnTest, TheColliderIsOffWhileAMinigameRuns) {
    Collider* area = desk->GetComponent<Collider>();
    ASSERT_NE(area, nullptr);
    manager->SetGameState(GameState::ActiveTask);
    // Checked without a frame in between: the collider has to switch during SetGameState itself.
    EXPECT_FALSE(area->Enabled());
    EXPECT_EQ(TapPays(), 0);
    manager->SetGameState(GameState::IdleTask);
    // Paused again after the state changes, so the needs stand still for the tap below.
    needs->SetPaused(true);
    EXPECT_TRUE(area->Enabled());
    EXPECT_EQ(TapPays(), 2);
}

TEST_F(TapToEarnTest, ChoresModeSwitchesTheTapAreaOff) {
    // Set after the fixture built the desk and before the sofa exists, so only the sofa's Start
    // sees chores mode.
    SetChoresMode(true);
    GameObject& sofa = GameObject::Create("Sofa");
    sofa.transform().SetPosition({0, 0, -5});  // in front of the desk, so it takes the tap if anything does
    Content::AddTapToEarn(sofa);
    app->Step();
    EXPECT_FALSE(sofa.ActiveSelf());
    // The desk started with the mode off and is still active, so it would take the tap behind the
    // sofa and pay.
    desk->SetActive(false);
    EXPECT_EQ(TapPays(), 0);
}

}  // namespace
