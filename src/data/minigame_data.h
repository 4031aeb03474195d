#pragma once
// The authored minigame definitions, data/minigames.json: one entry per minigame template, validated on
// load. A bad entry is left out with a log line naming it; the others load.
#include <string_view>
#include <vector>

#include "data/minigame_definition.h"
#include "data/need_data.h"

namespace Velmora {

// The need effects point into needs, which must outlive out. False only when the text as a whole is
// unusable; bad entries are logged and skipped.
bool ParseMinigameDefinitions(std::string_view text, const NeedData& needs,
                              std::vector<MinigameDefinition>& out);

// Loaded once from the assets on first use, against the game's needs.
const std::vector<MinigameDefinition>& MinigameDefinitions();
// The definition with this name, or none (logged).
const MinigameDefinition* FindMinigameDefinition(std::string_view minigameName);

}  // namespace Velmora
