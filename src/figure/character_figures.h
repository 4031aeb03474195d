#pragma once
// The player's character figures, built from the game's own smooth meshes: a male figure about 1.75
// units tall and a female one about 1.68, standing on their local origin and facing their transform's
// forward (+z). Each body part is a mesh on its joint, so an animator turning the joints poses it:
//
//   Hips/Spine/Chest/Neck/Head
//   Hips/Spine/Chest/Shoulder.L/UpperArm.L/LowerArm.L/Hand.L   (and .R; L is the figure's left, -x)
//   Hips/UpperLeg.L/LowerLeg.L/Foot.L                          (and .R)
//
// With every joint unturned the figure stands straight, arms hanging at its sides. The root carries a
// CharacterCustomization (skin, hair and clothes by index) and one Platform::Animator playing the
// "Figure" controller of data/figure_animations.json from its default state.
#include <array>
#include <string_view>

#include "figure/character_body.h"
#include "figure/character_customization.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace Velmora {

Platform::GameObject& BuildCharacterFigure(CharacterBody body, Platform::Transform* parent = nullptr);

// Every joint's path below the figure's root, parents before children.
inline constexpr std::array<std::string_view, 19> FIGURE_JOINTS{
    "Hips",
    "Hips/Spine",
    "Hips/Spine/Chest",
    "Hips/Spine/Chest/Neck",
    "Hips/Spine/Chest/Neck/Head",
    "Hips/Spine/Chest/Shoulder.L",
    "Hips/Spine/Chest/Shoulder.L/UpperArm.L",
    "Hips/Spine/Chest/Shoulder.L/UpperArm.L/LowerArm.L",
    "Hips/Spine/Chest/Shoulder.L/UpperArm.L/LowerArm.L/Hand.L",
    "Hips/Spine/Chest/Shoulder.R",
    "Hips/Spine/Chest/Shoulder.R/UpperArm.R",
    "Hips/Spine/Chest/Shoulder.R/UpperArm.R/LowerArm.R",
    "Hips/Spine/Chest/Shoulder.R/UpperArm.R/LowerArm.R/Hand.R",
    "Hips/UpperLeg.L",
    "Hips/UpperLeg.L/LowerLeg.L",
    "Hips/UpperLeg.L/LowerLeg.L/Foot.L",
    "Hips/UpperLeg.R",
    "Hips/UpperLeg.R/LowerLeg.R",
    "Hips/UpperLeg.R/LowerLeg.R/Foot.R",
};

}  // namespace Velmora
