#pragma once
// Clips and controllers read from one JSON text. The reader is strict: an unknown or missing member,
// a value of the wrong type, an unknown joint property, a state naming an unknown clip, a condition
// naming an unknown parameter or key times that do not increase all fail the whole text, with an
// error "field.path: reason" (e.g. "clips[0].tracks[1].keys[2]: key times must increase").
//
//   {"clips": [{"name", "length" (seconds, above 0), "loop",
//               "tracks": [{"joint": "Hips/Spine", "property": "position" | "rotation" | "scale",
//                           "keys": [[time, x, y, z], ...]}],          rotations as Euler degrees
//               "events" (optional): [{"time", "name"}]}],
//    "controllers": [{"name", "defaultState",
//                     "parameters": [{"name", "type": "bool" | "float" | "int" | "trigger", "default"}],
//                     "states": [{"name", "clip", "speed", "speedParameter" (optional, a float)}],
//                     "transitions": [{"from": a state or "Any", "to", "duration" (seconds),
//                                      "exitTime" (optional, normalised),
//                                      "conditions" (optional): [{"parameter", "mode", "threshold"}]}]}]}
//
// Key and event times lie within the clip's length. Bools and triggers default to true or false,
// ints to a whole number. Modes "if" and "ifNot" (bools and triggers) take no threshold; "greater",
// "less", "equals" and "notEqual" (floats and ints) need one. A transition needs conditions, an exit
// time or both.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"

namespace Platform {

class AnimationLibrary {
public:
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    // Bound to this library's clips.
    std::vector<std::shared_ptr<const AnimatorController>> controllers;

    // Replaces out only on success.
    static bool FromJson(std::string_view text, AnimationLibrary& out, std::string& error);

    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
    std::shared_ptr<const AnimatorController> FindController(std::string_view name) const;
};

}  // namespace Platform
