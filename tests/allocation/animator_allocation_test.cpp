// Two animated figures played by the engine: cross-fades, transitions by trigger, clip events with
// a listener and a hand reaching for a moving goal, and no allocation once the first frames are over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "allocation/counting_allocator.h"
#include "platform/animation/animator.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"
#include "support/animated_figure_rig.h"

using namespace Platform;

namespace {

// The first figure is driven by triggers and its clip events are counted; the second cross-fades
// while its hand follows a goal.
TEST(AnimatorAllocations, SteadyFramesOfTwoAnimatedFiguresAllocateNothing) {
    Log::SetEcho(false);
    HeadlessApp app;
    const auto controller = Testing::SwayController();
    ASSERT_TRUE(controller);
    Animator* animators[2];
    for (int i = 0; i < 2; ++i) {
        Transform& figure = Testing::BuildPlainFigure(i == 0 ? "A" : "B", {i * 1.0f, 0, 0});
        animators[i] = &figure.gameObject().AddComponent<Animator>();
        animators[i]->controller = controller;
        Transform* chain = figure.Find("Hips/Spine/Chest/Shoulder.R/UpperArm.R");
        ASSERT_NE(chain, nullptr);
        animators[i]->SetReachChain(AvatarIKGoal::RightHand, chain, chain->Find("LowerArm.R"),
                                    chain->Find("LowerArm.R/Hand.R"));
    }
    int64_t steps = 0;
    // Both subscriptions are held in locals to the end of the test, because dropping one would
    // silence its listener.
    Subscription counted = animators[0]->onAnimationEvent.Subscribe([&](std::string_view) { ++steps; });
    float goalTime = 0;
    Subscription reach = animators[1]->onAnimatorIK.Subscribe([&] {
        // Each callback moves the goal a little, its height swinging by 0.1 around 1.2, so the
        // reach is not solved for a fixed point.
        goalTime += 1.0f / 60;
        animators[1]->SetIKPosition(AvatarIKGoal::RightHand, {0.5f, 1.2f + 0.1f * std::sin(goalTime), 0.3f});
        animators[1]->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.8f);
    });
    // Frame numbers restart at 0 in each call: Go fires at 0 and 90, Stop at 45 and 135, and the
    // fades alternate between Walk at 0 and Idle at 60.
    auto play = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (frame % 90 == 0) animators[0]->SetTrigger("Go");
            if (frame % 90 == 45) animators[0]->SetTrigger("Stop");
            if (frame % 60 == 0) animators[1]->CrossFade(frame % 120 == 0 ? "Walk" : "Idle", 0.4f);
            app.Step(1);
        }
    };
    // These 120 frames use both triggers and both fades, so first-use allocations fall before the
    // count is read.
    play(120);

    const int64_t stepsBefore = steps;
    const uint64_t before = AllocationCounter::Count();
    // The measured 1200 frames hold 14 Go triggers, 13 Stop triggers and 20 fades.
    play(20 * 60);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
    EXPECT_GT(steps, stepsBefore) << "the clips' events were raised meanwhile";
    EXPECT_TRUE(animators[0]->IsInState("Walk") || animators[0]->IsInState("Idle"));
}

}  // namespace
