#pragma once
// Clips and controllers read from one JSON text. The reader is strict: an unknown or missing member,
// a value of the wrong type, an unknown joint property, a state naming an unknown clip, a condition
// naming an unknown parameter or key times that do not increase all fail the whole text, with an
// error "field.path: reason" (e.g. "clips[0].tracks[1].keys[2]: key times must increase").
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
