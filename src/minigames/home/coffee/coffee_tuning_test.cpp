// The coffee tuning file: what it may override, what it refuses, and the shipped files themselves.
#include "minigames/home/coffee/coffee_tuning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/economy_data.h"
#include "data/minigame_data.h"
#include "minigames/home/coffee/coffee_test_scene.h"
#include "platform/app/assets.h"
#include "platform/log/log.h"

namespace Velmora::CoffeeMinigame {
namespace {

using Platform::Color;

constexpr const char* FILE_NAME = "data/minigames/coffee.json";

class CoffeeTuningTest : public Testing::CoffeeTest {};

// Builds a tuning from a file that gives two of the four members. The eight-digit colour ends in
// 80, which is 128 of 255, hence the expected alpha of about 0.5.
TEST_F(CoffeeTuningTest, OverridesOnlyWhatTheFileGives) {
    CoffeeTuning tuning;
    ASSERT_TRUE(ParseCoffeeTuning(R"({"pourRate":0.05,"sweetenerColors":["#FF0000","#00FF0080"]})", FILE_NAME,
                                  tuning));
    CoffeeMinigame& game = Spawn();
    // Taken before ApplyTo, so the check compares with what this copy held, not with a fixed
    // colour.
    const Color coffee = game.coffeeColor;
    tuning.ApplyTo(game);
    EXPECT_FLOAT_EQ(game.pourRate, 0.05f);
    EXPECT_EQ(game.coffeeColor, coffee) << "not in the file: kept";
    ASSERT_EQ(game.sweetenerColors.size(), 2u);
    EXPECT_EQ(game.sweetenerColors[0], Color::Red());
    EXPECT_NEAR(game.sweetenerColors[1].a, 128.0f / 255.0f, 1e-6f);
}

// Each case pairs a refused text with the start of the message expected after the file name. The
// two list cases have a good first colour, which shows that the reported index counts from zero
// and points at the bad entry.
TEST_F(CoffeeTuningTest, ABadFileIsRefusedWithItsFieldNamed) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"not json", "(root)"},
        {R"({"pourRate":"fast"})", "pourRate"},
        {R"({"pourRat":0.05})", "pourRat: unknown member"},
        {R"({"pourRate":0})", "pourRate"},
        {R"({"pourRate":5})", "pourRate"},
        {R"({"coffeeColor":"brown"})", "coffeeColor"},
        {R"({"sweetenerColors":["#FF0000",""]})", "sweetenerColors[1]"},
        {R"({"sweetenerColors":["#FF0000","#12"]})", "sweetenerColors[1]"},
    };
    for (const Case& c : cases) {
        // Without this, a line logged by an earlier case with the same field could satisfy the
        // check below.
        Platform::Log::Clear();
        CoffeeTuning tuning;
        // A valid rate that no case contains, so finding it afterwards proves the failed parse
        // wrote nothing.
        tuning.pourRate = 0.03f;
        EXPECT_FALSE(ParseCoffeeTuning(c.text, FILE_NAME, tuning)) << c.text;
        EXPECT_TRUE(
            Platform::Log::Contains(Platform::LogLevel::Error, std::string(FILE_NAME) + ": " + c.field))
            << c.text;
        EXPECT_EQ(tuning.pourRate, 0.03f) << "left as it was";
    }
}

// Holds the shipped rate to a tighter range than the parser does: 15 to 60 seconds instead of 5 to
// 200. A rate of 0.04, for example, fills the cup in 1 / 0.04 = 25 seconds.
TEST_F(CoffeeTuningTest, TheShippedTuningMakesAPlayOfFifteenToSixtySeconds) {
    const CoffeeTuning& tuning = ShippedCoffeeTuning();
    EXPECT_FALSE(Platform::Log::Contains(Platform::LogLevel::Error, FILE_NAME));
    ASSERT_TRUE(tuning.pourRate.has_value());
    const float secondsToFill = 1.0f / *tuning.pourRate;
    EXPECT_GE(secondsToFill, 15.0f);
    EXPECT_LE(secondsToFill, 60.0f);
    EXPECT_FALSE(tuning.sweetenerColors.empty());
    CoffeeMinigame& game = Spawn();
    // ApplyTo is not called here, so the rate must have reached the copy through the template.
    EXPECT_EQ(game.pourRate, *tuning.pourRate) << "every copy is tuned";
}

TEST_F(CoffeeTuningTest, TheCoffeeDefinitionComesFirstAndPaysAMinuteOfIdleWork) {
    // Read as the game reads it: an entry with a bad viewpoint or effect would refuse the file.
    std::string text;
    std::vector<MinigameDefinition> all;
    ASSERT_TRUE(Platform::ReadAsset("data/minigames.json", text));
    ASSERT_TRUE(ParseMinigameDefinitions(text, GameData().needs, all));
    // Must stop the test, since front() on an empty vector is undefined.
    ASSERT_FALSE(all.empty());
    const MinigameDefinition& coffee = all.front();
    EXPECT_EQ(coffee.minigameName, "Coffee");
    // Level 1 idle work earns about 0.8 a second: a play is worth 30 to 90 seconds of it.
    EXPECT_GE(coffee.earnMoney, 24);
    // At 0.8 a second, 30 seconds earn 24 and 90 seconds earn 72, which gives the two bounds.
    EXPECT_LE(coffee.earnMoney, 72);
    EXPECT_FALSE(coffee.uuid.empty());
    EXPECT_TRUE(coffee.DoesImproveNeed(*GameData().needs.Find("focus"), ABVariables{}));
}

}  // namespace
}  // namespace Velmora::CoffeeMinigame
