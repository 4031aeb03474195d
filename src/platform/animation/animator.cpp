#include "platform/animation/animator.h"

namespace Platform {

void Animator::Play(std::string_view, float) {}
void Animator::CrossFade(std::string_view, float) {}
void Animator::SetBool(std::string_view, bool) {}
void Animator::SetFloat(std::string_view, float) {}
void Animator::SetInteger(std::string_view, int) {}
void Animator::SetTrigger(std::string_view) {}
void Animator::ResetTrigger(std::string_view) {}
bool Animator::GetBool(std::string_view) const { return false; }
float Animator::GetFloat(std::string_view) const { return 0; }
int Animator::GetInteger(std::string_view) const { return 0; }
std::string_view Animator::CurrentStateName() const { return {}; }
bool Animator::IsInState(std::string_view) const { return false; }
float Animator::NormalizedTime() const { return 0; }
bool Animator::IsInTransition() const { return false; }
void Animator::SetReachChain(AvatarIKGoal, Transform*, Transform*, Transform*) {}
void Animator::SetIKPosition(AvatarIKGoal, Vector3) {}
Vector3 Animator::GetIKPosition(AvatarIKGoal) const { return {}; }
void Animator::SetIKPositionWeight(AvatarIKGoal, float) {}
float Animator::GetIKPositionWeight(AvatarIKGoal) const { return 0; }
void Animator::SetIKHintPosition(AvatarIKGoal, Vector3) {}
void Animator::ClearIKHintPosition(AvatarIKGoal) {}
void Animator::Evaluate(float) {}
void Animator::Rebind() {}
void Animator::Start() {}
void Animator::LateUpdate() {}

}  // namespace Platform
