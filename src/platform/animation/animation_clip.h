#pragma once
// Authored keyframe animation of a figure's joints. A clip holds tracks, one per joint and property;
// each track is a list of keys sampled with linear interpolation (rotations between keys by slerp of
// the keys' quaternions, so a turn never takes the long way round a wrapped Euler angle).
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace Platform {

enum class AnimationProperty { Position, Rotation, Scale };

// Lower-case name as authored ("position", "rotation", "scale").
std::string_view AnimationPropertyName(AnimationProperty property);

struct AnimationKey {
    float time = 0;  // seconds from the clip's start
    Vector3 value;   // a position, a scale, or a rotation as Euler degrees
};

struct AnimationTrack {
    std::string joint;  // path below the animator's object, e.g. "Hips/Spine/Chest"
    AnimationProperty property = AnimationProperty::Rotation;
    std::vector<AnimationKey> keys;  // strictly increasing times
    // Quaternions of rotation keys, one per key; filled by AnimationClip::Prepare. A track whose
    // cache does not match its keys converts the keys as it samples, so a hand-built clip still works.
    std::vector<Quaternion> rotations;

    // Value at a time (seconds, already wrapped or clamped to the clip): before the first key the
    // first value, after the last the last value, between keys linear.
    Vector3 SampleVector(float time) const;
    Quaternion SampleRotation(float time) const;
};

struct AnimationEventMark {
    float time = 0;  // seconds from the clip's start, within [0, length]
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventMark> events;  // kept in time order by Prepare

    // Converts rotation keys to quaternions and sorts the events by time. Call once after building
    // a clip by hand (the library's loader does it).
    void Prepare();
    // Where a playback time (seconds, any size) falls in the clip: wrapped when looping, otherwise
    // clamped to [0, length].
    float LocalTime(double playbackTime) const;
    // Whether looping is meaningful: a looping clip of no length plays as a still pose.
    bool Loops() const;
};

}  // namespace Platform
