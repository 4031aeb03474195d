#include "data/save_load_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The saved game's format: each constant against the text stored on players' devices.
TEST(SaveLoadManagerTest, KeysAreTheSavedTexts) {
    const std::vector<std::pair<std::string_view, std::string_view>> keys{
        {SaveLoadManager::STAT_MONEY, "Stat_Money"},
        {SaveLoadManager::STAT_XP, "Stat_XP"},
        {SaveLoadManager::STAT_LEVEL, "Stat_Level"},
        {SaveLoadManager::NEED_PREFIX, "Need_"},
        {SaveLoadManager::TIME_SUSPENDED, "Time_Suspend"},
        {SaveLoadManager::UNLOCKEDTASKS, "Unlocked_Tasks"},
        {SaveLoadManager::FURNITURE, "Furniture"},
        {SaveLoadManager::PREV_MINIGAME_PREFIX, "PrevMinigame_"},
        {SaveLoadManager::PREV_MORNING_MINIGAME, "PrevMorningMinigame"},
        {SaveLoadManager::CURRENT_DAY, "Current_Day"},
        {SaveLoadManager::LAST_OFFERED_PROMOTION, "Last_Offered_Promotion"},
        {SaveLoadManager::WORKTASKS_COMPLETED, "WorkTasks_Completed"},
        {SaveLoadManager::CURRENT_DAY_PHASE, "Current_Day_Phase"},
        {SaveLoadManager::GENERATED_TASKS, "Generated_Tasks"},
        {SaveLoadManager::PREV_PHONEREPAIR, "PrevPhoneRepairMode"},
        {SaveLoadManager::WORKTASK_PLAYINFO, "WorkTaskPlayInfo"},
        {SaveLoadManager::TODAYS_NEED, "Todays_Need"},
        {SaveLoadManager::LAST_PHONE_RING, "LastPhoneRing"},
        {SaveLoadManager::MALE_CHARACTER, "MaleCharacter"},
        {SaveLoadManager::CHAR_SKINCOLOR, "CharacterSkinColor"},
        {SaveLoadManager::CHARSELECTDONE, "CharacterSelectComplete"},
        {SaveLoadManager::HAIRCOLOR, "Hair Color"},
        {SaveLoadManager::HAIRSTYLE, "Hairstyle"},
        {SaveLoadManager::HAPTICSENABLED, "HapticsEnabled"},
        {SaveLoadManager::QUEST_PROGRESS, "QuestProgress"},
    };
    std::set<std::string_view> distinct;
    for (const auto& [constant, text] : keys) {
        EXPECT_EQ(constant, text);
        distinct.insert(constant);
    }
    // Two parts sharing one key by mistake would overwrite each other's state.
    EXPECT_EQ(distinct.size(), keys.size());
}

// A prefixed key must never equal a plain one, whatever need name follows the prefix.
TEST(SaveLoadManagerTest, PrefixesStartNoOtherKey) {
    const std::vector<std::string_view> plain{
        SaveLoadManager::STAT_MONEY,
        SaveLoadManager::TIME_SUSPENDED,
        SaveLoadManager::PREV_MORNING_MINIGAME,
        SaveLoadManager::PREV_PHONEREPAIR,
        SaveLoadManager::HAIRCOLOR,
        SaveLoadManager::CURRENT_DAY_PHASE,
    };
    for (std::string_view prefix : {SaveLoadManager::NEED_PREFIX, SaveLoadManager::PREV_MINIGAME_PREFIX}) {
        for (std::string_view key : plain) EXPECT_NE(key.substr(0, prefix.size()), prefix) << key;
    }
}

}  // namespace
