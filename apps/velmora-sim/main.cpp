// velmora-sim: the pacing simulator. Plays the real game headless and much faster than real time with
// a seeded bot, writes what happened as a CSV and a plot, and prints the game time to each promotion.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/shipped_data.h"
#include "data/furniture_data.h"
#include "furniture/furniture_rules.h"
#include "platform/log/log.h"
#include "sim_bot.h"
#include "sim_report.h"

namespace {

// Goes to stdout whenever main meets an unknown or malformed argument or an unknown profile name.
// The defaults quoted at the end of the entries are plain text, so a default changed elsewhere has
// to be changed here by hand.
void PrintUsage() {
    std::printf(
        "usage: velmora-sim [--profile engaged|casual] [--seed N] [--days D | --minutes M] [--out DIR]\n"
        "                   [--frame-time S] [--group NAME] [--no-plot] [--stand-in-restorers]\n"
        "                   [--top-minutes M] [--furniture-share S] [--no-ads]\n"
        "                   [--furniture-report] [--check-first-promotion MIN MAX]\n"
        "  --profile P       engaged (plays without a pause) or casual (three 5-10 minute visits a day); engaged\n"
        "  --seed N          the bot's and the game's random seed; 1\n"
        "  --days D          game time to simulate (absences included); 7 for casual, 30 minutes for engaged\n"
        "  --minutes M       the same in minutes\n"
        "  --out DIR         where pacing.csv and pacing.png go; sim_out\n"
        "  --frame-time S    seconds per frame; 1/30\n"
        "  --group NAME      the experiment group; TESTA_1 (idle mode, no quests); with questSystem (TESTE_CONTROL)\n"
        "                    promotions come from the level's quests, and each set is reported\n"
        "  --no-plot         write the CSV only\n"
        "  --stand-in-restorers\n"
        "                    what-if: a need no minigame restores yet is refilled after a minigame played for it\n"
        "  --top-minutes M   play on M minutes at the top job instead of stopping there; 0\n"
        "  --furniture-share S\n"
        "                    buy a piece once it costs at most this share of the money held after the\n"
        "                    work tasks; 0.5 (0 buys nothing that costs money)\n"
        "  --no-ads          never take a furniture piece by advertisement\n"
        "  --furniture-report\n"
        "                    print every piece: level, price, the price in minutes of the work tasks' mean\n"
        "                    earnings at its unlock level in this run, and when it was bought\n"
        "  --check-first-promotion MIN MAX\n"
        "                    stop at the first promotion and exit 1 unless it came between MIN and MAX game seconds\n"
        "  --check-chores-levels\n"
        "                    a chores-mode group: stop at the second level-up and exit 1 unless each of the first\n"
        "                    two came after one or two days of play\n");
}

// Accepts a whole string as one non-negative number. An empty string leaves end at text, "10x"
// leaves end on the x, and "-1" fails the last test, so each of them returns false. The value is
// written to out even when the result is false, so callers must look at the result first.
bool ParseDouble(const char* text, double& out) {
    char* end = nullptr;
    // strtod sets errno on overflow or underflow but does not clear it on success, so a value left
    // by an earlier call would make a good number look out of range.
    errno = 0;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && errno == 0 && out >= 0.0;
}

// Both catalogues against this run's earnings per level: the played one with its purchases, the other
// by its own levels and prices (characterSelect groups play the same jobs).
void PrintFurnitureReport(const VelmoraSim::Options& options, const VelmoraSim::Result& result) {
    // Both tables divide by the earnings measured in this one run, so a level the bot did not
    // reach has no figure of its own from the samples.
    const VelmoraSim::LevelEarnings earnings = VelmoraSim::EarningsByLevel(result.samples);
    std::printf("\nmean work-task money per second at each level:");
    for (const auto& [level, mps] : earnings.meanMoneyPerSecond) std::printf(" %d: %.2f", level, mps);
    std::printf("\n");
    const ABVariables& played = result.group;
    // Only the characterSelect flag is flipped; the rest of the group's settings stay as played,
    // so the two tables differ by the catalogue and what follows from that flag.
    ABVariables other = played;
    other.characterSelect = !played.characterSelect;
    std::printf("\n%s catalogue (played, group %s):\n", played.characterSelect ? "characterSelect" : "plain",
                options.group.c_str());
    VelmoraSim::PrintFurnitureTable(stdout,
                                    Velmora::SortFurnitureForShop(Velmora::FurnitureCatalogue(played), played),
                                    played, earnings, &result.furniture);
    std::printf("\n%s catalogue (not played; its own levels and prices against the same earnings):\n",
                other.characterSelect ? "characterSelect" : "plain");
    // The null stands for the purchase list: nothing was bought from this catalogue, as the run
    // played the other one.
    VelmoraSim::PrintFurnitureTable(stdout, Velmora::SortFurnitureForShop(Velmora::FurnitureCatalogue(other), other),
                                    other, earnings, nullptr);
}

}  // namespace

// Exit codes: 2 for bad arguments, 1 for broken data, an unwritable CSV, a failed plot or a failed
// check, 0 otherwise. A script that runs the checks can rely on that split.
int main(int argc, char** argv) {
    VelmoraSim::Options options;
    std::string profile = "engaged";
    // Negative values mean "not given". ParseDouble refuses negative numbers, so no argument can
    // set these to -1 by accident.
    double duration = -1.0;
    double checkMin = -1.0, checkMax = -1.0;
    bool furnitureReport = false;
    bool checkChoresLevels = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        double number = 0.0;
        // The value is consumed by ++i inside the condition. When it then fails to parse, arg
        // still points at the option's name, so no later branch matches and the chain ends in the
        // usage text. A missing value ends there too, because hasValue is false.
        if (std::strcmp(arg, "--profile") == 0 && hasValue) {
            profile = argv[++i];
        } else if (std::strcmp(arg, "--seed") == 0 && hasValue && ParseDouble(argv[++i], number)) {
            options.seed = static_cast<uint64_t>(number);
        } else if (std::strcmp(arg, "--days") == 0 && hasValue && ParseDouble(argv[++i], number) && number > 0) {
            // Durations are kept in seconds: "--days 2" gives 172800. If --days and --minutes are
            // both given, the later one wins.
            duration = number * 86400.0;
        } else if (std::strcmp(arg, "--minutes") == 0 && hasValue && ParseDouble(argv[++i], number) && number > 0) {
            duration = number * 60.0;
        } else if (std::strcmp(arg, "--out") == 0 && hasValue) {
            options.outDir = argv[++i];
        } else if (std::strcmp(arg, "--frame-time") == 0 && hasValue && ParseDouble(argv[++i], number) &&
                   number > 0.001 && number <= 0.25) {
            // The bounds keep a half-second bot tick at two frames or more: 0.25 s gives exactly 2
            // frames and the default 1/30 s gives 15. A tap needs two frames, one down and one up.
            options.frameTime = static_cast<float>(number);
        } else if (std::strcmp(arg, "--group") == 0 && hasValue) {
            options.group = argv[++i];
        } else if (std::strcmp(arg, "--stand-in-restorers") == 0) {
            options.standInRestorers = true;
        } else if (std::strcmp(arg, "--top-minutes") == 0 && hasValue && ParseDouble(argv[++i], number)) {
            options.topLevelSeconds = number * 60.0;
        } else if (std::strcmp(arg, "--furniture-share") == 0 && hasValue && ParseDouble(argv[++i], number) &&
                   number <= 1.0) {
            options.furniture.moneyShare = number;
        } else if (std::strcmp(arg, "--no-ads") == 0) {
            options.furniture.watchesAds = false;
        } else if (std::strcmp(arg, "--furniture-report") == 0) {
            furnitureReport = true;
        } else if (std::strcmp(arg, "--check-chores-levels") == 0) {
            checkChoresLevels = true;
            // The simulation ends at the second promotion, since the check looks at no more than
            // the first two levels.
            options.stopAfterPromotions = 2;
        } else if (std::strcmp(arg, "--no-plot") == 0) {
            options.plot = false;
        } else if (std::strcmp(arg, "--check-first-promotion") == 0 && i + 2 < argc &&
                   ParseDouble(argv[i + 1], checkMin) && ParseDouble(argv[i + 2], checkMax) && checkMin <= checkMax) {
            // Both numbers were read through i + 1 and i + 2 without moving i, so the skip over
            // them happens here. MIN may equal MAX.
            i += 2;
            options.stopAfterPromotions = 1;
        } else {
            PrintUsage();
            return 2;
        }
    }
    // Looked up after the loop, so --profile may stand anywhere on the command line. An unknown
    // name leaves options.profile as it was.
    if (!VelmoraSim::ProfileByName(profile, options.profile)) {
        std::fprintf(stderr, "unknown profile %s\n", profile.c_str());
        PrintUsage();
        return 2;
    }
    const bool casual = options.profile.sessionsPerDay > 0;
    // The default length depends on the profile's visits, not on its name: 604800 s with visits
    // per day, 1800 s for continuous play.
    options.durationSeconds = duration > 0 ? duration : (casual ? 7.0 * 86400.0 : 30.0 * 60.0);

    Platform::Log::SetEcho(false);
    // Has to come before the Simulation is built, because its constructor already reads the list
    // of needs from GameData().
    const Velmora::ShippedDataResult shipped = Velmora::LoadShippedData();
    if (!shipped.ok) {
        std::fprintf(stderr, "shipped data is broken: %s\n", shipped.message.c_str());
        return 1;
    }
    // The error_code overload does not throw when the directory cannot be made. The value is not
    // read here; an output path that cannot be written is reported where the CSV is written.
    std::error_code error;
    std::filesystem::create_directories(options.outDir, error);

    std::printf("velmora-sim: profile %s, seed %llu, %s of game time, frame time %.4f s, group %s\n",
                options.profile.name.c_str(), static_cast<unsigned long long>(options.seed),
                VelmoraSim::FormatDuration(options.durationSeconds).c_str(), options.frameTime, options.group.c_str());
    // A steady clock, so a change of the system time during a long run does not distort the speed
    // figures. Building the Simulation is part of the measured time.
    const auto wallStart = std::chrono::steady_clock::now();
    VelmoraSim::Simulation simulation(options);
    const VelmoraSim::Result result = simulation.Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    // There are no samples when no visit took place, for example a casual run of one minute whose
    // first visit was drawn later than that. Level 1 is printed then.
    const int level = result.samples.empty() ? 1 : result.samples.back().level;
    std::printf("ended at level %d after %s of game time (%s played, %d sessions); %d minigames, %d purchases, "
                "%lld offline money collected\n",
                level, VelmoraSim::FormatDuration(result.gameSeconds).c_str(),
                VelmoraSim::FormatDuration(result.playSeconds).c_str(), result.sessions, result.minigamesPlayed,
                result.purchases, static_cast<long long>(result.offlineCollected));
    // Game seconds include the absences between visits and played seconds do not, so the two rates
    // drift far apart for casual. As an example, 1800 game seconds in 2 wall seconds print as 900
    // game s/s.
    std::printf("speed: %.0f game seconds (%.0f played) in %.2f wall seconds: %.0f game s/s, %.0f played s/s\n",
                result.gameSeconds, result.playSeconds, wall, result.gameSeconds / wall, result.playSeconds / wall);

    VelmoraSim::PrintFurnitureByLevel(stdout, result);
    // Quest sets are recorded only on the bot's quest path, and a chores-mode group takes the
    // chores path even if questSystem is also on, so there would be nothing to print for it.
    if (result.group.questSystem && !result.group.choresMode) VelmoraSim::PrintQuestSets(stdout, result);
    // Read for every group, although it is printed only for chores mode, because the level check
    // near the end of main uses it too.
    const VelmoraSim::ChoresPace pace = VelmoraSim::ReadChoresPace(result);
    if (result.group.choresMode) VelmoraSim::PrintChoresPace(stdout, pace);
    if (furnitureReport) PrintFurnitureReport(options, result);

    const std::string csv = options.outDir + "/pacing.csv";
    // Written before the plot, which is drawn from this file, and before the checks, so a run that
    // fails its check still leaves its data behind.
    if (!VelmoraSim::WriteCsv(result, csv)) {
        std::fprintf(stderr, "cannot write %s\n", csv.c_str());
        return 1;
    }
    std::printf("wrote %s\n", csv.c_str());
    if (options.plot) {
        const std::string png = options.outDir + "/pacing.png";
        const std::string title = "Velmora pacing: " + options.profile.name + " player, seed " + std::to_string(options.seed);
        // The last argument turns true above 10800 game seconds: a full casual week passes true,
        // the engaged half hour passes false.
        if (VelmoraSim::PlotCsv(csv, png, title, result.gameSeconds > 3.0 * 3600.0)) {
            std::printf("wrote %s\n", png.c_str());
        } else {
            std::fprintf(stderr, "gnuplot could not draw %s (tools/install-deps.sh installs gnuplot-nox)\n", png.c_str());
            // Returns before the checks below are evaluated. On a machine without gnuplot, a check
            // run needs --no-plot to get its own verdict.
            return 1;
        }
    }

    // This block returns on every path, so when both check options are given only this one decides
    // the exit code.
    if (checkChoresLevels) {
        if (!result.group.choresMode) {
            std::printf("check failed: group %s does not play the chores mode\n", options.group.c_str());
            return 1;
        }
        // Fewer than two finished levels is a failure, and the size test also keeps the loop from
        // reading past the end. Day counts of 1 and 2 pass; 1 and 3 fail at the second.
        bool inside = pace.daysPerLevel.size() >= 2;
        for (size_t i = 0; i < 2 && inside; ++i) inside = pace.daysPerLevel[i] >= 1 && pace.daysPerLevel[i] <= 2;
        std::printf("check %s: the first two level-ups each after 1 to 2 days of play\n", inside ? "passed" : "failed");
        return inside ? 0 : 1;
    }
    // Not negative only if --check-first-promotion was given. A run without a promotion fails with
    // its own message, which also keeps front() off an empty list.
    if (checkMin >= 0.0) {
        if (result.promotions.empty()) {
            std::printf("check failed: no promotion within %s\n", VelmoraSim::FormatDuration(options.durationSeconds).c_str());
            return 1;
        }
        const double first = result.promotions.front().gameSeconds;
        // Both ends count as inside: with MIN 300 and MAX 600, a promotion at exactly 600 s
        // passes.
        const bool inside = first >= checkMin && first <= checkMax;
        std::printf("check %s: first promotion at %.0f s, wanted %.0f to %.0f s\n", inside ? "passed" : "failed", first,
                    checkMin, checkMax);
        return inside ? 0 : 1;
    }
    return 0;
}
