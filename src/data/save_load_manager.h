#pragma once
// The texts of the saved keys that several parts of the game share. They are the saved game's format:
// a changed text orphans every value already stored under the old one, so these never change.
#include <string_view>

class SaveLoadManager {
public:
    SaveLoadManager() = delete;

    static constexpr std::string_view STAT_MONEY = "Stat_Money";
    static constexpr std::string_view STAT_XP = "Stat_XP";
    static constexpr std::string_view STAT_LEVEL = "Stat_Level";
    // Followed by the need's name.
    static constexpr std::string_view NEED_PREFIX = "Need_";
    static constexpr std::string_view TIME_SUSPENDED = "Time_Suspend";
    static constexpr std::string_view UNLOCKEDTASKS = "Unlocked_Tasks";
    static constexpr std::string_view FURNITURE = "Furniture";
    // Followed by the need's name.
    static constexpr std::string_view PREV_MINIGAME_PREFIX = "PrevMinigame_";
    static constexpr std::string_view PREV_MORNING_MINIGAME = "PrevMorningMinigame";
    static constexpr std::string_view CURRENT_DAY = "Current_Day";
    static constexpr std::string_view LAST_OFFERED_PROMOTION = "Last_Offered_Promotion";
    static constexpr std::string_view WORKTASKS_COMPLETED = "WorkTasks_Completed";
    static constexpr std::string_view CURRENT_DAY_PHASE = "Current_Day_Phase";
    static constexpr std::string_view GENERATED_TASKS = "Generated_Tasks";
    static constexpr std::string_view PREV_PHONEREPAIR = "PrevPhoneRepairMode";
    static constexpr std::string_view WORKTASK_PLAYINFO = "WorkTaskPlayInfo";
    static constexpr std::string_view TODAYS_NEED = "Todays_Need";
    static constexpr std::string_view LAST_PHONE_RING = "LastPhoneRing";
    static constexpr std::string_view MALE_CHARACTER = "MaleCharacter";
    static constexpr std::string_view CHAR_SKINCOLOR = "CharacterSkinColor";
    static constexpr std::string_view CHARSELECTDONE = "CharacterSelectComplete";
    static constexpr std::string_view HAIRCOLOR = "Hair Color";
    static constexpr std::string_view HAIRSTYLE = "Hairstyle";
    static constexpr std::string_view HAPTICSENABLED = "HapticsEnabled";
    static constexpr std::string_view QUEST_PROGRESS = "QuestProgress";
};
