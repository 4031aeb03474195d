/*
 * Turns a playback time into a joint's value. LocalTime first brings the time into the clip, then
 * a track's sampling method finds the two surrounding keys by binary search and blends them.
 * Rotation sampling reads the quaternions stored by Prepare, or converts keys as it goes. The
 * search takes increasing key times as given.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// The key after the time: keys[index - 1].time <= time < keys[index].time.
size_t KeyAfter(const std::vector<AnimationKey>& keys, float time) {
    const auto it = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const AnimationKey& key) { return t < key.time; });
    return static_cast<size_t>(it - keys.begin());
}

float Fraction(const AnimationKey& a, const AnimationKey& b, float time) {
    const float span = b.time - a.time;
    // Keys at the same time give 1, the later key, instead of a division by zero; the negated test
    // also catches NaN.
    if (!(span > 0)) return 1;
    return std::clamp((time - a.time) / span, 0.0f, 1.0f);
}

}  // namespace

std::string_view AnimationPropertyName(AnimationProperty property) {
    switch (property) {
        case AnimationProperty::Position: return "position";
        case AnimationProperty::Rotation: return "rotation";
        case AnimationProperty::Scale: return "scale";
    }
    return "rotation";
}

Vector3 AnimationTrack::SampleVector(float time) const {
    if (keys.empty()) return property == AnimationProperty::Scale ? Vector3::One() : Vector3::Zero();
    const size_t next = KeyAfter(keys, time);
    if (next == 0) return keys.front().value;
    if (next >= keys.size()) return keys.back().value;
    const AnimationKey& a = keys[next - 1];
    const AnimationKey& b = keys[next];
    return Vector3::LerpUnclamped(a.value, b.value, Fraction(a, b, time));
}

Quaternion AnimationTrack::SampleRotation(float time) const {
    if (keys.empty()) return Quaternion::Identity();
    // Only the counts are compared, so after key values are edited in place Prepare must run
    // again.
    const bool cached = rotations.size() == keys.size();
    auto rotationOf = [&](size_t i) { return cached ? rotations[i] : Quaternion::Euler(keys[i].value); };
    const size_t next = KeyAfter(keys, time);
    if (next == 0) return rotationOf(0);
    if (next >= keys.size()) return rotationOf(keys.size() - 1);
    return Quaternion::Slerp(rotationOf(next - 1), rotationOf(next), Fraction(keys[next - 1], keys[next], time));
}

void AnimationClip::Prepare() {
    for (AnimationTrack& track : tracks) {
        // Cleared for every track, so a repeated Prepare rebuilds the cache instead of appending
        // to it.
        track.rotations.clear();
        if (track.property != AnimationProperty::Rotation) continue;
        track.rotations.reserve(track.keys.size());
        for (const AnimationKey& key : track.keys) track.rotations.push_back(Quaternion::Euler(key.value));
    }
    // Stable, so events that share a time keep their listed order.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEventMark& a, const AnimationEventMark& b) { return a.time < b.time; });
}

float AnimationClip::LocalTime(double playbackTime) const {
    if (!std::isfinite(playbackTime)) return 0;
    if (Loops()) {
        double wrapped = std::fmod(playbackTime, static_cast<double>(length));
        // fmod keeps the sign of its first argument: -0.5 in a clip of length 2 stays -0.5 and
        // becomes 1.5 here.
        if (wrapped < 0) wrapped += length;
        return static_cast<float>(wrapped);
    }
    // A negative length counts as 0, because std::clamp needs its lower bound not to exceed the
    // upper.
    return static_cast<float>(std::clamp(playbackTime, 0.0, static_cast<double>(std::max(length, 0.0f))));
}

bool AnimationClip::Loops() const {
    return loop && length > 1e-6f;
}

}  // namespace Platform
