#pragma once
// The authored economy: data/economy.json (tuning values) and data/jobs.json (the eight jobs and their
// tasks), validated on load. GameData() loads everything once, on first use, and keeps it for the run.
#include <string_view>
#include <vector>

#include "data/economy_balance.h"
#include "data/need_data.h"

namespace Velmora {

inline constexpr std::string_view ECONOMY_FILE = "data/economy.json";
inline constexpr std::string_view JOBS_FILE = "data/jobs.json";

// Parses and validates both texts; the tasks' need modifiers point into needs, which must outlive out.
// False with a log line naming the file, the field and the reason when anything is wrong.
bool ParseEconomyBalance(std::string_view economyText, std::string_view jobsText, const NeedData& needs,
                         EconomyBalance& out);

struct GameDataSet {
    NeedData needs;
    EconomyBalance economy;
};
// Reads needs.json, economy.json and jobs.json strictly and keeps them for the run (a shipped data set,
// shipped_data.h); true at once when already loaded.
bool LoadGameData();
// The loaded set; loads it first when nobody has (aborting on a defect).
const GameDataSet& GameData();

}  // namespace Velmora
