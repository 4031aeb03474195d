#pragma once
// The authored experiment groups: one flag record per group and the groups open to new players.
#include <string_view>
#include <vector>

#include "data/ab_test_group.h"

struct ExperimentGroupData {
    // Open to new players, in authored order: the order decides the assignment and the debug cycle.
    std::vector<ABTESTGROUP> activeGroups;
    std::vector<ABVariables> groups;
};

inline constexpr std::string_view EXPERIMENT_GROUPS_FILE = "data/experiment_groups.json";

// Reads and checks authored text. On the first fault it logs an error naming the file, the field and the
// reason, and returns false with `out` untouched.
bool ParseExperimentGroupData(std::string_view text, std::string_view fileName, ExperimentGroupData& out);

// What the game runs on when the file is missing or bad: every group exists with every flag off (the plain
// idle game), and new players all join the first group. Nobody crashes and no stored group is orphaned.
ExperimentGroupData FallbackExperimentGroupData();

// The parsed text, or the fallback (with a log line saying so).
ExperimentGroupData LoadExperimentGroupDataFromText(std::string_view text, std::string_view fileName);
// The game's file, or the fallback.
ExperimentGroupData LoadExperimentGroupData();
