#pragma once
// The simulator's output: the CSV of samples and the plot of money per second and level drawn from it
// by gnuplot.
#include <string>

#include "sim_bot.h"

namespace VelmoraSim {

// False when the file cannot be written.
bool WriteCsv(const Result& result, const std::string& path);
// Writes the gnuplot script beside the CSV and runs gnuplot on it; false when gnuplot fails or is missing.
bool PlotCsv(const std::string& csvPath, const std::string& pngPath, const std::string& title, bool hours);

}  // namespace VelmoraSim
