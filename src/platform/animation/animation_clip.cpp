#include "platform/animation/animation_clip.h"

namespace Platform {

std::string_view AnimationPropertyName(AnimationProperty property) {
    switch (property) {
        case AnimationProperty::Position: return "position";
        case AnimationProperty::Rotation: return "rotation";
        case AnimationProperty::Scale: return "scale";
    }
    return "rotation";
}

Vector3 AnimationTrack::SampleVector(float) const { return keys.empty() ? Vector3::Zero() : keys.front().value; }
Quaternion AnimationTrack::SampleRotation(float) const { return Quaternion::Identity(); }
void AnimationClip::Prepare() {}
float AnimationClip::LocalTime(double) const { return 0; }
bool AnimationClip::Loops() const { return loop && length > 0; }

}  // namespace Platform
