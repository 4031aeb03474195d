/*
 * Tests the creation data from three sides: the shipped file parses and matches the copy kept for
 * the run, colour strings convert channel by channel, and damaged files are refused with the right
 * field in the log. The damaged files are built from the shipped one, so these tests need that
 * asset to be readable.
 */
#include "character/character_creation_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/assets.h"
#include "platform/log/log.h"

using namespace Velmora;

namespace {

TEST(CharacterCreationDataTest, TheShippedFileLoadsWithItsColoursAndTexts) {
    Platform::Log::SetEcho(false);
    std::string text;
    ASSERT_TRUE(Platform::ReadAsset(CHARACTER_CREATION_FILE, text));
    CharacterCreationData data;
    ASSERT_TRUE(ParseCharacterCreationData(text, CHARACTER_CREATION_FILE, data));
    ASSERT_GE(data.hairColors.size(), 2u) << "a cycle needs somewhere to go";
    EXPECT_LT(data.hairColorIndex, static_cast<int32_t>(data.hairColors.size()));
    EXPECT_FALSE(data.texts.prompt.empty());
    // The left side comes from the copy kept for the run and the right from the parse above, so
    // this ties the two paths together.
    EXPECT_EQ(CharacterCreationTuning().hairColors, data.hairColors);
    EXPECT_EQ(data.HairColorValues().size(), data.hairColors.size());
}

TEST(CharacterCreationDataTest, HexColoursReadAsTheirChannels) {
    Platform::Color c;
    ASSERT_TRUE(ParseHexColor("#FF8000", c));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    ASSERT_TRUE(ParseHexColor("#a0b1c2", c));
    EXPECT_NEAR(c.r, 160.0f / 255.0f, 1e-6);
    // One string for each way to fail: no hash, too short, too long, letters past F, empty, and a
    // space inside text of the right length.
    for (const char* bad : {"FF8000", "#FF800", "#FF80001", "#GG0000", "", "#ff 000"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseHexColor(bad, c));
    }
}

TEST(CharacterCreationDataTest, BadFilesAreRefusedWithTheFieldNamed) {
    Platform::Log::SetEcho(false);
    std::string shipped;
    ASSERT_TRUE(Platform::ReadAsset(CHARACTER_CREATION_FILE, shipped));
    // Each change is laid over the shipped file, so only the changed member can be at fault; a null
    // removes the member.
    auto changed = [&shipped](const char* patch) {
        nlohmann::json json = nlohmann::json::parse(shipped);
        // A merge patch joins objects member by member but replaces arrays whole, so patching
        // texts.prompt keeps the other texts while a hairColors patch swaps the full list.
        json.merge_patch(nlohmann::json::parse(patch));
        return json.dump();
    };
    struct Case {
        std::string text;
        const char* field;
    };
    // The index 40 case relies on the shipped list having no more than 40 colours.
    const Case cases[] = {
        {"[]", "(root)"},
        {changed(R"({"hairColors": []})"), "hairColors: must list"},
        {changed(R"({"hairColors": ["#112233", "brown"]})"), "hairColors[1]: must be a colour"},
        {changed(R"({"hairColors": "#112233"})"), "hairColors"},
        {changed(R"({"hairColorIndex": 40})"), "hairColorIndex: must be an index"},
        {changed(R"({"hairColorIndex": -1})"), "hairColorIndex: must be an index"},
        {changed(R"({"hairColorIndex": null})"), "hairColorIndex: missing"},
        {changed(R"({"texts": {"prompt": ""}})"), "texts.prompt: must not be empty"},
        {changed(R"({"texts": {"done": null}})"), "texts.done: missing"},
        {changed(R"({"texts": {"title": "Hi"}})"), "texts.title: unknown member"},
        {changed(R"({"hairColours": ["#112233"]})"), "hairColours: unknown member"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, or a line logged by an earlier one could satisfy the check.
        Platform::Log::Clear();
        CharacterCreationData data;
        // A marker that differs from the default 0, so a write to the record on failure would
        // show.
        data.hairColorIndex = 5;
        EXPECT_FALSE(ParseCharacterCreationData(c.text, "creation.json", data));
        EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, std::string("creation.json: ") + c.field));
        EXPECT_EQ(data.hairColorIndex, 5) << "left untouched";
    }
}

}  // namespace
