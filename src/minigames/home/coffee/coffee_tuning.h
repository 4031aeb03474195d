#pragma once
// The coffee minigame's authored tuning, data/minigames/coffee.json: how fast the machine pours and
// the liquids' colours. Every member is optional; what the file leaves out keeps the minigame's own
// default. An unknown member, a member of the wrong type or a bad value refuses the file.
//
//   { "pourRate": 0.04, "coffeeColor": "#5C3A21", "creamerColor": "#F5E8D2",
//     "sweetenerColors": ["#EE8CA6", "#8CCB8C"] }
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace Velmora::CoffeeMinigame {

class CoffeeMinigame;

struct CoffeeTuning {
    std::optional<float> pourRate;
    std::optional<Platform::Color> coffeeColor;
    std::optional<Platform::Color> creamerColor;
    std::vector<Platform::Color> sweetenerColors;  // empty: keep the defaults

    void ApplyTo(CoffeeMinigame& minigame) const;
};

inline constexpr std::string_view COFFEE_FILE = "data/minigames/coffee.json";

// Parses and validates the file's text; false with a log line naming the file, the field and the
// reason when anything is wrong (out is then unchanged).
bool ParseCoffeeTuning(std::string_view text, std::string_view file, CoffeeTuning& out);
// Reads the shipped file strictly and keeps it for the run (a shipped data set, data/shipped_data.h);
// true at once when already loaded.
bool LoadShippedCoffeeTuning();
// The shipped tuning; loads it first when nobody has (aborting on a defect).
const CoffeeTuning& ShippedCoffeeTuning();

}  // namespace Velmora::CoffeeMinigame
