#pragma once
// Experiment groups and the feature flags of each. The stored form of a group is its member name, so
// names and values here are part of the saved game and are only ever added to, never renamed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class ABTESTGROUP : int32_t {
    TESTA_1 = 0,
    TESTA_2 = 1,
    TESTA_3 = 2,
    TESTB_CONTROL = 3,
    TESTB_1 = 4,
    TESTB_2 = 5,
    TESTC_CONTROL = 6,
    TESTC_1 = 7,
    TESTC_2 = 8,
    TESTC_3 = 9,
    TESTD_CONTROL = 10,
    TESTD_1 = 11,
    TESTE_CONTROL = 12,
    TESTE_1 = 13,
    COUNT = 14,  // how many groups there are; not a group
};

inline constexpr int32_t AB_GROUP_COUNT = static_cast<int32_t>(ABTESTGROUP::COUNT);

// The member name of a group; empty for COUNT or a value outside the enumeration.
std::string_view ABGroupName(ABTESTGROUP group);
// The group whose member name is exactly `name` (case and all); nullopt for anything else, COUNT and
// numbers included, so a damaged save can never select a group by accident.
std::optional<ABTESTGROUP> ParseABGroup(std::string_view name);
bool IsABGroup(ABTESTGROUP group);

struct ABVariables {
    ABTESTGROUP group = ABTESTGROUP::TESTA_1;
    bool choresMode = false;
    bool questSystem = false;
    bool choresImprovements1 = false;
    bool slowerNeedUnlocks = false;
    bool choresImprovements2 = false;
    bool singleNeedSetup = false;
    bool sheepMinigame = false;
    bool choresImprovements3 = false;
    bool characterSelect = false;

    ABTESTGROUP GetGroup() const { return group; }
};

struct ABFlagField {
    std::string_view name;
    bool ABVariables::*field;
};

// The nine flags by name, in record order: the data file and the debug tools go through this list, so a
// new flag is named in one place.
inline constexpr std::array<ABFlagField, 9> AB_FLAG_FIELDS{{
    {"choresMode", &ABVariables::choresMode},
    {"questSystem", &ABVariables::questSystem},
    {"choresImprovements1", &ABVariables::choresImprovements1},
    {"slowerNeedUnlocks", &ABVariables::slowerNeedUnlocks},
    {"choresImprovements2", &ABVariables::choresImprovements2},
    {"singleNeedSetup", &ABVariables::singleNeedSetup},
    {"sheepMinigame", &ABVariables::sheepMinigame},
    {"choresImprovements3", &ABVariables::choresImprovements3},
    {"characterSelect", &ABVariables::characterSelect},
}};
