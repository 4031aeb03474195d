/*
 * Turns a finished Result into a CSV, a plot and printed summaries, without changing it. PlotCsv
 * works from the file WriteCsv has written and picks its columns by number, so it has to run
 * afterwards and the two must agree on the column order. ReadChoresPace does the counting for
 * PrintChoresPace, while the other print functions read the Result directly. The caller owns the
 * streams they print to.
 */
#include "sim_report.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <utility>

namespace VelmoraSim {

// PlotCsv reads columns 1, 2, 5 and 6, so a new column belongs after the level. Each sample needs
// as many need values as there are names, or its last cells slip out from under their headings.
bool WriteCsv(const Result& result, const std::string& path) {
    std::ofstream out(path);
    if (!out) return false;
    out << "game_seconds,game_hours,session,money,money_per_second,level";
    for (const std::string& name : result.needNames) out << ",need_" << name;
    out << ",purchases,furniture\n";
    char line[128];
    for (const Sample& s : result.samples) {
        std::snprintf(line, sizeof line, "%.1f,%.5f,%d,%d,%.4f,%d", s.gameSeconds, s.gameSeconds / 3600.0, s.session,
                      s.money, s.moneyPerSecond, s.level);
        out << line;
        for (float v : s.needs) {
            // A negative value becomes an empty cell; the comma is still written, so later columns
            // stay in place.
            if (v < 0.0f) {
                out << ",";
            } else {
                std::snprintf(line, sizeof line, ",%.3f", v);
                out << line;
            }
        }
        out << "," << s.purchases << "," << s.furnitureOwned << "\n";
    }
    return static_cast<bool>(out);
}

LevelEarnings EarningsByLevel(const std::vector<Sample>& samples) {
    std::map<int32_t, std::pair<double, int>> sums;
    for (const Sample& s : samples) {
        // A level's first sample creates its entry at zero and counts at once, so the division
        // below never meets a count of 0. Samples of 3 and 5 at one level give a mean of 4.
        auto& sum = sums[s.level];
        sum.first += s.moneyPerSecond;
        ++sum.second;
    }
    LevelEarnings earnings;
    for (const auto& [level, sum] : sums) earnings.meanMoneyPerSecond[level] = sum.first / sum.second;
    return earnings;
}

// Groups by the level at the time of purchase, not the piece's unlock level. The ordered map
// prints levels upwards, and its pointers stay valid because the result is not touched.
void PrintFurnitureByLevel(std::FILE* out, const Result& result) {
    std::map<int32_t, std::vector<const FurniturePurchase*>> byLevel;
    int byMoney = 0, byAd = 0;
    for (const FurniturePurchase& p : result.furniture) {
        byLevel[p.level].push_back(&p);
        ++(p.byAdvertisement ? byAd : byMoney);
    }
    std::fprintf(out, "furniture: %d pieces bought with money, %d taken by advertisement\n", byMoney, byAd);
    for (const auto& [level, pieces] : byLevel) {
        std::string money, ads;
        char text[96];
        for (const FurniturePurchase* p : pieces) {
            if (p->byAdvertisement) {
                ads += (ads.empty() ? "" : ", ") + p->uuid;
                continue;
            }
            std::snprintf(text, sizeof text, "%s%s (level %d, %.1f min)", money.empty() ? "" : ", ", p->uuid.c_str(),
                          p->unlockLevel, p->MinutesOfEarnings());
            money += text;
        }
        std::fprintf(out, "  at level %d: %s%s%s\n", level, money.empty() ? "nothing by money" : money.c_str(),
                     ads.empty() ? "" : "; by advertisement: ", ads.c_str());
    }
}

bool PlotCsv(const std::string& csvPath, const std::string& pngPath, const std::string& title, bool hours) {
    const std::string scriptPath = csvPath + ".gp";
    {
        // The inner block closes the stream, so the script is fully on disk before gnuplot opens
        // it.
        std::ofstream gp(scriptPath);
        if (!gp) return false;
        // Column 2 is hours, column 1 seconds; minutes read better for a short run.
        const std::string x = hours ? "($2)" : "($1/60.0)";
        // "every ::1" skips the header row. A logarithmic axis cannot show zero, so such points
        // become 1/0, which gnuplot treats as undefined and leaves out.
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

void PrintQuestSets(std::FILE* out, const Result& result) {
    std::fprintf(out, "\nquest sets (play time at the level; game time in brackets):\n");
    for (const QuestSet& set : result.questSets) {
        // A negative done time marks a set or quest as unfinished. Quest times count from the
        // set's start: begun at 600 s and done at 780 s prints 180 s.
        if (set.donePlaySeconds >= 0)
            std::fprintf(out, "level %d: done after %.0f s (%s)\n", set.level, set.donePlaySeconds - set.startPlaySeconds,
                         FormatDuration(set.doneGameSeconds - set.startGameSeconds).c_str());
        else
            std::fprintf(out, "level %d: not done when the run ended\n", set.level);
        for (const QuestRecord& q : set.quests) {
            if (q.donePlaySeconds >= 0)
                std::fprintf(out, "  %-40s x%-4d %8.0f s\n", q.name.c_str(), q.triggerValue,
                             q.donePlaySeconds - set.startPlaySeconds);
            else
                std::fprintf(out, "  %-40s x%-4d     open\n", q.name.c_str(), q.triggerValue);
        }
    }
}

ChoresPace ReadChoresPace(const Result& result) {
    ChoresPace pace;
    pace.days = static_cast<int32_t>(result.days.size());
    double total = 0.0;
    for (const DayRecord& day : result.days) total += day.playSeconds;
    // With no days played the mean stays 0 instead of dividing by zero.
    if (pace.days > 0) pace.meanDaySeconds = total / pace.days;
    // The day a level came in: one more than the days finished before it.
    int32_t lastDay = 0;
    // With days ending at 100, 200 and 300 s, promotions at 150 and 250 s fall on days 2 and 3 and
    // give the entries 2 and 1. A second promotion on the same day gives 0. Promotions must be in
    // time order.
    for (const Promotion& p : result.promotions) {
        int32_t day = 1;
        // A promotion at the very second a day ends counts towards the next day.
        for (const DayRecord& d : result.days)
            if (d.startPlaySeconds + d.playSeconds <= p.playSeconds) ++day;
        pace.daysPerLevel.push_back(day - lastDay);
        lastDay = day;
    }
    return pace;
}

void PrintChoresPace(std::FILE* out, const ChoresPace& pace) {
    std::fprintf(out, "chores mode: %d days played, %s of play a day on average\n", pace.days,
                 FormatDuration(pace.meanDaySeconds).c_str());
    for (size_t i = 0; i < pace.daysPerLevel.size(); ++i)
        std::fprintf(out, "  level %zu after %d day(s) of play since the last\n", i + 2, pace.daysPerLevel[i]);
}

}  // namespace VelmoraSim
