#pragma once
// The texts of every saved key the game reads or writes: the one list, so no part can pick a key
// another part already uses. They are the saved game's format: a changed text orphans every value
// already stored under the old one, so these never change.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/local_rewarded_ad_service.h"

namespace Platform {
class KeyValueStore;
}

class SaveLoadManager {
public:
    SaveLoadManager() = delete;

    static constexpr std::string_view STAT_MONEY = "Stat_Money";
    static constexpr std::string_view STAT_XP = "Stat_XP";
    static constexpr std::string_view STAT_LEVEL = "Stat_Level";
    // Followed by the need's name.
    static constexpr std::string_view NEED_PREFIX = "Need_";
    // Written on every suspend and quit; removed once the absence since it has been caught up with.
    static constexpr std::string_view TIME_SUSPENDED = "Time_Suspend";
    // The offline earnings offered and not yet paid (an int, already capped); removed when paid.
    static constexpr std::string_view OFFLINE_EARNINGS_WAITING = "Offline_Earnings_Waiting";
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
    // The player's experiment group, by name, for the life of the save.
    static constexpr std::string_view GROUP_ID = "GroupID";
    // The game version of the first run (also an analytics user property of that name).
    static constexpr std::string_view FIRST_INSTALLED_VERSION = "first_installed_version";
    // The remote ad delay last fetched; a save holding it predates FIRST_INSTALLED_VERSION.
    static constexpr std::string_view AD_DELAY = "int_ad_delay";
    // The game version whose SDK details were last reported.
    static constexpr std::string_view SDK_REPORTED_VERSION = "GASDKDetailsEntry";
    // Development setting (1: every ad load fails); the engine's local ad service reads it, so the text
    // is the engine's and named here.
    static constexpr std::string_view DEBUG_FORCE_AD_FAILURE = Platform::LocalRewardedAdService::FORCE_FAILURE_KEY;

    // The format of the save as a whole (an int). A save without it is from before versions were
    // kept, which is version 1 by definition.
    static constexpr std::string_view SAVE_FORMAT_VERSION = "SaveFormatVersion";
    static constexpr int32_t CURRENT_SAVE_FORMAT_VERSION = 1;

    // The per-need keys.
    static std::string NeedKey(std::string_view needName) { return std::string(NEED_PREFIX) + std::string(needName); }
    static std::string PrevMinigameKey(std::string_view needName) {
        return std::string(PREV_MINIGAME_PREFIX) + std::string(needName);
    }

    // The game's check of a save as it opens (Platform::SaveCheck): refuses a save of a newer format
    // (or a version that is no format at all), which the engine then moves aside; on a save it
    // accepts, writes the current format version when none is stored yet.
    static std::string CheckSaveFormat(Platform::KeyValueStore& store);
};
