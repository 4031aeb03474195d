#pragma once
// The bedroom scene of the wake-up minigame, built around the copy's root, which the definition
// places on the bedroom's floor: both sleeping figures in the bed (one shown), the ringing phone on
// the left bedside table within the right hand's reach, the thought bubble, and the closing viewpoint.
#include <memory>

#include "data/minigame_definition.h"

namespace Velmora::AlarmMinigame {

constexpr const char* MALE_FIGURE = "Sleepers/Male";
constexpr const char* FEMALE_FIGURE = "Sleepers/Female";
constexpr const char* PHONE = "Phone";
constexpr const char* THOUGHT_BUBBLE = "ThoughtBubble";
constexpr const char* HAND_PATH = "Hips/Spine/Chest/Shoulder.R/UpperArm.R/LowerArm.R/Hand.R";

std::shared_ptr<const MinigameTemplate> MakeAlarmTemplate(const MinigameDefinition& definition);

}  // namespace Velmora::AlarmMinigame
