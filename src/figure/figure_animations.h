#pragma once
// The figures' clips and their "Figure" controller, data/figure_animations.json: read strictly once
// (a shipped data set) and bound to their clips, so every figure shares one controller.
#include <array>
#include <memory>
#include <string_view>

#include "platform/animation/animation_library.h"
#include "platform/animation/animator_controller.h"

namespace Velmora {

inline constexpr std::string_view FIGURE_ANIMATIONS_FILE = "data/figure_animations.json";
inline constexpr std::string_view FIGURE_CONTROLLER = "Figure";

// The states and parameters the game's scenes play and set; the file must offer every one.
inline constexpr std::array<std::string_view, 13> FIGURE_STATES{
    "hips|Idle",       "Sitting Typing",  "Sitting Idle", "Laying Sleeping", "Waking Up",
    "Good Reaction",   "Good Reaction 2", "Good Reaction 3", "Bad Reaction",  "Bad Reaction 2",
    "Running",         "Tripping",        "Meditating",
};
inline constexpr std::array<std::string_view, 10> FIGURE_TRIGGERS{
    "WakingUp", "GoodReaction1", "GoodReaction2", "GoodReaction3", "BadReaction", "BadReaction2",
    "StartTreadmillGame", "Trip", "EndTrip", "StartMeditationGame",
};
inline constexpr std::array<std::string_view, 2> FIGURE_FLOATS{"RunSpeed", "InhaleRate"};
// Raised at the end of waking up.
inline constexpr std::string_view WOKE_UP_EVENT = "WokeUp";

// Parses and checks the text: the library's own strict reading, a "Figure" controller with every state
// and parameter above, and tracks that name only joints a figure has. False with a log line naming the
// file, the field and the reason, and out untouched, when anything is wrong.
bool ParseFigureAnimations(std::string_view text, std::string_view file, Platform::AnimationLibrary& out);
// Reads the shipped file strictly and keeps it for the run; true at once when already loaded.
bool LoadFigureAnimations();
// The shipped library; loads it first when nobody has (aborting on a defect).
const Platform::AnimationLibrary& FigureAnimations();
// Its "Figure" controller, bound to its clips.
std::shared_ptr<const Platform::AnimatorController> FigureController();

}  // namespace Velmora
