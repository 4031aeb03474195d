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

// Reads the shipped file strictly and keeps it for the run (a shipped data set, shipped_data.h); true at
// once when already loaded.
bool LoadShippedExperimentGroups();
// A copy of the shipped groups; loads them first when nobody has (aborting on a defect).
ExperimentGroupData LoadExperimentGroupData();
