/*
 * Plays the alarm in a headless app, stepping frames by hand so that delays can be checked from
 * both sides. The fixture opens a fresh app with the guided reach switched off, and tests that go
 * through several cases open another for each. Some tests steer a bare hand with made-up drags,
 * while others spawn the whole template and drive it through Init, BeginMinigame and the static
 * events. Settings held in statics outlive a single object, so tests that change them put them
 * back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/save_load_manager.h"
#include "minigames/framework/minigame_host.h"
#include "minigames/home/alarm/alarm_minigame.h"
#include "minigames/home/alarm/alarm_phone.h"
#include "minigames/home/alarm/alarm_template.h"
#include "minigames/home/alarm/collision_impulse.h"
#include "minigames/home/alarm/ik_hand_mover.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/render/material.h"
#include "platform/scene/game_object.h"
#include "progression/ab_manager.h"
#include "progression/persistent_instances.h"

using namespace Platform;

namespace Velmora::AlarmMinigame {
namespace {

class AlarmTest : public ::testing::Test {
protected:
    explicit AlarmTest(float frameTime = 1.0f / 60.0f) { Open(frameTime); }
    ~AlarmTest() override { app.reset(); }

    // Can be called again in the middle of a test for a clean world or another frame rate. The old
    // app is destroyed before the new one is made, so the two never overlap, and references into
    // the old scene must not be used afterwards.
    void Open(float frameTime) {
        app.reset();
        Log::SetEcho(false);
        Log::Clear();
        HeadlessSettings settings;
        settings.frameTime = frameTime;
        app = std::make_unique<HeadlessApp>(std::move(settings));
        CreatePersistentInstances();
        // Has to come after the persistent instances are created, because it goes through
        // ABManager. Tests of the guided reach turn it on themselves.
        SetGuided(false);
    }

    static void SetGuided(bool on) {
        ABManager::Instance().allGroups[ABManager::CurrentABGroup()].choresImprovements2 = on;
    }

    static MinigameDefinition Definition() {
        MinigameDefinition d;
        d.minigameName = "Alarm";
        d.uuid = "alarm-test";
        d.cameraPosition = {-0.7f, 1.9f, 0.2f};
        return d;
    }

    // Spawning alone already runs OnEnable, so the sleeper is chosen and the phone rings on
    // return; Init and BeginMinigame are left to the test.
    AlarmMinigame& Spawn() {
        root = &MakeAlarmTemplate(Definition())->Spawn();
        return *root->GetComponent<AlarmMinigame>();
    }

    // A hand on its own, ready to steer, its goal under a reach centre at the origin.
    IKHandMover& LooseHand(Vector3 start) {
        GameObject& centre = GameObject::Create("Centre");
        GameObject& goal = GameObject::Create("Goal", &centre.transform());
        goal.transform().SetLocalPosition(start);
        GameObject& owner = GameObject::Create("Owner");
        IKHandMover& hand = owner.AddComponent<IKHandMover>();
        hand.ikGoal = goal.transform();
        // Goal, target and start all agree, so the hand is at rest and the first movement comes
        // from the test's own drag. Setting canIK by hand stands in for the wake-up that would
        // otherwise allow it.
        hand.targetPosition = hand.startPos = start;
        hand.canIK = true;
        return hand;
    }

    std::unique_ptr<HeadlessApp> app;
    GameObject* root = nullptr;
};

// The same drag, made over the same half second, ends with the hand in the same place whatever the
// frame rate: a drag moves it by its length, and its easing onto the target keeps time.
TEST_F(AlarmTest, TheSameDragReachesAsFarAtThirtyAndSixtyFramesASecond) {
    Vector3 ends[2];
    const int rates[] = {30, 60};
    for (int i = 0; i < 2; ++i) {
        Open(1.0f / static_cast<float>(rates[i]));
        IKHandMover& hand = LooseHand({0, 0, 0});
        // Far more than the drag can cover, so the reach limit does not hide a difference between
        // the two rates.
        hand.reachDistance = 10.0f;
        const int frames = rates[i] / 2;
        const float dt = 1.0f / static_cast<float>(rates[i]);
        // Both rates add up to a drag of 300 by 120: 15 frames of 20 by 8 at thirty, 30 frames of
        // 10 by 4 at sixty.
        for (int f = 0; f < frames; ++f) hand.Steer({300.0f / frames, 120.0f / frames}, dt);
        // Two seconds without a drag let the goal finish easing onto its target before it is
        // compared.
        for (int f = 0; f < rates[i] * 2; ++f) hand.Steer({0, 0}, dt);
        ends[i] = hand.ikGoal->LocalPosition();
    }
    // The expected way is the drag times the hand's scale, 300 * 0.00033 = 0.099.
    EXPECT_NEAR(ends[0].x, 300.0f * 0.00033f, 1e-4f);
    EXPECT_NEAR(ends[0].x, ends[1].x, 1e-4f);
    EXPECT_NEAR(ends[0].y, ends[1].y, 1e-4f);
}

TEST_F(AlarmTest, AFreeReachStaysWithinReachAndStopsWhenTheFingerLifts) {
    IKHandMover& hand = LooseHand({0, -0.2f, 0});
    hand.reachDistance = 0.5f;
    for (int f = 0; f < 120; ++f) {
        // Each drag is 500 long, about 0.165 of reach at the scale above, so 120 of them push hard
        // against the limit of 0.5.
        hand.Steer({400.0f, 300.0f}, 1.0f / 60.0f);
        EXPECT_LE(hand.targetPosition.Magnitude(), 0.5f + 1e-5f);
        EXPECT_LE(hand.ikGoal->LocalPosition().Magnitude(), 0.5f + 1e-4f);
    }
    // The goal may still be easing when the finger lifts, so it is the target that must stay
    // exactly where it was.
    const Vector3 target = hand.targetPosition;
    for (int f = 0; f < 30; ++f) hand.Steer({0, 0}, 1.0f / 60.0f);
    EXPECT_EQ(hand.targetPosition, target);
}

TEST_F(AlarmTest, AGuidedReachAdvancesWithAnyDragAndEndsAtNinetyPercent) {
    SetGuided(true);
    // With the start at the origin and the phone one unit along x, the target's x equals the
    // progress, which the check further down relies on.
    AlarmScreen::Position = {1, 0, 0};
    // Right, left, down and slanted: the direction must not matter, and each drag has to add
    // progress.
    const Vector2 drags[] = {{50, 0}, {-50, 0}, {0, -50}, {30, 40}};
    float before = 0.0f;
    IKHandMover& hand = LooseHand({0, 0, 0});
    for (Vector2 drag : drags) {
        hand.Steer(drag, 1.0f / 60.0f);
        EXPECT_GT(hand.progress, before) << drag.x << "," << drag.y;
        before = hand.progress;
    }
    int reached = 0;
    Subscription counted = IKHandMover::OnHandReachedEnd.Subscribe([&] { ++reached; });
    // The cap of 200 frames only keeps a hand that never arrives from hanging the test; arriving
    // clears canIK and ends the loop.
    for (int f = 0; f < 200 && hand.canIK; ++f) hand.Steer({0, 40}, 1.0f / 60.0f);
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(hand.canIK);
    EXPECT_GE(hand.progress, IKHandMover::REACHED_PROGRESS);
    EXPECT_NEAR(hand.targetPosition.x, hand.progress, 1e-4f);  // on the straight way to the phone
    // One more drag after arrival must not raise the event again.
    hand.Steer({0, 40}, 1.0f / 60.0f);
    EXPECT_EQ(reached, 1);
}

TEST_F(AlarmTest, TheSavedCharacterChoosesTheSleeper) {
    struct Case {
        bool saved;
        int value;
        // The first case saves nothing, so its value is unused and the default decides.
        bool male;
    } cases[] = {{false, 0, true}, {true, 0, true}, {true, 1, false}};
    for (const Case& c : cases) {
        Open(1.0f / 60.0f);
        if (c.saved) app->GetEngine().Store().SetInt(SaveLoadManager::MALE_CHARACTER, c.value);
        AlarmMinigame& game = Spawn();
        EXPECT_EQ(root->Find(MALE_FIGURE)->ActiveSelf(), c.male);
        EXPECT_EQ(root->Find(FEMALE_FIGURE)->ActiveSelf(), !c.male);
        ASSERT_TRUE(game.animator);
        EXPECT_EQ(game.animator.Get(), (c.male ? game.maleAnimator : game.femaleAnimator).Get());
        EXPECT_TRUE(game.animator->IsInState("Laying Sleeping"));
    }
}

TEST_F(AlarmTest, ThePlayerGetsControlAfterTheDelayAndTheSleeperWakes) {
    AlarmMinigame& game = Spawn();
    int begun = 0;
    Subscription counted = AlarmMinigame::OnMinigameBegin.Subscribe([&] { ++begun; });
    game.Init();
    game.BeginMinigame();
    // 20 frames are 0.33 s, short of the 0.4 s delay; the next 10 bring it to 0.5 s, past it.
    app->Step(20);
    EXPECT_EQ(begun, 0);
    app->Step(10);
    EXPECT_EQ(begun, 1);
    app->Step(70);  // past the second the hand takes to blend into the reach
    EXPECT_EQ(begun, 1);
    auto* hand = root->Find(MALE_FIGURE)->GetComponent<IKHandMover>();
    EXPECT_TRUE(hand->canIK);
    EXPECT_FLOAT_EQ(hand->weight, 1.0f);
    EXPECT_FALSE(root->Find(THOUGHT_BUBBLE)->ActiveSelf());
    EXPECT_TRUE(game.animator->IsInState("Waking Up"));
}

TEST_F(AlarmTest, HittingThePhoneTwiceEndsThePlayOnceWithoutAResultScreen) {
    AlarmMinigame& game = Spawn();
    int completed = 0;
    bool overridden = false;
    Subscription done = game.OnMinigameComplete.Subscribe([&](bool overrideUI) {
        ++completed;
        overridden = overrideUI;
    });
    game.Init();
    game.BeginMinigame();
    app->Step(30);
    // The phone's own event is raised directly, so no hand has to reach it. The second raise falls
    // inside the ending that the first one began.
    CollisionImpulse::EndMinigame();
    CollisionImpulse::EndMinigame();
    // Completion is due 1.7 s after the hit, so it must be missing at 1.6 s and there at 1.8 s.
    // The further two seconds would show a second ending if one had been started.
    app->RunSeconds(1.6);
    EXPECT_EQ(completed, 0);
    app->RunSeconds(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(overridden);
    app->RunSeconds(2.0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(root->Find("Phone/Mesh/Screen") == nullptr);
}

TEST_F(AlarmTest, TheMiddleOfTheDayStopsTheFlashingOnABlackScreen) {
    Spawn();
    auto* screen = root->Find(PHONE)->GetComponent<AlarmScreen>();
    EXPECT_TRUE(screen->isEnabled);
    app->Step(10);
    DaySystem::OnPhaseChanged(DayPhase::Middle);
    EXPECT_FALSE(screen->isEnabled);
    // These frames would repaint the screen if the flashing still ran, so the still colours prove
    // that it stopped.
    app->Step(10);
    EXPECT_EQ(screen->bg->InstanceMaterial().color(), Color(0, 0, 0, 1));
    EXPECT_EQ(screen->alarmIcon->InstanceMaterial().color(), Color(1, 1, 1, 1));
    auto* lines = root->Find("SoundLineHolder/SoundLines")->GetComponent<SoundLines>();
    EXPECT_FALSE(lines->isEnabled);
    EXPECT_TRUE(lines->phoneParticles->ActiveSelf());
}

// In the chores mode the alarm hides the player's figure while its own sleeper lies in bed: the one it
// is given, else the host's sleeping copy; at cleanup it shows again exactly what it hid. The idle mode
// hides nothing.
TEST_F(AlarmTest, TheChoresModesSleeperIsHiddenWhileTheAlarmRuns) {
    const struct {
        bool chores;
        bool own;
    } cases[] = {{true, false}, {true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "chores " << c.chores << ", own figure " << c.own);
        Open(1.0f / 60.0f);
        ABManager::Instance().allGroups[ABManager::CurrentABGroup()].choresMode = c.chores;
        GameObject& hostSleeper = GameObject::Create("HostSleeper");
        GameObject& own = GameObject::Create("OwnFigure");
        MinigameHost::sleepingFigure = hostSleeper;
        const std::shared_ptr<const MinigameTemplate> made = MakeAlarmTemplate(Definition());
        // Set before the copy wakes, as a launcher that has one would.
        GameObject& holder = GameObject::Create("Holder");
        // Under an inactive parent the copy's OnEnable waits, which leaves time to set
        // playerFigure before it is read.
        holder.SetActive(false);
        AlarmMinigame& game = *made->Spawn(&holder.transform()).GetComponent<AlarmMinigame>();
        if (c.own) game.playerFigure = own;
        holder.SetActive(true);
        game.Init();
        game.BeginMinigame();
        app->Step(5);
        // Expected by case: chores without an own figure hides the host's sleeper, chores with one
        // hides that figure instead, and the idle mode leaves both showing.
        EXPECT_EQ(hostSleeper.ActiveSelf(), !c.chores || c.own);
        EXPECT_EQ(own.ActiveSelf(), !(c.chores && c.own));
        game.Cleanup();
        EXPECT_TRUE(hostSleeper.ActiveSelf());
        EXPECT_TRUE(own.ActiveSelf());
        // Shown again by the mode itself, a later cleanup leaves it be.
        hostSleeper.SetActive(false);
        game.Cleanup();
        EXPECT_FALSE(hostSleeper.ActiveSelf());
        // The reference is static and points into this case's scene, which the next Open destroys.
        MinigameHost::sleepingFigure.Reset();
    }
    ABManager::Instance().allGroups[ABManager::CurrentABGroup()].choresMode = false;
}

TEST_F(AlarmTest, CleanupGivesTheWorldItsStepping) {
    // Both settings are tried, because a Cleanup that simply wrote true, or left Init's value,
    // would pass with true alone.
    for (bool before : {false, true}) {
        Physics::autoSimulation = before;
        AlarmMinigame& game = Spawn();
        game.Init();
        EXPECT_TRUE(Physics::autoSimulation);
        game.Cleanup();
        EXPECT_EQ(Physics::autoSimulation, before);
        // The old copy is destroyed and a frame passes before the next one spawns, so each setting
        // is tested on its own copy.
        Destroy(*root);
        app->Step(1);
    }
    Physics::autoSimulation = true;
}

}  // namespace
}  // namespace Velmora::AlarmMinigame
