/*
 * Checks the parsing of the day lists in two ways: the shipped file must load against the real
 * minigame definitions, and small hand-made texts must be accepted or refused for one known reason
 * at a time. The refusal test builds a valid document once, patches a copy for each case and
 * parses it against the authored minigames. It then looks for the field in the log, which the
 * cases share, so the log is cleared before each one.
 */
#include "data/day_lists_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/minigame_data.h"
#include "platform/app/assets.h"
#include "platform/log/log.h"

using namespace Velmora;

namespace {

// Three authored minigames of each kind the lists check: a chore, a work task and one that is neither.
std::vector<MinigameDefinition> Authored(const NeedResourceData& need) {
    MinigameDefinition chore;
    chore.minigameName = "Coffee";
    // The effect stores the address of the need, so the caller's need must outlive the returned
    // definitions. This positive effect is what makes the minigame a chore.
    chore.defaultData.positiveResourceEffects.push_back({&need, 1.0f});
    MinigameDefinition work;
    work.minigameName = "Calls";
    work.workTask = true;
    MinigameDefinition plain;
    plain.minigameName = "Alarm";
    return {chore, work, plain};
}

TEST(DayListsDataTest, TheShippedListsNameOnlyAuthoredMinigames) {
    Platform::Log::SetEcho(false);
    std::string text;
    ASSERT_TRUE(Platform::ReadAsset(std::string(DAYS_FILE), text));
    DayListsData data;
    ASSERT_TRUE(ParseDayListsData(text, DAYS_FILE, MinigameDefinitions(), data));
    EXPECT_GE(data.numWorkTasksPerDay, 1);
    // Every group has a chore for the focus need, whichever chore variant it reads.
    for (const auto* list : {&data.needMinigames, &data.needMinigames2, &data.needMinigames3}) {
        EXPECT_FALSE(list->empty());
    }
    // The loader must reach the same result as the direct parse above, compared here through one
    // value.
    EXPECT_TRUE(LoadDayListsData());
    EXPECT_EQ(DayLists().numWorkTasksPerDay, data.numWorkTasksPerDay);
}

TEST(DayListsDataTest, ListsThatCouldOfferTheWrongThingAreRefusedWithTheFieldNamed) {
    Platform::Log::SetEcho(false);
    NeedResourceData focus{.name = "focus"};
    const std::vector<MinigameDefinition> authored = Authored(focus);
    // Valid as it stands, so a patched copy holds a single defect and the logged field can be
    // traced to it.
    const nlohmann::json good = nlohmann::json::parse(R"({
        "numWorkTasksPerDay": 3, "dayStartMinigames": ["Alarm"], "workMinigames": ["Calls"],
        "needMinigames": ["Coffee"], "dayStartMinigames2": [], "workMinigames2": [], "needMinigames2": [],
        "workMinigames3": [], "goToBedMinigames": ["Alarm"], "needMinigames3": [], "dayStartMinigames3": []
    })");
    DayListsData parsed;
    ASSERT_TRUE(ParseDayListsData(good.dump(), "days.json", authored, parsed));
    EXPECT_EQ(parsed.workMinigames, std::vector<std::string>{"Calls"});

    struct Case {
        const char* patch;
        const char* field;
    };
    const Case cases[] = {
        {R"({"workMinigames": ["Calls", "Typing"]})", "workMinigames[1]"},      // no such minigame
        {R"({"needMinigames": ["Calls"]})", "needMinigames[0]"},                // work is no chore
        {R"({"workMinigames2": ["Coffee"]})", "workMinigames2[0]"},             // a chore is no work
        {R"({"needMinigames3": ["Alarm"]})", "needMinigames3[0]"},              // restores nothing
        {R"({"dayStartMinigames3": ["Calls"]})", "dayStartMinigames3[0]"},      // work to wake up to
        {R"({"goToBedMinigames": ["Alarm", "Alarm"]})", "goToBedMinigames[1]"}, // listed twice
        {R"({"numWorkTasksPerDay": 0})", "numWorkTasksPerDay"},
        {R"({"numWorkTasksPerDay": 9})", "numWorkTasksPerDay"},
        {R"({"needMinigames2": null})", "needMinigames2"},                      // missing
        {R"({"bedMinigames": []})", "bedMinigames"},                            // misspelt
        {R"({"workMinigames": "Calls"})", "workMinigames"},                     // not a list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        Platform::Log::Clear();
        nlohmann::json text = good;
        // A merge patch replaces a list whole, adds a member that was not there and removes one
        // whose patch value is null. The wrong entry, the misspelt name and the missing member all
        // come from this one step.
        text.merge_patch(nlohmann::json::parse(c.patch));
        DayListsData out;
        // An accepted file cannot leave -5 here, since even 0 is refused, so finding it afterwards
        // shows that the failed parse left out alone.
        out.numWorkTasksPerDay = -5;
        EXPECT_FALSE(ParseDayListsData(text.dump(), "days.json", authored, out));
        EXPECT_EQ(out.numWorkTasksPerDay, -5);  // untouched
        EXPECT_TRUE(Platform::Log::Contains(Platform::LogLevel::Error, std::string("days.json: ") + c.field));
    }
}

}  // namespace
