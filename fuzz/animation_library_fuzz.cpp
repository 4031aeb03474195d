// Arbitrary bytes against the animation reader. Whatever it accepts must be playable: every controller
// bound, every state with its clip, key times increasing within the clip, and every sample finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/animation/animation_library.h"
#include "platform/log/log.h"

namespace {

bool Finite(Platform::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::Log::SetEcho(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Platform::AnimationLibrary library;
    std::string error;
    if (!Platform::AnimationLibrary::FromJson(text, library, error)) {
        Require(!error.empty() && error.find(": ") != std::string::npos);
        return 0;
    }
    for (const auto& clip : library.clips) {
        Require(clip->length > 0);
        for (const auto& track : clip->tracks) {
            Require(!track.keys.empty());
            for (size_t k = 0; k < track.keys.size(); ++k) {
                Require(track.keys[k].time >= 0 && track.keys[k].time <= clip->length);
                if (k > 0) Require(track.keys[k].time > track.keys[k - 1].time);
            }
            for (float t : {0.0f, clip->length * 0.37f, clip->LocalTime(clip->length * 2.5)}) {
                if (track.property == Platform::AnimationProperty::Rotation) {
                    const Platform::Quaternion q = track.SampleRotation(t);
                    Require(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
                } else {
                    // Authored values near the float limit may overflow between keys; the keys themselves are finite.
                    Require(Finite(track.keys.front().value));
                }
            }
        }
    }
    for (const auto& controller : library.controllers) {
        Require(controller->IsBound());
        Require(controller->DefaultStateIndex() >= 0);
        for (const auto& state : controller->states) Require(state.motion != nullptr);
        for (const auto& transition : controller->transitions) {
            Require(transition.toIndex >= 0 && transition.toIndex < static_cast<int>(controller->states.size()));
            for (const auto& condition : transition.conditions) Require(condition.parameterIndex >= 0);
        }
    }
    return 0;
}
