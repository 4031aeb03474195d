#pragma once
// Which minigames a day of the chores mode is made of: the wake-up, work, chore and bedtime lists, each
// in the variants the experiment groups choose between, and how many work minigames a day plans. Read
// once from data/days.json; every name must be an authored minigame (data/minigames.json) of the
// right kind, so a list can only ever offer something the game can launch. A list may be empty while
// no minigame of its kind exists yet; the day system then reports that it has nothing to give.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/minigame_definition.h"

namespace Velmora {

struct DayListsData {
    int32_t numWorkTasksPerDay = 3;
    std::vector<std::string> dayStartMinigames;
    std::vector<std::string> workMinigames;
    std::vector<std::string> needMinigames;
    std::vector<std::string> dayStartMinigames2;
    std::vector<std::string> workMinigames2;
    std::vector<std::string> needMinigames2;
    std::vector<std::string> workMinigames3;
    std::vector<std::string> goToBedMinigames;
    std::vector<std::string> needMinigames3;
    std::vector<std::string> dayStartMinigames3;

    template <class Fields>
    void DescribeFields(Fields& f) {
        f("numWorkTasksPerDay", numWorkTasksPerDay);
        f("dayStartMinigames", dayStartMinigames);
        f("workMinigames", workMinigames);
        f("needMinigames", needMinigames);
        f("dayStartMinigames2", dayStartMinigames2);
        f("workMinigames2", workMinigames2);
        f("needMinigames2", needMinigames2);
        f("workMinigames3", workMinigames3);
        f("goToBedMinigames", goToBedMinigames);
        f("needMinigames3", needMinigames3);
        f("dayStartMinigames3", dayStartMinigames3);
    }
};

inline constexpr std::string_view DAYS_FILE = "data/days.json";
// A day longer than this could not be shown on the day checklist.
inline constexpr int32_t MAX_WORK_TASKS_PER_DAY = 8;

// Parses and checks the text against the authored minigames; false with a log line naming the file,
// the field and the reason, and out untouched, when anything is wrong.
bool ParseDayListsData(std::string_view text, std::string_view file,
                       const std::vector<MinigameDefinition>& minigames, DayListsData& out);
// Reads the shipped file strictly (after the authored minigames) and keeps it for the run; true at
// once when already loaded.
bool LoadDayListsData();
// The lists for this run; loads them first when nobody has (aborting on a defect).
const DayListsData& DayLists();

}  // namespace Velmora
