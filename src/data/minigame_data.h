#pragma once
// The authored minigame definitions, data/minigames.json: one entry per minigame template, validated on
// load. A bad entry refuses the whole file.
#include <string_view>
#include <vector>

#include "data/minigame_definition.h"
#include "data/need_data.h"

namespace Velmora {

inline constexpr std::string_view MINIGAMES_FILE = "data/minigames.json";

// The need effects point into needs, which must outlive out. False, with a log line naming the file,
// the field and the reason, at the first fault (out is then unspecified).
bool ParseMinigameDefinitions(std::string_view text, const NeedData& needs,
                              std::vector<MinigameDefinition>& out);

// Reads the shipped file strictly against the game's needs and keeps it for the run (a shipped data
// set, shipped_data.h); true at once when already loaded.
bool LoadMinigameDefinitions();
// The loaded definitions; loads them first when nobody has (aborting on a defect).
const std::vector<MinigameDefinition>& MinigameDefinitions();
// The definition with this name, or none (logged).
const MinigameDefinition* FindMinigameDefinition(std::string_view minigameName);

}  // namespace Velmora
