#include "sim_report.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace VelmoraSim {

bool WriteCsv(const Result& result, const std::string& path) {
    std::ofstream out(path);
    if (!out) return false;
    out << "game_seconds,game_hours,session,money,money_per_second,level";
    for (const std::string& name : result.needNames) out << ",need_" << name;
    out << ",purchases\n";
    char line[128];
    for (const Sample& s : result.samples) {
        std::snprintf(line, sizeof line, "%.1f,%.5f,%d,%d,%.4f,%d", s.gameSeconds, s.gameSeconds / 3600.0, s.session,
                      s.money, s.moneyPerSecond, s.level);
        out << line;
        for (float v : s.needs) {
            if (v < 0.0f) {
                out << ",";
            } else {
                std::snprintf(line, sizeof line, ",%.3f", v);
                out << line;
            }
        }
        out << "," << s.purchases << "\n";
    }
    return static_cast<bool>(out);
}

bool PlotCsv(const std::string& csvPath, const std::string& pngPath, const std::string& title, bool hours) {
    const std::string scriptPath = csvPath + ".gp";
    {
        std::ofstream gp(scriptPath);
        if (!gp) return false;
        // Column 2 is hours, column 1 seconds; minutes read better for a short run.
        const std::string x = hours ? "($2)" : "($1/60.0)";
        gp << "set terminal pngcairo size 1200,700 font 'DejaVu Sans,11'\n"
           << "set output '" << pngPath << "'\n"
           << "set datafile separator ','\n"
           << "set title '" << title << "'\n"
           << "set xlabel 'game time (" << (hours ? "hours" : "minutes") << ")'\n"
           << "set ylabel 'money per second'\n"
           << "set logscale y\n"
           << "set y2label 'level'\n"
           << "set y2range [0:9]\n"
           << "set y2tics 1\n"
           << "set ytics nomirror\n"
           << "set grid xtics ytics\n"
           << "set key top left\n"
           << "plot '" << csvPath << "' every ::1 using " << x << ":($5 > 0 ? $5 : 1/0) with lines lw 2 lc rgb '#2a7ab8' title 'money per second', \\\n"
           << "     '' every ::1 using " << x << ":6 axes x1y2 with steps lw 2 lc rgb '#e0801f' title 'level'\n";
    }
    const std::string command = "gnuplot '" + scriptPath + "'";
    return std::system(command.c_str()) == 0;
}

}  // namespace VelmoraSim
