// The coffee rules: the wanted drink on its grid, pouring only while the play runs, grading against
// the grid, and the pour pulses of the improvements group.
#include "minigames/home/coffee/coffee_minigame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "progression/haptics.h"
#include "minigames/home/coffee/coffee_machine_button.h"
#include "minigames/home/coffee/coffee_test_scene.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/render/mesh_renderer.h"

namespace Velmora::CoffeeMinigame {
namespace {

using Platform::Color;

// Measures the distance to the nearest line in grid steps: 0.35 gives 7 and passes, 0.349 gives
// 6.98 and is 0.02 off, far past the 0.001 allowed.
bool OnGrid(float share) {
    return std::fabs(share / 0.05f - std::round(share / 0.05f)) < 1e-3f;
}

// Fixes the wanted drink and the cup's contents, so a grade can be worked out by hand.
void SetDrinks(CoffeeMinigame& game, const float (&target)[3], const float (&current)[3]) {
    // Fills the lists directly, so no event is raised and the buttons keep the liquids they had.
    // White will do, since scoring reads only the ratios.
    game.targetPattern.clear();
    game.currentPattern.clear();
    for (int i = 0; i < 3; ++i) {
        game.targetPattern.push_back(
            std::make_shared<Liquid>(target[i], Color::White(), static_cast<LiquidType>(i)));
        game.currentPattern.push_back(
            std::make_shared<Liquid>(current[i], Color::White(), static_cast<LiquidType>(i)));
    }
}

// Spawns one game and counts what it reports. The subscriptions are made after Spawn, so the
// counts start there; the update Init raises is counted too, so a test that wants only pours sets
// updates back to zero.
class CoffeeMinigameTest : public Testing::CoffeeTest {
protected:
    CoffeeMinigameTest() {
        game = &Spawn();
        completed = game->OnMinigameComplete.Subscribe([this](bool overrideUI) {
            ++completions;
            EXPECT_FALSE(overrideUI);
        });
        ratiosUpdated = CoffeeMinigame::OnRatiosUpdated.Subscribe([this](const LiquidList&) { ++updates; });
    }

    // Pours the liquid every frame until the cup is full (or the frame budget runs out).
    int PourUntilFull(LiquidType type, int maxFrames = 100000) {
        // This liquid belongs to the current cup and must be fetched again after Init, which
        // replaces the list.
        Liquid& liquid = *game->currentPattern[static_cast<size_t>(type)];
        int frames = 0;
        // Step comes first so that Pour has a frame time to work with. Scoring clears isRunning
        // and ends the loop; the budget ends it for a cup that never fills.
        while (game->isRunning && frames < maxFrames) {
            app->Step();
            game->Pour(liquid);
            ++frames;
        }
        return frames;
    }

    CoffeeMinigame* game = nullptr;
    int completions = 0;
    int updates = 0;
    Platform::Subscription completed;
    Platform::Subscription ratiosUpdated;
};

TEST_F(CoffeeMinigameTest, WantedSharesLieOnTheGridAndAddUpToACup) {
    std::set<int> oddOneAt;  // where the share outside the drawn range ended up
    // The draw and the shuffle are random, so many seeds are tried; seeding before each draw lets
    // a failure be repeated from the seed it prints.
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Platform::SeedGameRandom(seed);
        game->GeneratePattern();
        ASSERT_EQ(game->targetPattern.size(), 3u);
        float sum = 0.0f;
        int drawn = 0;
        for (int i = 0; i < 3; ++i) {
            const Liquid& liquid = *game->targetPattern[static_cast<size_t>(i)];
            EXPECT_EQ(liquid.type(), static_cast<LiquidType>(i));
            EXPECT_TRUE(OnGrid(liquid.ratio())) << liquid.ratio() << " seed " << seed;
            // The lowest share is what two draws of 0.45 leave, 0.10; two draws of 0.25 leave the
            // highest, 0.50.
            EXPECT_GE(liquid.ratio(), 0.1f - 1e-5f);
            EXPECT_LE(liquid.ratio(), 0.5f + 1e-5f);
            if (liquid.ratio() >= 0.25f - 1e-5f && liquid.ratio() <= 0.45f + 1e-5f) {
                ++drawn;
            } else {
                oddOneAt.insert(i);
            }
            sum += liquid.ratio();
        }
        // At least two, not exactly two: draws of 0.30 and 0.35 leave 0.35, which is itself inside
        // the drawn range.
        EXPECT_GE(drawn, 2) << "seed " << seed;
        EXPECT_NEAR(sum, 1.0f, 1e-5f) << "seed " << seed;
    }
    EXPECT_EQ(oddOneAt.size(), 3u) << "the shuffle moves the remainder to every liquid";
}

TEST_F(CoffeeMinigameTest, InitShowsTheWantedDrinkAnEmptyCupAndColouredButtons) {
    LiquidList announced;
    Platform::Subscription generated =
        CoffeeMinigame::OnPatternGenerated.Subscribe([&](const LiquidList& target) { announced = target; });
    game->Init();
    ASSERT_EQ(announced.size(), 3u);
    // The lists hold pointers, so equality means the event carried the very liquids the cup will
    // be graded against.
    EXPECT_EQ(announced, game->targetPattern);
    EXPECT_EQ(updates, 1) << "the empty cup is shown once";
    EXPECT_TRUE(Platform::Log::Contains("Setting liquid."));

    // The sweetener's colour is drawn at random, so it is read back from the cup and then looked
    // up in the list; without that lookup the cup's colour would only be compared with itself.
    const Color expected[3] = {game->coffeeColor, game->creamerColor, game->currentPattern[2]->color()};
    bool sweetenerFromList = false;
    for (const Color c : game->sweetenerColors) sweetenerFromList |= c == expected[2];
    EXPECT_TRUE(sweetenerFromList);
    for (size_t i = 0; i < 3; ++i) {
        const Liquid& current = *game->currentPattern[i];
        EXPECT_EQ(current.ratio(), 0.0f);
        EXPECT_EQ(current.color(), expected[i]);
        EXPECT_EQ(game->targetPattern[i]->color(), expected[i]);
        CoffeeMachineButton* button = game->coffeeMachineButtons[i].Get();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->liquid, game->currentPattern[i]) << "buttons share the cup's liquids";
        EXPECT_EQ(button->GetComponent<Platform::MeshRenderer>()->material->GetColor("_BaseColor"),
                  expected[i]);
        // The surface is the same colour with its value raised by a fifth, solid.
        const Color edge{expected[i].r * 1.2f, expected[i].g * 1.2f, expected[i].b * 1.2f, 1.0f};
        for (const auto* layers : {&game->fillRenderers, &game->targetFillRenderers}) {
            const Platform::Material& material = *(*layers)[i]->material;
            EXPECT_EQ(material.GetColor("_fillColor"), expected[i]);
            EXPECT_TRUE(Platform::ApproxEqual(material.GetColor("_edgeColor"), edge)) << i;
        }
        // Empty is -1 for the cup's layers, the value BuildGlass is given for the cup; the thought
        // mug is built with 0.
        EXPECT_EQ(game->fillRenderers[i]->material->GetFloat("_fillAmount"), -1.0f) << "the cup starts empty";
    }
}

TEST_F(CoffeeMinigameTest, PouringTheWantedDrinkExactlyIsPerfect) {
    game->Init();
    // The remainder share can sit a hair under its grid line. The tolerance in ScorePattern keeps
    // it on that line, where a plain cut would cost a step of 0.05.
    for (size_t i = 0; i < 3; ++i) game->currentPattern[i]->AddToRatio(game->targetPattern[i]->ratio());
    game->ScorePattern();
    EXPECT_NEAR(game->totalError, 0.0f, 1e-5f);
    EXPECT_EQ(game->awardedStars, 3);
    EXPECT_EQ(game->SuccessAmount(), 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(game->isRunning);
}

TEST_F(CoffeeMinigameTest, OnlyOneLiquidToTheTopGetsOneStar) {
    for (const LiquidType type : {LiquidType::COFFEE, LiquidType::CREAMER, LiquidType::SWEETENER}) {
        game->Init();
        game->BeginMinigame();
        completions = 0;
        PourUntilFull(type);
        const float wanted = game->targetPattern[static_cast<size_t>(type)]->ratio();
        // The poured liquid is over by 1 - wanted, and the other two together lack the same
        // amount. With 0.30 wanted the error is 1.40; as no share exceeds 0.50, it is at least 1.
        EXPECT_NEAR(game->totalError, 2.0f * (1.0f - wanted), 1e-4f) << static_cast<int>(type);
        EXPECT_GE(game->totalError, 1.0f);
        EXPECT_EQ(game->awardedStars, 1);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(CoffeeMinigameTest, SharesCountAtTheGridLineBelowThemAndGradeByAccuracy) {
    struct Case {
        float target[3];
        float current[3];
        float error;
        int stars;
    };
    // The second and third rows lie on either side of the three-star limit of 0.66: errors of 0.30
    // and 0.35 leave accuracies of 0.70 and 0.65. The last row leaves 0.30, just under the
    // two-star limit of 0.33.
    const Case cases[] = {
        {{0.30f, 0.35f, 0.35f}, {0.349f, 0.35f, 0.301f}, 0.05f, 3},  // 0.349 counts as 0.30
        {{0.30f, 0.35f, 0.35f}, {0.30f, 0.20f, 0.50f}, 0.30f, 3},
        {{0.30f, 0.35f, 0.35f}, {0.30f, 0.18f, 0.52f}, 0.35f, 2},  // 0.18 -> 0.15, 0.52 -> 0.50
        {{0.30f, 0.35f, 0.35f}, {0.15f, 0.35f, 0.50f}, 0.30f, 3},
        {{0.45f, 0.45f, 0.10f}, {0.25f, 0.25f, 0.50f}, 0.80f, 1},
        {{0.45f, 0.45f, 0.10f}, {0.30f, 0.35f, 0.35f}, 0.50f, 2},  // accuracy 0.5
        {{0.25f, 0.25f, 0.50f}, {0.45f, 0.25f, 0.30f}, 0.40f, 2},  // accuracy 0.6
        {{0.25f, 0.25f, 0.50f}, {0.25f, 0.60f, 0.15f}, 0.70f, 1},  // accuracy 0.3
    };
    for (const Case& c : cases) {
        SetDrinks(*game, c.target, c.current);
        game->ScorePattern();
        EXPECT_NEAR(game->totalError, c.error, 1e-4f)
            << c.current[0] << " " << c.current[1] << " " << c.current[2];
        EXPECT_EQ(game->awardedStars, c.stars) << c.error;
    }
}

TEST_F(CoffeeMinigameTest, PouringBeforeTheStartOrAfterTheGradeChangesNothing) {
    game->Init();
    updates = 0;
    Liquid& coffee = *game->currentPattern[0];
    // A frame passes first, so that an accepted pour would add something and the zero below shows
    // a refusal.
    app->Step();
    game->Pour(coffee);
    EXPECT_EQ(coffee.ratio(), 0.0f) << "not begun yet";
    EXPECT_EQ(updates, 0);

    game->BeginMinigame();
    app->Step();
    game->Pour(coffee);
    EXPECT_NEAR(coffee.ratio(), game->pourRate * app->FrameTime(), 1e-7f);
    EXPECT_EQ(updates, 1);

    PourUntilFull(LiquidType::CREAMER);
    ASSERT_EQ(completions, 1);
    const int stars = game->awardedStars;
    const float creamer = game->currentPattern[1]->ratio();
    updates = 0;
    // Scoring has closed the gate, so these further pours must leave the share, the events and the
    // grade alone.
    for (int i = 0; i < 30; ++i) {
        app->Step();
        game->Pour(*game->currentPattern[1]);
    }
    EXPECT_EQ(game->currentPattern[1]->ratio(), creamer);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(completions, 1) << "graded once";
    EXPECT_EQ(game->awardedStars, stars);
}

TEST_F(CoffeeMinigameTest, AnUnknownLiquidIsRefused) {
    game->Init();
    game->BeginMinigame();
    // Type 5 lies outside the three known liquids, so Pour must refuse it instead of indexing past
    // the cup.
    Liquid stranger(0.0f, Color::White(), static_cast<LiquidType>(5));
    app->Step();
    game->Pour(stranger);
    EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error,
                                        "type is not valid inside of CoffeeMinigame.Pour()"));
    for (const auto& liquid : game->currentPattern) EXPECT_EQ(liquid->ratio(), 0.0f);
    // One update comes from Init and one from the refused pour, which still ends by announcing the
    // cup.
    EXPECT_EQ(updates, 2) << "the cup is still shown again";
}

// 0.025 s frames: two frames make exactly one pulse interval.
class CoffeePulseTest : public Testing::CoffeeTest {
protected:
    CoffeePulseTest() : CoffeeTest(0.025f) {}

    // Holds the coffee button for this many frames, then lets go for as many; returns the pulses.
    size_t PulsesOverAHold(int frames) {
        CoffeeMinigame& game = Spawn();
        game.Init();
        game.BeginMinigame();
        app->Step();
        // Drops pulses from before the hold, so the total returned is the hold's own.
        app->GetEngine().Haptics().Clear();
        CoffeeMachineButton& button = *game.coffeeMachineButtons[0].Get();
        // Pouring goes through the button and the game's subscription here, not straight to Pour.
        button.shouldPourCoffee = true;
        app->Step(frames);
        button.shouldPourCoffee = false;
        // The released frames would reveal pulses that went on after the button was let go.
        app->Step(frames);
        // Without this check, a hold that poured nothing would pass the test that expects no
        // pulses.
        EXPECT_GT(game.currentPattern[0]->ratio(), 0.0f);
        return app->GetEngine().Haptics().Total();
    }
};

TEST_F(CoffeePulseTest, NoPourPulsesWithoutTheImprovementsGroup) {
    SetPourPulses(false);
    EXPECT_EQ(PulsesOverAHold(40), 0u);
}

TEST_F(CoffeePulseTest, ALightPulseEveryTwentiethOfASecondWhilePouring) {
    SetPourPulses(true);
    const size_t pulses = PulsesOverAHold(40);  // one second of pouring
    // The timer starts at zero: frame 1 pulses and sets 0.05, frame 2 leaves 0.025, frame 3
    // reaches zero and pulses again. Frames 1, 3, 5 and so on up to 39 make 20.
    EXPECT_EQ(pulses, 20u);
    for (const HapticPulse pulse : app->GetEngine().Haptics().Recent()) EXPECT_EQ(pulse, HapticPulse::LightImpact);
}

}  // namespace
}  // namespace Velmora::CoffeeMinigame
