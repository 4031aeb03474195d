/*
 * Runs the looks parser over the shipped asset, first unchanged, where it has to pass, then with
 * one defect put in at a time, where it has to fail with a fault naming the spot. A fault recorder
 * is created before each parse and its first fault read afterwards, so a case also fails when some
 * other complaint comes first.
 */
#include "figure/figure_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "data/data_file.h"
#include "platform/app/assets.h"
#include "platform/log/log.h"

using namespace Velmora;

namespace {

std::string ShippedFigures() {
    std::string text;
    // EXPECT, because gtest's ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(Platform::ReadAsset(FIGURES_FILE, text));
    return text;
}

TEST(FigureData, TheShippedLooksLoadWithEnoughTonesAndHairstyles) {
    Platform::Log::SetEcho(false);
    DataFaultRecorder faults;
    FigureData data;
    // ASSERT stops the test here, since the checks below would say nothing about data that was not
    // filled.
    ASSERT_TRUE(ParseFigureData(ShippedFigures(), FIGURES_FILE, data)) << faults.First();
    EXPECT_GE(data.skins.size(), static_cast<size_t>(MIN_SKINS));
    // With the index at 8 this asks for 9 tones, the same as MIN_SKINS; it stands apart so that
    // raising either constant alone is still checked.
    EXPECT_GT(data.skins.size(), static_cast<size_t>(DEFAULT_SKIN_INDEX));
    EXPECT_GE(data.male.hairstyles.size(), static_cast<size_t>(MIN_HAIRSTYLES));
    EXPECT_GE(data.female.hairstyles.size(), static_cast<size_t>(MIN_HAIRSTYLES));
    // Light to dark: each tone darker than the one before.
    for (size_t i = 1; i < data.skins.size(); ++i) {
        // The weights add up to 1 and favour green, as the eye does. The comparison is strict, so
        // two equal neighbours fail too.
        const auto luma = [](Platform::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
        EXPECT_LT(luma(data.skins[i]), luma(data.skins[i - 1])) << "skins[" << i << "]";
    }
}

TEST(FigureData, BadLooksAreRefusedWithTheFieldNamed) {
    Platform::Log::SetEcho(false);
    const nlohmann::json shipped = nlohmann::json::parse(ShippedFigures());
    struct Case {
        const char* patch;
        // Text looked for anywhere in the first fault, so it may be just the start of the message.
        const char* field;
    };
    const Case cases[] = {
        {R"({"skins": ["#FFFFFF", "#EEEEEE"]})", "skins: needs at least 9"},
        {R"({"eyeColor": "black"})", "eyeColor: \"black\" is no #RRGGBB"},
        {R"({"heads": []})", "heads: needs at least one"},
        {R"({"male": {"hairstyles": ["Crop", "Quiff", "Mohawk", "Buzz"]}})", "male.hairstyles[2]: \"Mohawk\""},
        {R"({"female": {"hairstyles": ["Long", "Bob"]}})", "female.hairstyles: needs at least 4"},
        {R"({"male": {"shirt": 99}})", "male.shirt: must be an index below"},
        {R"({"female": {"hat": -2}})", "female.hat: must be -1 (none) or an index below"},
        {R"({"female": {"hairstyle": -1}})", "female.hairstyle: must be an index below"},
        {R"({"extra": 1})", "extra: unknown member"},
        {R"({"cheekColor": null})", "cheekColor: missing"},
    };
    for (const Case& c : cases) {
        nlohmann::json changed = shipped;
        // A merge patch merges objects member by member, replaces arrays whole and removes a
        // member set to null, which is how the cheekColor case comes to be missing.
        changed.merge_patch(nlohmann::json::parse(c.patch));
        DataFaultRecorder faults;
        FigureData data;
        EXPECT_FALSE(ParseFigureData(changed.dump(), FIGURES_FILE, data)) << c.patch;
        EXPECT_NE(faults.First().find(c.field), std::string::npos) << c.patch << " gave " << faults.First();
        // The skins start out empty, so tones found here would mean that a refused parse had
        // written to its output.
        EXPECT_TRUE(data.skins.empty()) << c.patch;
    }
    // Preset entries are checked one by one.
    const struct {
        const char* list;
        const char* member;
        const char* value;
        const char* field;
    } entries[] = {
        {"heads", "width", "2.0", "heads[1].width: must lie between"},
        {"hats", "shape", "\"crown\"", "hats[1].shape: \"crown\" is none of cap, beanie, bucket"},
        {"shirts", "sleeves", "\"none\"", "shirts[1].sleeves"},
        {"pants", "length", "\"capri\"", "pants[1].length"},
        {"shoes", "soleColor", "\"#12\"", "shoes[1].soleColor"},
        {"shirts", "name", "\"\"", "shirts[1].name: empty"},
    };
    for (const auto& e : entries) {
        nlohmann::json changed = shipped;
        // A merge patch cannot reach into an array, so the entry is changed in place. Entry 1
        // rather than 0 shows that the check goes past the first one and reports the right index.
        // The value is parsed as JSON, which is why strings in the table carry their own quotes.
        changed[e.list][1][e.member] = nlohmann::json::parse(e.value);
        DataFaultRecorder faults;
        FigureData data;
        EXPECT_FALSE(ParseFigureData(changed.dump(), FIGURES_FILE, data)) << e.field;
        EXPECT_NE(faults.First().find(e.field), std::string::npos) << e.field << " gave " << faults.First();
    }
}

}  // namespace
