#pragma once
// The simulator's output: the CSV of samples and the plot of money per second and level drawn from it
// by gnuplot.
#include <cstdio>
#include <string>
#include <vector>

#include "sim_bot.h"

namespace VelmoraSim {

// False when the file cannot be written.
bool WriteCsv(const Result& result, const std::string& path);
// The mean of the samples' work-task money per second at each level.
LevelEarnings EarningsByLevel(const std::vector<Sample>& samples);
// One line per level: the pieces bought there, each with its unlock level and its price in minutes of the
// earnings at the moment of purchase, and the pieces taken by advertisement.
void PrintFurnitureByLevel(std::FILE* out, const Result& result);
// questSystem groups: per level, the play time (and game time) the set took and when each quest was done.
void PrintQuestSets(std::FILE* out, const Result& result);
// choresMode groups: the days played, their mean length in play time, and the days each level took.
struct ChoresPace {
    int32_t days = 0;
    double meanDaySeconds = 0.0;
    // Days played before each level-up, in order (the first entry is level 1 to 2).
    std::vector<int32_t> daysPerLevel;
};
ChoresPace ReadChoresPace(const Result& result);
void PrintChoresPace(std::FILE* out, const ChoresPace& pace);
// Writes the gnuplot script beside the CSV and runs gnuplot on it; false when gnuplot fails or is missing.
bool PlotCsv(const std::string& csvPath, const std::string& pngPath, const std::string& title, bool hours);

}  // namespace VelmoraSim
