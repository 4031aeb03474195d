/*
 * Checks the idle screen tuning from both sides: the shipped file must parse to the designed tap
 * values, and damaged variants of it must be refused. The variants are made by patching the
 * shipped text in memory, so they follow the file when it gains members. A refusal has to return
 * false, log an error that names the file and the field, and leave the caller's record as it was.
 */
#include "data/idle_screen_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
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
    // The expected 5 is also the member's default, so it is first set to a different value; a
    // parse that wrote nothing would then be caught.
    data.increaseMinMoneyPerTapPerLevel = -1;
    ASSERT_TRUE(ParseIdleScreenData(text, "data/idle_screen.json", data));
    EXPECT_EQ(data.increaseMinMoneyPerTapPerLevel, 5);
    EXPECT_FLOAT_EQ(data.tapNeedReduction, 0.02f);
    EXPECT_EQ(data.tapParticleCount, 5);
    EXPECT_EQ(IdleScreenTuning().increaseMinMoneyPerTapPerLevel, 5);
}

TEST(IdleScreenDataTest, BadValuesAreRefusedWithTheFieldNamed) {
    Platform::Log::SetEcho(false);
    std::string shipped;
    ASSERT_TRUE(Platform::ReadAsset("data/idle_screen.json", shipped));
    // Each change is laid over the shipped file, so only the changed member can be at fault; a null
    // removes the member.
    auto changed = [&shipped](const char* patch) {
        // The shipped text is parsed afresh on each call, so one row's patch never carries over
        // into the next.
        nlohmann::json json = nlohmann::json::parse(shipped);
        json.merge_patch(nlohmann::json::parse(patch));
        return json.dump();
    };
    struct Case {
        std::string text;
        const char* field;
    };
    // For increaseMinMoneyPerTapPerLevel, "should be" marks a value of the wrong type and "must
    // be" the range check in ParseIdleScreenData, so the two rows cover separate stages.
    const Case cases[] = {
        {"not json", "(root)"},
        {changed(R"({"increaseMinMoneyPerTapPerLevel": "five"})"), "increaseMinMoneyPerTapPerLevel: should be"},
        {changed(R"({"increaseMinMoneyPerTapPerLevel": -2})"), "increaseMinMoneyPerTapPerLevel: must be"},
        {changed(R"({"tapNeedReduction": 1.5})"), "tapNeedReduction"},
        {changed(R"({"tapNeedReduction": -0.1})"), "tapNeedReduction"},
        {changed(R"({"tapParticleCount": 1000})"), "tapParticleCount"},
        {changed(R"({"tooltipGrowSeconds": 0})"), "tooltipGrowSeconds"},
        {changed(R"({"tooltipShrinkSeconds": -1})"), "tooltipShrinkSeconds"},
        {changed(R"({"tapParticles": 8})"), "tapParticles: unknown member"},
        {changed(R"({"tooltipGrowSeconds": null})"), "tooltipGrowSeconds: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, an error logged by an earlier row could satisfy the Contains check below.
        Platform::Log::Clear();
        IdleScreenData data;
        // 7 differs from both the default and the shipped 5, so any write to the record shows.
        data.increaseMinMoneyPerTapPerLevel = 7;
        EXPECT_FALSE(ParseIdleScreenData(c.text, "idle.json", data));
        EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, std::string("idle.json: ") + c.field));
        EXPECT_EQ(data.increaseMinMoneyPerTapPerLevel, 7) << "left untouched";
    }
}

}  // namespace
