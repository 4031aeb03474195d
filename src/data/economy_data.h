#pragma once
// The authored economy: data/economy.json (tuning values) and data/jobs.json (the eight jobs and their
// tasks), validated on load. GameData() loads everything once, on first use, and keeps it for the run.
#include <string_view>
#include <vector>

#include "data/economy_balance.h"
#include "data/furniture.h"
#include "data/need_data.h"

namespace Velmora {

// Parses and validates both texts; the tasks' need modifiers point into needs, which must outlive out.
// False with a log line naming the file, the field and the reason when anything is wrong.
bool ParseEconomyBalance(std::string_view economyText, std::string_view jobsText, const NeedData& needs,
                         EconomyBalance& out);
// Eight plain jobs with one cheap task each: enough for the game to run when a file cannot be used.
EconomyBalance FallbackEconomyBalance(const NeedData& needs);
EconomyBalance LoadEconomyBalance(const NeedData& needs);

struct GameDataSet {
    NeedData needs;
    EconomyBalance economy;
    // The two furniture catalogues: the plain one and the one for characterSelect groups. They stay
    // empty until the catalogue file is authored; everything that reads them copes with none.
    std::vector<Furniture> furniture;
    std::vector<Furniture> furnitureCharSelect;
};
const GameDataSet& GameData();
// The catalogue the group plays with, in authored order.
const std::vector<Furniture>& FurnitureCatalogue(const ABVariables& group);

}  // namespace Velmora
