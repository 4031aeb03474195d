#include "data/idle_screen_data.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app/assets.h"
#include "platform/log/log.h"

using namespace Velmora;

namespace {

TEST(IdleScreenDataTest, TheAuthoredFileLoadsWithTheDesignedTapValues) {
    Platform::Log::SetEcho(false);
    std::string text;
    ASSERT_TRUE(Platform::ReadAsset("data/idle_screen.json", text));
    IdleScreenData data;
    data.increaseMinMoneyPerTapPerLevel = -1;
    ASSERT_TRUE(ParseIdleScreenData(text, "data/idle_screen.json", data));
    EXPECT_EQ(data.increaseMinMoneyPerTapPerLevel, 5);
    EXPECT_FLOAT_EQ(data.tapNeedReduction, 0.02f);
    EXPECT_EQ(data.tapParticleCount, 5);
    EXPECT_EQ(IdleScreenTuning().increaseMinMoneyPerTapPerLevel, 5);
}

TEST(IdleScreenDataTest, BadValuesAreRefusedWithTheFieldNamed) {
    Platform::Log::SetEcho(false);
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"not json", "(root)"},
        {R"({"increaseMinMoneyPerTapPerLevel": "five"})", "(members)"},
        {R"({"increaseMinMoneyPerTapPerLevel": -2})", "increaseMinMoneyPerTapPerLevel"},
        {R"({"tapNeedReduction": 1.5})", "tapNeedReduction"},
        {R"({"tapNeedReduction": -0.1})", "tapNeedReduction"},
        {R"({"tapParticleCount": 1000})", "tapParticleCount"},
        {R"({"tooltipGrowSeconds": 0})", "tooltipGrowSeconds"},
        {R"({"tooltipShrinkSeconds": -1})", "tooltipShrinkSeconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Platform::Log::Clear();
        IdleScreenData data;
        data.increaseMinMoneyPerTapPerLevel = 7;
        EXPECT_FALSE(ParseIdleScreenData(c.text, "idle.json", data));
        EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, std::string("idle.json: ") + c.field));
        EXPECT_EQ(data.increaseMinMoneyPerTapPerLevel, 7) << "left untouched";
    }
    // Missing members keep their defaults.
    IdleScreenData data;
    ASSERT_TRUE(ParseIdleScreenData(R"({"tapParticleCount": 8})", "idle.json", data));
    EXPECT_EQ(data.tapParticleCount, 8);
    EXPECT_EQ(data.increaseMinMoneyPerTapPerLevel, 5);
}

}  // namespace
