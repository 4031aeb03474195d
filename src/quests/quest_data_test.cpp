// data/quests.json is read strictly: every reference must resolve, and every quest a level can get must
// be one the player can finish there, in every group that plays with quests.
#include "quests/quest_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/economy_data.h"
#include "data/experiment_group_data.h"
#include "data/minigame_data.h"
#include "platform/app/headless_app.h"
#include "platform/log/log.h"

using namespace Velmora;
using nlohmann::json;
using Platform::Log;

namespace {

// The same uuid that "coffee" targets in Base(), so AValidFileLoadsAsWritten can check that a
// minigame target is read unchanged.
constexpr const char* COFFEE = "6d1f3c2a-9b47-4e0e-a3c5-7f28b1d94e60";
constexpr const char* STARTING_TASK = "ff6865f8-2924-54d7-9d33-a0b6646b07bf";  // job 1's first
// The target of "answer" in Base(), a task the parser accepts at level 1.
constexpr const char* JOB1_TASK = "188a5436-ccdb-5e75-9e38-3148ad69281a";
// Swapped in for JOB1_TASK by the case that expects "not on the list at level 1".
constexpr const char* JOB2_TASK = "11faad49-9c5a-5344-aeaa-9d80578713ac";

// A valid file that uses each kind of target: level 1 has its fixed quests and one random pick, the
// other levels one untargeted quest and one pick each.
json Base() {
    // The order of allQuests matters to the tests: the broken cases name quests by position, so
    // "play" is allQuests[0], "lamp" is [3] and "upgrade" is [6]. A quest added anywhere but at
    // the end shifts those paths. Level 1 asks for 6 quests and fixes 5, which leaves one to draw.
    json file = json::parse(R"({
      "allQuests": [
        {"uuid": "play", "questName": "Play a minigame", "triggerValue": 1, "kind": "PlayMinigame"},
        {"uuid": "coffee", "questName": "Make coffee", "triggerValue": 2, "kind": "PlayMinigame",
         "target": "6d1f3c2a-9b47-4e0e-a3c5-7f28b1d94e60"},
        {"uuid": "focus", "questName": "Restore focus", "triggerValue": 1, "kind": "ReplenishNeed", "target": "focus"},
        {"uuid": "lamp", "questName": "Buy the desk lamp", "triggerValue": 1, "kind": "BuyFurniture",
         "target": "desk_lamp"},
        {"uuid": "answer", "questName": "Upgrade Answer Phones", "triggerValue": 3, "kind": "UpgradeTask",
         "target": "188a5436-ccdb-5e75-9e38-3148ad69281a", "unlockTasks": true, "upgradeTasks": true},
        {"uuid": "unlock", "questName": "Unlock a task", "triggerValue": 1, "kind": "UpgradeTask",
         "unlockTasks": true, "upgradeTasks": false},
        {"uuid": "upgrade", "questName": "Upgrade tasks", "triggerValue": 5, "kind": "UpgradeTask",
         "upgradeTasks": true},
        {"uuid": "any-furniture", "questName": "Buy furniture", "triggerValue": 1, "kind": "BuyFurniture"},
        {"uuid": "any-need", "questName": "Restore a need", "triggerValue": 2, "kind": "ReplenishNeed"}
      ],
      "randomQuests": ["play", "upgrade", "any-need"],
      "questsPerLevel": [
        {"numQuests": 6, "specificQuests": ["coffee", "focus", "lamp", "answer", "unlock"]}
      ]
    })");
    // Levels 2 to 8 become questsPerLevel[1] to [7], which makes eight entries with level 1. The
    // braces around the single string build a JSON array of one element.
    for (int level = 2; level <= 8; ++level) file["questsPerLevel"].push_back({{"numQuests", 2}, {"specificQuests", {"any-furniture"}}});
    return file;
}

// Returns a reference into the given file, so an edit through it changes that file. The lookup
// uses the uuid as it stands now: once a case has renamed a quest, the old name no longer finds
// it.
json& Quest(json& file, const std::string& uuid) {
    for (json& q : file["allQuests"]) {
        if (q["uuid"] == uuid) return q;
    }
    // A mistyped uuid in a case ends the test here instead of passing an unedited file on to the
    // parser.
    throw std::runtime_error("no quest " + uuid);
}

class QuestDataTest : public ::testing::Test {
protected:
    // The references point at the loaded game data, so the expected reasons depend on it: the
    // level at which a piece or need opens, or the tasks a job offers. Changing that data can
    // change which fault a case gets.
    QuestDataTest() {
        Log::SetEcho(false);
        Log::Clear();
        references.needs = &GameData().needs;
        references.economy = &GameData().economy;
        references.furniture = &LoadedFurnitureCatalogues();
        references.minigames = &MinigameDefinitions();
        for (const ABVariables& group : LoadExperimentGroupData().groups) {
            // The chair_padded case needs TESTE_CONTROL in this list, because its expected reason
            // names that group.
            if (group.group == ABTESTGROUP::TESTA_2 || group.group == ABTESTGROUP::TESTE_CONTROL)
                references.questGroups.push_back(group);
        }
    }

    // The first fault, "" when the text loads.
    std::string Fault(const json& file) {
        // Has to exist before ParseQuestData() runs, so that the faults reported during the parse
        // reach it.
        DataFaultRecorder recorder;
        QuestData out;
        const bool ok = ParseQuestData(file.dump(), references, out);
        // Holds the parser to one contract for each file tried: true with no fault recorded, or
        // false with at least one. A refusal without a message fails here, and so does a message
        // with success.
        EXPECT_EQ(ok, recorder.First().empty());
        return recorder.First();
    }

    // Declared before references, so it is built first and destroyed last, and the constructor
    // body loads the game data with the app already there.
    Platform::HeadlessApp app;
    QuestReferences references;
};

// Reads the real data file rather than Base(), so an authoring mistake that the parser refuses
// shows up here.
TEST_F(QuestDataTest, TheShippedQuestsLoadWithASetForEveryLevel) {
    ASSERT_TRUE(LoadQuestData());
    const QuestData& data = LoadedQuestData();
    ASSERT_EQ(data.questsPerLevel.size(), 8u);
    for (const auto& level : data.questsPerLevel) EXPECT_GE(level.numQuests, 1);
}

TEST_F(QuestDataTest, AValidFileLoadsAsWritten) {
    DataFaultRecorder recorder;
    QuestData out;
    // The recorder serves only the failure message here: it prints the first fault when a change
    // to Base() or to the rules makes the file invalid.
    ASSERT_TRUE(ParseQuestData(Base().dump(), references, out)) << recorder.First();
    ASSERT_EQ(out.allQuests.size(), 9u);
    const QuestDefinition* answer = out.Find("answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->kind, QuestKind::UpgradeTask);
    EXPECT_EQ(answer->target, JOB1_TASK);
    EXPECT_TRUE(answer->unlockTasks);
    EXPECT_TRUE(answer->upgradeTasks);
    EXPECT_EQ(answer->triggerValue, 3);
    EXPECT_EQ(out.Find("coffee")->target, COFFEE);
    // An omitted target loads as an empty string, the form MakeQuest() tests for when a furniture
    // or need quest names nothing in particular.
    EXPECT_EQ(out.Find("play")->target, "");
    EXPECT_EQ(out.randomQuests, (std::vector<std::string>{"play", "upgrade", "any-need"}));
    EXPECT_EQ(out.questsPerLevel[0].numQuests, 6);
    EXPECT_EQ(out.questsPerLevel[0].specificQuests.size(), 5u);
}

// Each case breaks a fresh Base() and gives the path and part of the reason of the first fault.
// Where an edit would upset the counts as well, the case adjusts them: adding a second fixed quest
// to a level goes with numQuests 3, so one random pick is still asked for and the count is not
// what gets refused.
TEST_F(QuestDataTest, BrokenFilesAreRefusedNamingTheFieldAndTheReason) {
    const struct {
        const char* what;
        std::function<void(json&)> breakIt;
        // The path inside the file. The loop puts the file name in front and a colon behind it.
        const char* field;
        // Part of the message, not the whole. An empty string is found in any text, so the
        // wrong-type case checks the field alone.
        const char* reason;
    } cases[] = {
        {"a uuid used twice", [](json& f) { Quest(f, "focus")["uuid"] = "play"; }, "allQuests[2].uuid", "used twice"},
        {"an empty uuid", [](json& f) { Quest(f, "play")["uuid"] = ""; }, "allQuests[0].uuid", "empty"},
        {"no name", [](json& f) { Quest(f, "play").erase("questName"); }, "allQuests[0].questName", "missing"},
        {"a misspelt member", [](json& f) { Quest(f, "play")["triggerValu"] = 2; }, "allQuests[0].triggerValu",
         "unknown member"},
        {"trigger value 0", [](json& f) { Quest(f, "play")["triggerValue"] = 0; }, "allQuests[0].triggerValue",
         "1..1000"},
        {"trigger value of the wrong type", [](json& f) { Quest(f, "play")["triggerValue"] = "two"; },
         "allQuests[0].triggerValue", ""},
        {"an unknown kind", [](json& f) { Quest(f, "play")["kind"] = "Dance"; }, "allQuests[0].kind", "must be"},
        {"an unknown piece", [](json& f) { Quest(f, "lamp")["target"] = "throne"; }, "allQuests[3].target",
         "no piece \"throne\""},
        {"an unknown minigame", [](json& f) { Quest(f, "coffee")["target"] = "tea"; }, "allQuests[1].target",
         "no minigame"},
        {"an unknown need", [](json& f) { Quest(f, "focus")["target"] = "joy"; }, "allQuests[2].target",
         "no need named \"joy\""},
        {"an unknown task", [](json& f) { Quest(f, "answer")["target"] = "nap"; }, "allQuests[4].target",
         "no work task"},
        {"a task quest with neither flag", [](json& f) { Quest(f, "upgrade")["upgradeTasks"] = false; },
         "allQuests[6].upgradeTasks", "needs unlockTasks or upgradeTasks"},
        {"a task flag on another kind", [](json& f) { Quest(f, "play")["unlockTasks"] = true; },
         "allQuests[0].unlockTasks", "only an UpgradeTask"},
        {"a random quest not authored", [](json& f) { f["randomQuests"].push_back("ghost"); }, "randomQuests[3]",
         "no quest \"ghost\""},
        {"a random quest given twice", [](json& f) { f["randomQuests"].push_back("play"); }, "randomQuests[3]",
         "given twice"},
        {"a level missing", [](json& f) { f["questsPerLevel"].erase(7); }, "questsPerLevel", "one entry per level"},
        {"a level too many", [](json& f) { f["questsPerLevel"].push_back(f["questsPerLevel"][1]); }, "questsPerLevel",
         "has 9"},
        {"a level with no quests", [](json& f) { f["questsPerLevel"][2] = {{"numQuests", 0}, {"specificQuests", json::array()}}; },
         "questsPerLevel[2].numQuests", "1 or more"},
        {"fewer quests than fixed ones", [](json& f) { f["questsPerLevel"][0]["numQuests"] = 4; },
         "questsPerLevel[0].numQuests", "at least 5"},
        {"too few random candidates", [](json& f) { f["questsPerLevel"][1]["numQuests"] = 5; },
         "questsPerLevel[1].numQuests", "needs 4 random quests"},
        {"the pool counted with the level's own fixed quest",
         [](json& f) {
             // Four quests with one fixed leave three to draw. The pool has three entries, but
             // "play" is already fixed here, so only "upgrade" and "any-need" remain and the
             // reason says 2.
             f["questsPerLevel"][1] = {{"numQuests", 4}, {"specificQuests", {"play"}}};
         },
         "questsPerLevel[1].numQuests", "randomQuests holds 2"},
        {"a fixed quest not authored", [](json& f) { f["questsPerLevel"][3]["specificQuests"][0] = "ghost"; },
         "questsPerLevel[3].specificQuests[0]", "no quest"},
        {"a fixed quest twice", [](json& f) { f["questsPerLevel"][3]["specificQuests"].push_back("any-furniture"); f["questsPerLevel"][3]["numQuests"] = 3; },
         "questsPerLevel[3].specificQuests[1]", "given twice"},
        {"a piece of another level", [](json& f) { f["questsPerLevel"][1]["specificQuests"].push_back("lamp"); f["questsPerLevel"][1]["numQuests"] = 3; },
         "questsPerLevel[1].specificQuests[1]", "opens at level 1"},
        {"a piece that opens later for character-select players",
         [](json& f) { Quest(f, "lamp")["target"] = "chair_padded"; }, "questsPerLevel[0].specificQuests[2]",
         "opens at level 2 in group TESTE_CONTROL"},
        {"a piece asked for twice", [](json& f) { Quest(f, "lamp")["triggerValue"] = 2; },
         "questsPerLevel[0].specificQuests[2]", "bought once"},
        {"more pieces than open at the level", [](json& f) { Quest(f, "any-furniture")["triggerValue"] = 5; },
         "questsPerLevel[1].specificQuests[0]", "only 4 open"},
        {"a piece in the random pool", [](json& f) { f["randomQuests"].push_back("lamp"); }, "randomQuests[3]",
         "draws from randomQuests"},
        {"a need not open yet", [](json& f) { Quest(f, "focus")["target"] = "health"; },
         "questsPerLevel[0].specificQuests[1]", "need \"health\" is not open at level 1"},
        {"a need no minigame raises",
         [](json& f) {
             // Health is not open at level 1, so the quest has to leave that level or the earlier
             // rule would be the one to fail.
             Quest(f, "focus")["target"] = "health";
             f["questsPerLevel"][0]["specificQuests"].erase(1);
             // Four fixed quests remain after the erase, so 5 keeps the single random pick of
             // Base().
             f["questsPerLevel"][0]["numQuests"] = 5;
             // At level 3 health is open in both unlock orders, which leaves the lack of a
             // minigame raising it as the fault.
             f["questsPerLevel"][2]["specificQuests"].push_back("focus");
             f["questsPerLevel"][2]["numQuests"] = 3;
         },
         "questsPerLevel[2].specificQuests[1]", "raises need \"health\""},
        {"a task of another job", [](json& f) { Quest(f, "answer")["target"] = JOB2_TASK; },
         "questsPerLevel[0].specificQuests[3]", "not on the list at level 1"},
        {"unlocking the task owned from the start",
         [](json& f) {
             // Base() already sets unlockTasks, so with upgradeTasks turned off below the quest
             // asks for an unlock and nothing else.
             json& q = Quest(f, "answer");
             q["target"] = STARTING_TASK;
             q["upgradeTasks"] = false;
             q["triggerValue"] = 1;
         },
         "questsPerLevel[0].specificQuests[3]", "owned from the start"},
        {"more unlocks than the level's job has", [](json& f) { Quest(f, "unlock")["triggerValue"] = 3; },
         "questsPerLevel[0].specificQuests[4]", "only 2 tasks can be unlocked"},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so one case's edit can't carry over into the next.
        json file = Base();
        c.breakIt(file);
        const std::string fault = Fault(file);
        // The colon after the path pins it exactly: "questsPerLevel:" is not found in a fault
        // about "questsPerLevel[1].numQuests:".
        EXPECT_NE(fault.find("data/quests.json: " + std::string(c.field) + ":"), std::string::npos)
            << c.what << ": " << fault;
        // EXPECT rather than ASSERT lets the remaining cases run, and c.what tells which one
        // failed.
        EXPECT_NE(fault.find(c.reason), std::string::npos) << c.what << ": " << fault;
    }
}

TEST_F(QuestDataTest, NeedsAreCheckedInTheOrderEachQuestGroupUnlocksThem) {
    // Health opens at level 2 in the quicker order and at 3 in the slower one, and no minigame raises it;
    // with a stand-in group whose minigame raises every need, only the order is left to check.
    json file = Base();
    Quest(file, "any-need")["target"] = "health";
    // "any-need" has to leave the pool now that it targets health: a pool quest can be drawn at
    // level 1, where health is not open.
    file["randomQuests"] = {"play", "upgrade"};
    // Makes the health quest a fixed one at level 2, the level on which the two orders disagree.
    // The second quest is drawn from "play" and "upgrade".
    file["questsPerLevel"][1] = {{"numQuests", 2}, {"specificQuests", {"any-need"}}};
    // A copy, so the added effects don't reach the shared definitions. The references point at
    // this local from here on, so Fault() must be called while it is in scope.
    std::vector<MinigameDefinition> minigames = MinigameDefinitions();
    for (const NeedResourceData& need : GameData().needs.needs)
        minigames[0].defaultData.positiveResourceEffects.push_back({&need, 1.0f});
    references.minigames = &minigames;
    EXPECT_EQ(Fault(file), "");

    // The same group but for the one flag, so the fault that follows can only come from the unlock
    // order. Being added last, it also shows that the check goes on past the groups that pass.
    ABVariables slower = references.questGroups.front();
    slower.slowerNeedUnlocks = true;
    references.questGroups.push_back(slower);
    EXPECT_NE(Fault(file).find("need \"health\" is not open at level 2"), std::string::npos) << Fault(file);
}

}  // namespace
