#pragma once
// The bedroom scene of the wake-up minigame, built around the copy's root, which the definition
// places on the bedroom's floor: both sleeping figures in the bed (one shown), the ringing phone on
// the left bedside table within the right hand's reach, the thought bubble, and the closing viewpoint.
#include <memory>

#include "data/minigame_definition.h"
#include "platform/math/vector.h"

namespace Velmora::AlarmMinigame {

constexpr const char* BED_LEVEL = "OnTheBed";
constexpr const char* MALE_FIGURE = "OnTheBed/Sleepers/Male";
constexpr const char* FEMALE_FIGURE = "OnTheBed/Sleepers/Female";
constexpr const char* PHONE = "Phone";
constexpr const char* THOUGHT_BUBBLE = "OnTheBed/ThoughtBubble";
// Where a sleeper's root lies on the bedroom's bare mattress, from the bedroom's centre on its floor:
// head on the pillow at the back, the right side at the mattress's left edge (the sleeping pose keeps
// the hips a little above it). The chores mode lays the player's own sleeper on the same spot.
constexpr float MATTRESS_TOP = 0.22f;
constexpr Platform::Vector3 SLEEPER_AT{-0.46f, MATTRESS_TOP, 2.18f};

constexpr const char* HAND_PATH = "Hips/Spine/Chest/Shoulder.R/UpperArm.R/LowerArm.R/Hand.R";

std::shared_ptr<const MinigameTemplate> MakeAlarmTemplate(const MinigameDefinition& definition);

}  // namespace Velmora::AlarmMinigame
