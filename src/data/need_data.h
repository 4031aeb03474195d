#pragma once
// The authored needs and the two orders in which they unlock, loaded from data/needs.json.
#include <string_view>
#include <vector>

#include "data/need_resource_data.h"

namespace Velmora {

struct NeedData {
    std::vector<NeedResourceData> needs;
    // One entry per player level (entry 0 is level 1); nullptr means no new need at that level.
    // Entries point into needs, so the set is move-only: moving keeps the elements where they are.
    std::vector<const NeedResourceData*> needsUnlockOrder1;
    std::vector<const NeedResourceData*> needsUnlockOrder2;

    NeedData() = default;
    NeedData(NeedData&&) = default;
    NeedData& operator=(NeedData&&) = default;
    NeedData(const NeedData&) = delete;
    NeedData& operator=(const NeedData&) = delete;

    const NeedResourceData* Find(std::string_view name) const;
};

inline constexpr std::string_view NEEDS_FILE = "data/needs.json";

// Parses and validates the text of needs.json; false with a log line naming the file, the field and the
// reason when anything is wrong (out is then unspecified). The game's copy is loaded with the economy
// (GameData(), economy_data.h).
bool ParseNeedData(std::string_view text, std::string_view file, NeedData& out);

}  // namespace Velmora
