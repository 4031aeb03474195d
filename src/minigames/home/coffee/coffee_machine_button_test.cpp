// The machine played with a finger: a hold on a button, found through the camera at the copy's
// viewpoint and routed by the event system, pours that button's liquid and runs the stream.
#include "minigames/home/coffee/coffee_machine_button.h"

#include <gtest/gtest.h>

#include <memory>

#include "minigames/home/coffee/coffee_test_scene.h"
#include "minigames/home/coffee/spout_dripper.h"
#include "platform/log/log.h"
#include "platform/ui/interface_systems.h"
#include "platform/ui/rect_transform.h"

namespace Velmora::CoffeeMinigame {
namespace {

// Spawns the game, sets the camera at its viewpoint and runs one frame, so each test starts from a
// live scene. Init is left to the tests, because one of them needs buttons that have no liquid
// yet.
class CoffeeMachineButtonTest : public Testing::CoffeeTest {
protected:
    CoffeeMachineButtonTest() : interface(app->GetEngine()) {
        game = &Spawn();
        camera = &CameraAtViewpoint(*game);
        app->Step();
    }

    // Projects the object's position to screen pixels and drops the depth, giving the point a
    // finger should touch.
    Platform::Vector2 OnScreen(const char* path) const {
        const Platform::Vector3 p = camera->WorldToScreenPoint(Find(path).transform().Position());
        return {p.x, p.y};
    }

    Platform::InterfaceSystems interface;
    CoffeeMinigame* game = nullptr;
    Platform::Camera* camera = nullptr;
};

TEST_F(CoffeeMachineButtonTest, HoldingAButtonPoursItsLiquidAndOnlyThat) {
    game->Init();
    game->BeginMinigame();
    struct Case {
        const char* button;
        LiquidType type;
    };
    constexpr int FRAMES = 60;
    // Running totals from the earlier cases. The game is not reset between buttons, so each case
    // measures only what was added since.
    float poured[3] = {0, 0, 0};
    for (const Case c : {Case{COFFEE_BUTTON, LiquidType::COFFEE}, Case{CREAMER_BUTTON, LiquidType::CREAMER},
                         Case{SWEETENER_BUTTON, LiquidType::SWEETENER}}) {
        const auto index = static_cast<size_t>(c.type);
        const Platform::Vector2 at = OnScreen(c.button);
        EXPECT_TRUE(at.x > 0 && at.x < 1080 && at.y > 0 && at.y < 1920) << c.button << " is on the screen";
        app->Script().Hold(at, FRAMES);
        app->RunScript();
        app->Step();
        // The press lands in the interface stage of its frame; pouring starts with the next frame's update.
        const float perFrame = game->pourRate * app->FrameTime();
        // A 60 frame hold should give 59 pours. The tolerance of one and a half frames accepts 58
        // to 60.
        EXPECT_NEAR(game->currentPattern[index]->ratio() - poured[index], (FRAMES - 1) * perFrame,
                    1.5f * perFrame)
            << c.button;
        for (size_t other = 0; other < 3; ++other) {
            // Compared exactly, because a liquid whose button is not held must receive nothing at
            // all.
            if (other != index) EXPECT_EQ(game->currentPattern[other]->ratio(), poured[other]) << c.button;
        }
        for (size_t i = 0; i < 3; ++i) poured[i] = game->currentPattern[i]->ratio();
        EXPECT_FALSE(Find(c.button).GetComponent<CoffeeMachineButton>()->shouldPourCoffee) << "released";
    }
}

TEST_F(CoffeeMachineButtonTest, TheStreamGrowsWhileHeldAndFallsIntoTheCupWhenLetGo) {
    game->Init();
    game->BeginMinigame();
    Platform::GameObject& stream = Find("CoffeeMachine/Stream");
    SpoutDripper& dripper = *stream.GetComponent<SpoutDripper>();
    // Taken before the first pour, since letting go moves the stream; the last part of the test
    // compares against it.
    const Platform::Vector3 spout = stream.transform().LocalPosition();
    int stops = 0;
    // Declared after the counter, so it goes out of scope before the variable its callback
    // captures by reference.
    Platform::Subscription stopped = CoffeeMachineButton::OnPourStop.Subscribe([&] { ++stops; });

    app->Script().Press(OnScreen(SWEETENER_BUTTON));
    app->Step(3);  // pressed, first pour (the grow starts at nothing), one step of growth
    EXPECT_TRUE(dripper.isPouring);
    EXPECT_GT(stream.transform().LocalScale().y, 0.0f);
    EXPECT_LT(stream.transform().LocalScale().y, dripper.maxScale);
    // An early reading to compare with the one half a second later, which shows that the texture
    // keeps moving.
    const float offsetWhilePouring = dripper.dripModel->material->GetTextureOffset("_MainTex").y;
    app->RunSeconds(0.5);
    EXPECT_EQ(stream.transform().LocalScale().y, dripper.maxScale) << "ends at exactly the full length";
    EXPECT_GT(dripper.dripModel->material->GetTextureOffset("_MainTex").y, offsetWhilePouring)
        << "the bands scroll while pouring";
    EXPECT_EQ(dripper.dripModel->material->GetColor("_BaseColor"), game->currentPattern[2]->color());

    app->Script().Release(0);
    app->Step(2);
    // Up and exit each raise a stop, so one lift may count more than once and only a lower bound
    // is checked.
    EXPECT_GE(stops, 1);
    EXPECT_FALSE(dripper.isPouring);
    EXPECT_EQ(stream.transform().LocalPosition(), dripper.flippedPosition);
    // The direction is compared with a tolerance, since turning a vector by a quaternion brings
    // rounding.
    EXPECT_TRUE(Platform::ApproxEqual(stream.transform().LocalRotation() * Platform::Vector3::Up(),
                                      Platform::Vector3::Down(), 1e-4f))
        << "turned over, to hang from the cup's end";
    app->RunSeconds(0.5);
    EXPECT_EQ(stream.transform().LocalScale().y, 0.0f);

    // Pressing after a full pour and release checks that the flipped position and rotation are
    // undone. A different button is used, so the reset does not depend on repeating the same one.
    app->Script().Press(OnScreen(COFFEE_BUTTON));
    app->Step(2);
    EXPECT_EQ(stream.transform().LocalPosition(), spout) << "a new pour starts at the spout again";
    EXPECT_EQ(stream.transform().LocalRotation(), Platform::Quaternion::Identity());
    app->Script().Release(0);
    app->Step(2);
}

TEST_F(CoffeeMachineButtonTest, AButtonWithoutALiquidSaysSo) {
    // Before Init no button has a liquid.
    app->Script().Hold(OnScreen(CREAMER_BUTTON), 3);
    // The hold lasts several frames because the error comes from Update while the button is down,
    // not from the press itself.
    app->RunScript();
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, "Liquid not set up!!"));
}

// Runs the same checks at the origin and at a far, partly negative position, so labels laid out
// from fixed world coordinates would fail the second round.
TEST_F(CoffeeMachineButtonTest, LabelsSitUnderTheirButtonsWhereverTheCornerStands) {
    const char* labels[] = {"CoffeeCanvas/CoffeeLabel", "CoffeeCanvas/CreamerLabel",
                            "CoffeeCanvas/SweetenerLabel"};
    const char* buttons[] = {COFFEE_BUTTON, CREAMER_BUTTON, SWEETENER_BUTTON};
    for (const Platform::Vector3 placement : {Platform::Vector3::Zero(), Platform::Vector3(40, 0, -25)}) {
        root->transform().SetPosition(placement);
        // The camera is moved to the viewpoint again because the root has just shifted; otherwise
        // it would still look from the old place.
        camera->transform().SetPosition(game->cameraTransform->Position());
        app->Step(2);
        for (int i = 0; i < 3; ++i) {
            const Platform::Rect label =
                static_cast<Platform::RectTransform&>(Find(labels[i]).transform()).WorldRect();
            const Platform::Vector2 button = OnScreen(buttons[i]);
            EXPECT_NEAR(label.Center().x, button.x, 20.0f) << labels[i];
            // Screen y grows upwards, so a label is under its button when its top edge is lower
            // than the button's centre. The next check keeps its bottom edge on the screen.
            EXPECT_LT(label.YMax(), button.y) << labels[i];
            EXPECT_GT(label.YMin(), 0.0f) << labels[i];
        }
    }
}

}  // namespace
}  // namespace Velmora::CoffeeMinigame
