#include "platform/animation/animator_controller.h"

namespace Platform {

bool AnimatorController::Bind(const std::vector<std::shared_ptr<const AnimationClip>>&, std::string& error) {
    error = "not bound";
    return false;
}
int AnimatorController::FindState(std::string_view) const { return -1; }
int AnimatorController::FindParameter(std::string_view) const { return -1; }

}  // namespace Platform
