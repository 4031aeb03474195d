/*
 * Tests the animator on a small figure of nested joints: poses, fades, clip events, parameters,
 * transitions and reach goals. The fixture parses the clip library and builds the figure, then a
 * test adds an animator, steps it by hand with chosen times and reads back joints, state names,
 * event names and warning counts. Clips are one second long, so at speed 1 seconds and normalised
 * time are the same number. Transitions that the shared library lacks are tested on two-state
 * controllers built in code. The log is cleared before each test, which the exact warning counts
 * depend on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_library.h"
#include "platform/animation/animator.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

using namespace Platform;

namespace {

// Two still poses, a beat with events, a one-shot with events, and a reach pose.
const char* LIBRARY = R"({"clips": [
  {"name": "Left", "length": 1, "loop": true,
   "tracks": [{"joint": "Hips", "property": "position", "keys": [[0, -1,0,0]]},
              {"joint": "Hips/Spine", "property": "rotation", "keys": [[0, 0,0,0]]}]},
  {"name": "Right", "length": 1, "loop": true,
   "tracks": [{"joint": "Hips", "property": "position", "keys": [[0, 1,0,0]]},
              {"joint": "Hips/Spine", "property": "rotation", "keys": [[0, 0,90,0]]},
              {"joint": "Hips/Spine/Chest", "property": "scale", "keys": [[0, 2,2,2]]}]},
  {"name": "Beat", "length": 1, "loop": true,
   "tracks": [{"joint": "Hips", "property": "position", "keys": [[0, 0,0,0], [1, 0,1,0]]}],
   "events": [{"time": 0.5, "name": "Half"}, {"time": 0, "name": "Start"}]},
  {"name": "Once", "length": 1, "loop": false,
   "tracks": [{"joint": "Hips", "property": "position", "keys": [[0, 0,0,0], [1, 0,0,4]]}],
   "events": [{"time": 0.2, "name": "a"}, {"time": 0.4, "name": "b"}, {"time": 0.6, "name": "c"}, {"time": 1, "name": "end"}]}],
 "controllers": [{"name": "Test", "defaultState": "Left",
   "parameters": [{"name": "Go", "type": "trigger", "default": false},
                  {"name": "Back", "type": "bool", "default": false},
                  {"name": "Pace", "type": "float", "default": 1}],
   "states": [{"name": "Left", "clip": "Left", "speed": 1},
              {"name": "Right", "clip": "Right", "speed": 1},
              {"name": "Beat", "clip": "Beat", "speed": 1, "speedParameter": "Pace"},
              {"name": "Once", "clip": "Once", "speed": 1}],
   "transitions": [{"from": "Any", "to": "Right", "duration": 0,
                    "conditions": [{"parameter": "Go", "mode": "if"}]},
                   {"from": "Right", "to": "Left", "duration": 0,
                    "conditions": [{"parameter": "Back", "mode": "if"}]}]}]})";

// Compares axis by axis, for positions and scales alike, with room for float rounding in the
// blends.
void ExpectNear(Vector3 a, Vector3 b, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Members are destroyed in reverse order, so the subscription goes before the events list its
// handler writes to.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        std::string error;
        // A failed assertion here keeps the test body from running, so no test works with an empty
        // library.
        ASSERT_TRUE(AnimationLibrary::FromJson(LIBRARY, library, error)) << error;
        root = &GameObject::Create("Figure").transform();
        hips = &GameObject::Create("Hips", root).transform();
        spine = &GameObject::Create("Spine", hips).transform();
        chest = &GameObject::Create("Chest", spine).transform();
        // No clip animates the spine's position, so this value has to survive every pose that is
        // written.
        spine->SetLocalPosition({0, 0.2f, 0});
        // The uneven scale tells a return to the rest pose apart from a reset to a scale of one.
        chest->SetLocalScale({1, 1.5f, 1});  // the builder's proportions: the rest pose
    }

    // Records event names into the fixture's list. There is one subscription slot, so a second
    // call replaces the recording of the first animator.
    Animator& MakeAnimator(std::shared_ptr<const AnimatorController> controller) {
        Animator& animator = root->gameObject().AddComponent<Animator>();
        animator.controller = std::move(controller);
        subscription = animator.onAnimationEvent.Subscribe([this](std::string_view name) { events.emplace_back(name); });
        return animator;
    }
    Animator& MakeAnimator() { return MakeAnimator(library.FindController("Test")); }

    // Empties the list as it returns it, so a check sees only the events raised since the previous
    // call.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    HeadlessApp app;
    AnimationLibrary library;
    Transform* root = nullptr;
    Transform* hips = nullptr;
    Transform* spine = nullptr;
    Transform* chest = nullptr;
    std::vector<std::string> events;
    Subscription subscription;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPosesTheFigure) {
    Animator& animator = MakeAnimator();
    // Read before the first Evaluate: the getters answer for a controller not yet taken up as it
    // would start.
    EXPECT_EQ(animator.CurrentStateName(), "Left");
    animator.Evaluate(1.0f / 60);
    // Left has a single hips key, so its pose is the same at any time and the step length does not
    // matter.
    ExpectNear(hips->LocalPosition(), {-1, 0, 0});
    EXPECT_TRUE(animator.IsInState("Left"));
    EXPECT_FALSE(animator.IsInState("Right"));
    EXPECT_FALSE(animator.IsInTransition());
}

TEST_F(AnimatorTest, OnlyAnimatedPropertiesAreWritten) {
    Animator& animator = MakeAnimator();
    animator.Play("Right");
    animator.Evaluate(0.1f);
    // The spine's rotation is animated, its position (set by the builder) is not.
    ExpectNear(spine->LocalPosition(), {0, 0.2f, 0});
    EXPECT_LT(Quaternion::Angle(spine->LocalRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
    ExpectNear(chest->LocalScale(), {2, 2, 2});
}

TEST_F(AnimatorTest, CrossFadeHalfwayGivesTheBlendOfBothPoses) {
    Animator& animator = MakeAnimator();
    animator.Evaluate(0.1f);
    animator.CrossFade("Right", 1.0f);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "Right");
    // Half of a one-second fade gives a weight of 0.5. The hips go from -1 to 1 and stand at 0,
    // and the spine is at 45 of 90 degrees.
    animator.Evaluate(0.5f);
    ExpectNear(hips->LocalPosition(), {0, 0, 0}, "positions lerp");
    EXPECT_LT(Quaternion::Angle(spine->LocalRotation(), Quaternion::Euler(0, 45, 0)), 0.01f) << "rotations slerp";
    // Left does not animate the chest: it holds its rest scale there, so the blend is halfway to it.
    ExpectNear(chest->LocalScale(), {1.5f, 1.75f, 1.5f}, "rest pose blended");
    // The elapsed time reaches the full second, which ends the fade and leaves Right alone on the
    // figure.
    animator.Evaluate(0.5f);
    EXPECT_FALSE(animator.IsInTransition());
    ExpectNear(hips->LocalPosition(), {1, 0, 0});
}

// Blending against joints as they were last written, not against the captured rest pose, would let
// small errors add up over these turns.
TEST_F(AnimatorTest, CrossFadesNeverDriftFromTheRestPose) {
    Animator& animator = MakeAnimator();
    for (int i = 0; i < 20; ++i) {
        animator.CrossFade(i % 2 == 0 ? "Right" : "Left", 0.3f);
        // The two steps make 0.18 of 0.3 seconds, so a fade is about 60% in when the next one cuts
        // it off.
        animator.Evaluate(0.07f);
        animator.Evaluate(0.11f);  // interrupted before it ends, every time
    }
    animator.CrossFade("Left", 0.2f);
    // Half a second in all, enough for the 0.2 second fade to finish before the pose is compared.
    for (int i = 0; i < 10; ++i) animator.Evaluate(0.05f);
    ExpectNear(chest->LocalScale(), {1, 1.5f, 1}, "back exactly at rest");
    ExpectNear(hips->LocalPosition(), {-1, 0, 0});
    EXPECT_LT(Quaternion::Angle(spine->LocalRotation(), Quaternion::Identity()), 0.01f);
}

TEST_F(AnimatorTest, PlayJumpsToANormalisedTime) {
    Animator& animator = MakeAnimator();
    animator.Play("Once", 0.5f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.5f, 1e-6f);
    // From 0.5 to 0.75 of a clip that moves the hips from 0 to 4 along z, so they stand at 3.
    animator.Evaluate(0.25f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.75f, 1e-6f);
    ExpectNear(hips->LocalPosition(), {0, 0, 3});
    animator.Evaluate(1.0f);  // a clip that does not loop holds its last pose
    ExpectNear(hips->LocalPosition(), {0, 0, 4});
    // The pose is held but the time runs on, here to 1.75.
    EXPECT_GT(animator.NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, LoopingClipsWrap) {
    Animator& animator = MakeAnimator();
    animator.Play("Beat");
    animator.Evaluate(0.25f);
    ExpectNear(hips->LocalPosition(), {0, 0.25f, 0});
    // The time becomes 1.25, which samples the clip at 0.25 again while the normalised time keeps
    // the whole loop.
    animator.Evaluate(1.0f);
    ExpectNear(hips->LocalPosition(), {0, 0.25f, 0});
    EXPECT_NEAR(animator.NormalizedTime(), 1.25f, 1e-5f);
}

TEST_F(AnimatorTest, ASpeedParameterScalesTheState) {
    Animator& animator = MakeAnimator();
    animator.Play("Beat");
    animator.SetFloat("Pace", 0.5f);
    // 0.5 seconds at a pace of 0.5 advance the state by 0.25.
    animator.Evaluate(0.5f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 1e-5f);
    // The animator's speed multiplies the state's: 0.5 seconds x 2 x 0.5 add 0.5, giving 0.75.
    animator.speed = 2;
    animator.Evaluate(0.5f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.75f, 1e-5f);
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumed) {
    Animator& animator = MakeAnimator();
    animator.Evaluate(0.1f);
    animator.SetTrigger("Go");
    // GetBool also reads triggers, which is how a test sees whether one is still waiting.
    EXPECT_TRUE(animator.GetBool("Go"));
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Right");
    EXPECT_FALSE(animator.GetBool("Go")) << "consumed by the transition";
    animator.SetBool("Back", true);
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Left");
    // Lowered so that a second firing of Go would show: with Back still set, Right would return to
    // Left by itself and the check below could miss it.
    animator.SetBool("Back", false);
    for (int i = 0; i < 5; ++i) animator.Evaluate(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Left") << "the trigger fired once";

    // Set and reset between two frames, so no transition gets to see it.
    animator.SetTrigger("Go");
    animator.ResetTrigger("Go");
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Left") << "a reset trigger fires nothing";
}

TEST_F(AnimatorTest, EventsAreRaisedOncePerPassIncludingTheStartAndEachLoop) {
    Animator& animator = MakeAnimator();
    animator.Play("Beat");
    animator.Evaluate(0.25f);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Start"})) << "the moment at time 0 as the state starts";
    // The step ends exactly on 0.5 and still raises Half, so the end of a step counts as passed.
    // Quarter seconds are exact in binary, which makes these landings reliable.
    animator.Evaluate(0.25f);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Half"}));
    animator.Evaluate(0.25f);
    EXPECT_TRUE(TakeEvents().empty());
    // Lands on 1.0, which is the start of the next loop.
    animator.Evaluate(0.25f);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Start"})) << "the next loop";
    animator.Evaluate(0.0f);
    EXPECT_TRUE(TakeEvents().empty()) << "standing still passes nothing";
    // Goes from 1.0 to 3.0 and passes 1.5, 2.0, 2.5 and 3.0. The Start at 1.0 was raised before
    // and is not repeated.
    animator.Evaluate(2.0f);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"Half", "Start", "Half", "Start"})) << "two loops in one frame";
}

TEST_F(AnimatorTest, ALongFrameRaisesEverySkippedMomentOnceInOrder) {
    Animator& animator = MakeAnimator();
    animator.Play("Once");
    animator.Evaluate(0.1f);
    EXPECT_TRUE(TakeEvents().empty());
    // Goes from 0.1 to 0.8, past the moments at 0.2, 0.4 and 0.6 in a single step.
    animator.Evaluate(0.7f);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"a", "b", "c"}));
    // Goes from 0.8 to 1.3, past the event that sits on the clip's very end.
    animator.Evaluate(0.5f);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"end"}));
    animator.Evaluate(5.0f);
    EXPECT_TRUE(TakeEvents().empty()) << "a clip that does not loop passes its moments once";
}

TEST_F(AnimatorTest, EventsOfTheStateFadingOutAreNotRaised) {
    Animator& animator = MakeAnimator();
    animator.Play("Beat");
    animator.Evaluate(0.25f);
    // Discards the Start raised on entering Beat, so the check below sees only what the fade
    // raises.
    TakeEvents();
    animator.CrossFade("Once", 1.0f);
    animator.Evaluate(0.5f);  // Beat passes its Half while fading out; Once passes a and b
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(AnimatorTest, AHandlerThatChangesTheStateEndsTheOldStatesEvents) {
    Animator& animator = MakeAnimator();
    // The step of 0.7 would pass a, b and c. Leaving the state from within the handler of a has to
    // drop the other two.
    Subscription jump = animator.onAnimationEvent.Subscribe([&](std::string_view name) {
        if (name == "a") animator.Play("Left");
    });
    animator.Play("Once");
    animator.Evaluate(0.7f);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(animator.CurrentStateName(), "Left");
}

TEST_F(AnimatorTest, UnknownNamesLogOneWarningAndChangeNothing) {
    Animator& animator = MakeAnimator();
    animator.Evaluate(0.1f);
    animator.Play("Nowhere");
    animator.Play("Nowhere");
    // Play and CrossFade share the warning for a state name, so three calls leave one line in the
    // log.
    animator.CrossFade("Nowhere", 0.5f);
    EXPECT_EQ(animator.CurrentStateName(), "Left");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Nowhere"));

    animator.SetFloat("Missing", 2);
    animator.SetFloat("Missing", 3);
    // Reading the missing parameter gives 0 and adds no warning of its own, as the count below
    // shows.
    EXPECT_EQ(animator.GetFloat("Missing"), 0.0f);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2u);
    // A known name of the wrong type warns separately from an unknown one and leaves the trigger
    // unset.
    animator.SetFloat("Go", 1);  // a trigger is not a float
    EXPECT_FALSE(animator.GetBool("Go"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"Go\" is a trigger"));
}

TEST_F(AnimatorTest, AMissingJointWarnsOnceAndItsTrackIsSkipped) {
    AnimationLibrary broken;
    std::string error;
    ASSERT_TRUE(AnimationLibrary::FromJson(R"({"clips": [{"name": "Wave", "length": 1, "loop": true, "tracks": [
        {"joint": "Hips/Tail", "property": "rotation", "keys": [[0, 0,0,0], [1, 0,0,90]]},
        {"joint": "Hips", "property": "position", "keys": [[0, 0,3,0]]}]}],
      "controllers": [{"name": "C", "defaultState": "Wave", "parameters": [],
        "states": [{"name": "Wave", "clip": "Wave", "speed": 1}, {"name": "Again", "clip": "Wave", "speed": 1}],
        "transitions": []}]})",
                                           broken, error))
        << error;
    // Two states play the same clip here, so a warning for each state instead of each missing
    // joint would be counted twice.
    Animator& animator = MakeAnimator(broken.FindController("C"));
    // Several frames, so that a warning repeated on every frame would show in the count.
    for (int i = 0; i < 3; ++i) animator.Evaluate(0.1f);
    ExpectNear(hips->LocalPosition(), {0, 3, 0}, "the other track plays");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"Wave\" animates \"Hips/Tail\""));
}

TEST_F(AnimatorTest, IsRunByTheEngineInLateUpdate) {
    Animator& animator = MakeAnimator();
    animator.Play("Beat");
    // Nothing calls Evaluate here, so any progress comes from the engine's own frames. The bounds
    // below are loose because they check that it ran, not how far.
    app.Step(30);
    EXPECT_GT(animator.NormalizedTime(), 0.3f);
    EXPECT_GT(hips->LocalPosition().y, 0.3f);
    EXPECT_FALSE(TakeEvents().empty());
}

// ---- transitions in a controller built in code ----

struct ConditionCase {
    const char* what;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    // Compared with the parameter by the numeric modes; the If and IfNot cases leave it at 0.
    float threshold;
    // Parameter values under which the condition does not hold and does hold; for bools and
    // triggers 0 is off and 1 is on.
    float fails, holds;
};

// A one-second clip that keeps the hips at the origin, for tests that look at states rather than
// poses. Prepare is called once the tracks are in place and before the clip is handed out as
// shared.
std::shared_ptr<AnimationClip> StillClip(std::string name, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = 1;
    clip->loop = loop;
    clip->tracks.push_back({"Hips", AnimationProperty::Position, {{0, {0, 0, 0}}}, {}});
    clip->Prepare();
    return clip;
}

// Builds a bound controller with one transition, From to To. The from and to of the transition
// passed in are overwritten, so callers fill in only its duration, exit time and conditions.
std::shared_ptr<AnimatorController> TwoStates(bool loop, std::vector<AnimatorParameter> parameters,
                                              AnimatorTransition transition) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Two";
    controller->parameters = std::move(parameters);
    // Both states play the same clip and differ by name alone. The null motion and the -1 indices
    // are filled in by Bind.
    controller->states = {{"From", "Still", 1, "", nullptr, -1}, {"To", "Still", 1, "", nullptr, -1}};
    controller->defaultState = "From";
    transition.from = "From";
    transition.to = "To";
    controller->transitions = {std::move(transition)};
    std::string error;
    EXPECT_TRUE(controller->Bind({StillClip("Still", loop)}, error)) << error;
    return controller;
}

// Sets the parameter "p" through the setter of its type, so the table of cases can hold plain
// floats.
void SetValue(Animator& animator, AnimatorParameterType type, float value) {
    switch (type) {
        case AnimatorParameterType::Bool: animator.SetBool("p", value != 0); break;
        case AnimatorParameterType::Float: animator.SetFloat("p", value); break;
        case AnimatorParameterType::Int: animator.SetInteger("p", static_cast<int>(value)); break;
        // A trigger has no setter taking a value, so 0 is expressed as a reset.
        case AnimatorParameterType::Trigger:
            if (value != 0) animator.SetTrigger("p");
            else animator.ResetTrigger("p");
            break;
    }
}

TEST_F(AnimatorTest, TransitionsTakeEachConditionMode) {
    using T = AnimatorParameterType;
    using M = AnimatorConditionMode;
    // The failing values of the greater and less cases equal the threshold, so those comparisons
    // must be strict. The float equality case uses 0.25, which is exact in binary.
    const ConditionCase cases[] = {
        {"if bool", T::Bool, M::If, 0, 0, 1},           {"if not bool", T::Bool, M::IfNot, 0, 1, 0},
        {"if trigger", T::Trigger, M::If, 0, 0, 1},     {"greater float", T::Float, M::Greater, 0.5f, 0.5f, 0.6f},
        {"less float", T::Float, M::Less, 0.5f, 0.5f, 0.4f}, {"greater int", T::Int, M::Greater, 2, 2, 3},
        {"less int", T::Int, M::Less, 2, 2, 1},         {"equals int", T::Int, M::Equals, 3, 2, 3},
        {"not equal int", T::Int, M::NotEqual, 3, 3, 4}, {"equals float", T::Float, M::Equals, 0.25f, 0.5f, 0.25f},
    };
    for (const ConditionCase& c : cases) {
        AnimatorTransition transition;
        transition.conditions = {{"p", c.mode, c.threshold, -1}};
        // The failing value is also the default, so the condition does not hold from the very
        // start. For the IfNot case that means starting at 1.
        auto controller = TwoStates(true, {{"p", c.type, c.fails}}, transition);
        Animator& animator = MakeAnimator(controller);
        SetValue(animator, c.type, c.fails);
        for (int i = 0; i < 3; ++i) animator.Evaluate(0.1f);
        EXPECT_EQ(animator.CurrentStateName(), "From") << c.what << ": holds while it should not";
        SetValue(animator, c.type, c.holds);
        animator.Evaluate(0.1f);
        EXPECT_EQ(animator.CurrentStateName(), "To") << c.what;
        // The cases share one figure, so the animator is removed before the next case adds its
        // own.
        Destroy(animator);
    }
}

TEST_F(AnimatorTest, AnExitTimeAloneLeavesAtThatMoment) {
    AnimatorTransition transition;
    transition.exitTime = 0.75f;
    transition.duration = 0.2f;
    Animator& animator = MakeAnimator(TwoStates(false, {}, transition));
    // The steps bring the state to 0.5, 0.7 and 0.8, so the exit time of 0.75 is crossed only by
    // the third.
    animator.Evaluate(0.5f);
    animator.Evaluate(0.2f);
    EXPECT_EQ(animator.CurrentStateName(), "From") << "at 0.7";
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "To") << "at 0.8";
    EXPECT_TRUE(animator.IsInTransition());
    // The destination stands at its start on the frame that takes the transition; it begins to
    // advance with the next one.
    EXPECT_NEAR(animator.NormalizedTime(), 0.0f, 1e-6f);
}

TEST_F(AnimatorTest, ALoopingStateWithAnExitTimeWaitsForThatMomentOfALoop) {
    AnimatorTransition transition;
    transition.exitTime = 0.5f;
    transition.conditions = {{"ready", AnimatorConditionMode::If, 0, -1}};
    Animator& animator = MakeAnimator(TwoStates(true, {{"ready", AnimatorParameterType::Bool, 0}}, transition));
    animator.Evaluate(0.7f);
    animator.SetBool("ready", true);  // past this loop's 0.5
    // Merely being beyond 0.5 is not enough: the steps to 1.2 and 1.4 do not cross the moment,
    // while the one from 1.4 to 1.6 crosses 1.5.
    animator.Evaluate(0.5f);
    EXPECT_EQ(animator.CurrentStateName(), "From") << "at 1.2";
    animator.Evaluate(0.2f);
    EXPECT_EQ(animator.CurrentStateName(), "From") << "at 1.4";
    animator.Evaluate(0.2f);
    EXPECT_EQ(animator.CurrentStateName(), "To") << "at 1.6: past the next loop's 0.5";
}

// ---- reach goals ----

TEST_F(AnimatorTest, ReachGoalsAreSolvedAfterTheIKEventOverTheAnimatedPose) {
    Transform& upper = GameObject::Create("UpperArm", chest).transform();
    Transform& lower = GameObject::Create("LowerArm", &upper).transform();
    Transform& hand = GameObject::Create("Hand", &lower).transform();
    upper.SetLocalPosition({0.2f, 0.3f, 0});
    lower.SetLocalPosition({0.3f, 0, 0});
    // A slightly bent elbow gives the arm a side to bend towards, as no hint is set.
    lower.SetLocalRotation(Quaternion::Euler(0, -20, 0));
    hand.SetLocalPosition({0.25f, 0, 0});

    Animator& animator = MakeAnimator();
    animator.Play("Right");
    animator.SetReachChain(AvatarIKGoal::RightHand, &upper, &lower, &hand);
    animator.SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    Quaternion spineSeen;
    int raised = 0;
    Vector3 goal;
    // Runs between sampling and solving. It can therefore place the goal relative to the shoulder
    // as posed in this frame, and the goal counts in the same frame.
    Subscription ik = animator.onAnimatorIK.Subscribe([&] {
        ++raised;
        spineSeen = spine->LocalRotation();
        // The offset is about 0.374 long. The bones measure 0.3 and 0.25, so it lies between their
        // difference and their sum, also if the chest's scale of 2 doubles them, and the hand can
        // get there.
        goal = upper.Position() + Vector3(0.1f, -0.3f, 0.2f);
        animator.SetIKPosition(AvatarIKGoal::RightHand, goal);
    });
    animator.Evaluate(0.1f);
    EXPECT_EQ(raised, 1);
    EXPECT_LT(Quaternion::Angle(spineSeen, Quaternion::Euler(0, 90, 0)), 0.01f) << "the pose is sampled first";
    EXPECT_LT(Vector3::Distance(hand.Position(), goal), 0.01f);

    animator.SetIKPositionWeight(AvatarIKGoal::RightHand, 0);
    // No clip animates the arm, so it keeps the rotation the last reach gave it. That allows an
    // exact comparison after a frame without weight.
    const Quaternion before = upper.LocalRotation();
    animator.Evaluate(0.1f);
    EXPECT_EQ(upper.LocalRotation(), before) << "no weight, no reach (the arm is not animated)";
    // The event is raised whether or not a goal has any weight.
    EXPECT_EQ(raised, 2);
}

}  // namespace

namespace {

// A transition from any state may lead to the state already playing, which then starts over
// instead of being passed by.
TEST_F(AnimatorTest, ATriggerFromAnyStateRestartsTheStatePlayingAndIsConsumed) {
    Animator& animator = MakeAnimator();
    animator.SetTrigger("Go");
    animator.Evaluate(0.1f);
    ASSERT_EQ(animator.CurrentStateName(), "Right");
    // Moves Right away from its start, without which the restart could not be seen in the
    // normalised time.
    animator.Evaluate(0.4f);
    animator.SetTrigger("Go");
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Right");
    EXPECT_NEAR(animator.NormalizedTime(), 0.0f, 1e-6f) << "restarted";
    EXPECT_FALSE(animator.GetBool("Go")) << "consumed, so it cannot fire later from another state";
}

TEST_F(AnimatorTest, AnotherControllerStartsFromTheRestPose) {
    Animator& animator = MakeAnimator();
    animator.Play("Right");
    animator.Evaluate(0.1f);
    // Makes sure the first controller really scaled the chest; otherwise the rest pose check
    // further down would prove nothing.
    ASSERT_NEAR(chest->LocalScale().x, 2.0f, 1e-5f);

    AnimationLibrary other;
    std::string error;
    ASSERT_TRUE(AnimationLibrary::FromJson(R"({"clips": [{"name": "Nod", "length": 1, "loop": true, "tracks": [
        {"joint": "Hips/Spine", "property": "rotation", "keys": [[0, 10,0,0]]}]}],
      "controllers": [{"name": "Nodding", "defaultState": "Nod", "parameters": [],
        "states": [{"name": "Nod", "clip": "Nod", "speed": 1}], "transitions": []}]})",
                                           other, error))
        << error;
    // Nod animates only the spine's rotation, so nothing in the new controller would undo the old
    // hips position and chest scale.
    animator.controller = other.FindController("Nodding");
    // The new default state is reported at once, before an Evaluate has taken the controller up.
    EXPECT_EQ(animator.CurrentStateName(), "Nod");
    animator.Evaluate(0.1f);
    ExpectNear(chest->LocalScale(), {1, 1.5f, 1}, "the chest the first controller scaled is back at rest");
    ExpectNear(hips->LocalPosition(), {0, 0, 0}, "so are the hips it moved");
    EXPECT_LT(Quaternion::Angle(spine->LocalRotation(), Quaternion::Euler(10, 0, 0)), 0.01f);
}

}  // namespace

namespace {

TEST_F(AnimatorTest, AnInterruptedCrossFadeBlendsOnFromThePoseItReached) {
    Animator& animator = MakeAnimator();
    animator.Evaluate(0.1f);
    animator.CrossFade("Right", 1.0f);
    animator.Evaluate(0.5f);
    ASSERT_NEAR(hips->LocalPosition().x, 0.0f, 1e-4f);
    animator.CrossFade("Left", 1.0f);  // back before Right was fully in
    // A step of no time writes the pose at the very start of the new fade. Starting from Right's
    // full pose would put the hips at 1 here.
    animator.Evaluate(0.0f);
    EXPECT_NEAR(hips->LocalPosition().x, 0.0f, 1e-4f) << "no jump where the fade turned";
    // Halfway from the 0 where the fade turned to Left's -1, hence -0.5.
    animator.Evaluate(0.5f);
    EXPECT_NEAR(hips->LocalPosition().x, -0.5f, 1e-4f);
    EXPECT_EQ(animator.CurrentStateName(), "Left");
    animator.Evaluate(0.5f);
    EXPECT_NEAR(hips->LocalPosition().x, -1.0f, 1e-4f);
    EXPECT_FALSE(animator.IsInTransition());
}

}  // namespace
