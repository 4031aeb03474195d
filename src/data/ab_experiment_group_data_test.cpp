/*
 * Tests the experiment group parser on the shipped file and on broken copies of it. The first test
 * proves that the shipped text loads cleanly, which the second depends on: it damages one spot per
 * case, so each refusal has one cause. The last passes in text that is not a complete JSON object.
 * The log is shared, so it is cleared before each parse whose lines are checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "data/experiment_group_data.h"
#include "platform/app/assets.h"
#include "platform/log/log.h"

using Platform::Log;

namespace {

// Only a label for the error lines, since the parser is handed the text itself. It differs from
// the shipped name to show that the message uses the argument.
constexpr std::string_view FILE_NAME = "data/test_groups.json";

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
// read the caller goes on with whatever text there is.
std::string ShippedText() {
    std::string text;
    EXPECT_TRUE(Platform::ReadAsset(EXPERIMENT_GROUPS_FILE, text));
    return text;
}

TEST(ExperimentGroupDataTest, ShippedFileLoadsWithEveryGroupAndBothModesOpen) {
    Log::SetEcho(false);
    Log::Clear();
    ExperimentGroupData data;
    ASSERT_TRUE(ParseExperimentGroupData(ShippedText(), EXPERIMENT_GROUPS_FILE, data));
    EXPECT_EQ(Log::Count(Platform::LogLevel::Error), 0u);
    ASSERT_EQ(static_cast<int32_t>(data.groups.size()), AB_GROUP_COUNT);
    // The count above would also accept a repeated group; as many distinct groups as
    // AB_GROUP_COUNT means each has its record.
    std::set<ABTESTGROUP> recorded;
    for (const ABVariables& record : data.groups) recorded.insert(record.group);
    EXPECT_EQ(static_cast<int32_t>(recorded.size()), AB_GROUP_COUNT);

    // New players must reach both game modes, or one mode would stop getting players at all.
    std::set<bool> modes;
    // The active list holds only group names, so each is matched to its record to learn its mode.
    for (ABTESTGROUP active : data.activeGroups) {
        for (const ABVariables& record : data.groups) {
            if (record.group == active) modes.insert(record.choresMode);
        }
    }
    EXPECT_EQ(modes, (std::set<bool>{false, true}));
}

TEST(ExperimentGroupDataTest, FaultsAreRefusedNamingFileAndField) {
    Log::SetEcho(false);
    const nlohmann::json shipped = nlohmann::json::parse(ShippedText());
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> damage;
        std::string field;  // expected in the log line after the file name
    };
    // The cases depend on the order of the shipped records: erasing index 13 has to remove
    // TESTE_1, and index 4 has to be some group other than TESTA_1 to become a duplicate.
    const std::vector<Case> cases{
        {"unknown group", [](auto& j) { j["groups"][3]["group"] = "TESTZ_9"; },
         "groups[3].group: unknown group"},
        {"group as number", [](auto& j) { j["groups"][0]["group"] = 0; },
         "groups[0].group: expected a group"},
        {"missing flag", [](auto& j) { j["groups"][5].erase("sheepMinigame"); },
         "groups[5].sheepMinigame: missing"},
        {"flag as text", [](auto& j) { j["groups"][2]["choresMode"] = "yes"; },
         "groups[2].choresMode: expected"},
        {"flag as number", [](auto& j) { j["groups"][2]["questSystem"] = 1; },
         "groups[2].questSystem: expected"},
        {"misspelt flag", [](auto& j) { j["groups"][1]["choresMod"] = true; },
         "groups[1].choresMod: unknown"},
        {"duplicate record", [](auto& j) { j["groups"][4]["group"] = "TESTA_1"; }, "groups[4].group: second"},
        {"record missing", [](auto& j) { j["groups"].erase(13); }, "groups: no record for TESTE_1"},
        {"groups not a list", [](auto& j) { j["groups"] = 7; }, "groups: expected an array"},
        {"no groups", [](auto& j) { j.erase("groups"); }, "groups: missing"},
        {"no active list", [](auto& j) { j.erase("activeGroups"); }, "activeGroups: missing"},
        {"empty active list", [](auto& j) { j["activeGroups"] = nlohmann::json::array(); },
         "activeGroups: empty"},
        {"unknown active", [](auto& j) { j["activeGroups"][1] = "COUNT"; }, "activeGroups[1]: unknown group"},
        {"active twice",
         [](auto& j) {
             // The first entry is valid in itself, so the fault is reported at the second, index
             // 1.
             j["activeGroups"] = {"TESTE_1", "TESTE_1"};
         },
         "activeGroups[1]: listed"},
        {"unknown root member", [](auto& j) { j["active"] = 1; }, "active: unknown member"},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so damage from one case never reaches the next.
        nlohmann::json damaged = shipped;
        c.damage(damaged);
        Log::Clear();
        ExperimentGroupData data;
        // A marker that differs from the default empty list, so that clearing or overwriting it on
        // failure would show.
        data.activeGroups = {ABTESTGROUP::TESTC_3};
        EXPECT_FALSE(ParseExperimentGroupData(damaged.dump(), FILE_NAME, data)) << c.what;
        EXPECT_TRUE(Log::Contains(Platform::LogLevel::Error, std::string(FILE_NAME) + ": " + c.field))
            << c.what;
        // A refused file leaves what the caller had.
        EXPECT_EQ(data.activeGroups, std::vector<ABTESTGROUP>{ABTESTGROUP::TESTC_3}) << c.what;
        EXPECT_TRUE(data.groups.empty()) << c.what;
    }
}

TEST(ExperimentGroupDataTest, TextThatIsNoObjectIsRefused) {
    Log::SetEcho(false);
    for (const char* text : {"", "{\"groups\": [", "[1,2]", "null", "\"TESTA_1\""}) {
        Log::Clear();
        ExperimentGroupData data;
        EXPECT_FALSE(ParseExperimentGroupData(text, FILE_NAME, data)) << text;
        // No field can be named when the text as a whole is refused, so "(file)" takes its place.
        EXPECT_TRUE(Log::Contains(Platform::LogLevel::Error, std::string(FILE_NAME) + ": (file)")) << text;
    }
}

}  // namespace
