/*
 * Checks the saved form of the player's records without an engine or a store. Records are turned
 * into JSON and compared with literal texts, then the same texts are read back and compared field
 * by field. A second test covers the small setters and the link between a furniture record and its
 * catalogue piece.
 */
#include "progression/player_stats_records.h"

#include <gtest/gtest.h>

#include "platform/json/json_utility.h"

using Platform::JsonUtility;

namespace {

using namespace Velmora;

// Comparing with a literal catches a renamed or reordered member, which a mere round trip would
// let through although existing saves would suffer. States are written as their integers: equipped
// 2, locked 0, unlocked 1.
TEST(PlayerStatsRecords, FurnitureAndQuestTextsAreByteExactAndReadBack) {
    SaveableFurnitureData furniture;
    furniture.furnitureIds = {"desk-1", "bed-2", "lamp-3"};
    furniture.states = {UnlockState::EQUIPPED, UnlockState::LOCKED, UnlockState::UNLOCKED};
    const std::string furnitureText = R"({"furnitureIds":["desk-1","bed-2","lamp-3"],"states":[2,0,1]})";
    EXPECT_EQ(JsonUtility::ToJson(furniture), furnitureText);
    const auto furnitureBack = JsonUtility::FromJson<SaveableFurnitureData>(furnitureText);
    ASSERT_TRUE(furnitureBack.has_value());
    EXPECT_EQ(furnitureBack->furnitureIds, furniture.furnitureIds);
    EXPECT_EQ(furnitureBack->states, furniture.states);

    SaveableQuestDataInfo quests;
    quests.questData = {{"q-1", 3}, {"q-2", 0}};
    quests.level = 4;
    const std::string questText =
        R"({"questData":[{"uuid":"q-1","triggerCount":3},{"uuid":"q-2","triggerCount":0}],"level":4})";
    EXPECT_EQ(JsonUtility::ToJson(quests), questText);
    const auto questBack = JsonUtility::FromJson<SaveableQuestDataInfo>(questText);
    ASSERT_TRUE(questBack.has_value());
    ASSERT_EQ(questBack->questData.size(), 2u);
    EXPECT_EQ(questBack->questData[0].uuid, "q-1");
    EXPECT_EQ(questBack->questData[0].triggerCount, 3);
    EXPECT_EQ(questBack->level, 4);

    // A set saved before the level was kept reads with level 0: the reader takes it for the current one.
    const auto older = JsonUtility::FromJson<SaveableQuestDataInfo>(R"({"questData":[{"uuid":"q-1","triggerCount":1}]})");
    ASSERT_TRUE(older.has_value());
    ASSERT_EQ(older->questData.size(), 1u);
    EXPECT_EQ(older->level, 0);
}

// The level starts at 1, is set to 4 and upgraded once, hence 5 in the text. The unset uuid is
// still written, as an empty string.
TEST(PlayerStatsRecords, WorkTaskInfoOperationsAndFurnitureState) {
    WorkTaskInfo info;
    EXPECT_EQ(info.level, 1);
    info.SetLevel(4);
    info.UpgradeLevel();
    info.SetUnlocked(true);
    info.SetName("Sort Mail");
    EXPECT_EQ(JsonUtility::ToJson(info), R"({"uuid":"","unlocked":true,"level":5,"name":"Sort Mail"})");

    Furniture desk;
    desk.uuid = "desk-1";
    FurnitureData data(desk, UnlockState::LOCKED);
    desk.uuid = "renamed";  // the record keeps the id it was made with
    data.SetState(UnlockState::EQUIPPED);
    EXPECT_EQ(data.state(), UnlockState::EQUIPPED);
    EXPECT_EQ(data.GetUUID(), "desk-1");
    // The piece is held by address, so the rename shows through GetFurniture but not through
    // GetUUID.
    EXPECT_EQ(&data.GetFurniture(), &desk);
}

}  // namespace
