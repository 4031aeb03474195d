#include "platform/animation/animation_library.h"

namespace Platform {

bool AnimationLibrary::FromJson(std::string_view, AnimationLibrary&, std::string& error) {
    error = "not read";
    return false;
}
std::shared_ptr<const AnimationClip> AnimationLibrary::FindClip(std::string_view) const { return nullptr; }
std::shared_ptr<const AnimatorController> AnimationLibrary::FindController(std::string_view) const { return nullptr; }

}  // namespace Platform
