/*
 * Builds the two halves of an animated person separately: a hierarchy of named joints, and a
 * controller whose clips address those joints by path from the root. The halves meet only through
 * these names, so renaming or moving a joint in BuildPlainFigure means changing the paths in
 * SwayClip as well. SwayController makes both clips and binds them to its states, and gives null
 * if the binding fails.
 */
#pragma once
// A plain figure of twenty joints with the figure's joint names, and a controller of two looping
// clips (about fifteen tracks each) that cross-fade into each other: the load of one animated person
// on screen, built from plain transforms for the animator's benchmark and allocation check.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/scene/game_object.h"

namespace Testing {

// The position is relative to the parent. Returning the new joint lets the caller hang the next
// one from it.
inline Platform::Transform& AddJoint(const char* name, Platform::Transform& parent, Platform::Vector3 at) {
    Platform::Transform& joint = Platform::GameObject::Create(name, &parent).transform();
    joint.SetLocalPosition(at);
    return joint;
}

// Root, hips, spine to head, two arms from the shoulder to the hand, two legs to the foot.
inline Platform::Transform& BuildPlainFigure(const char* name, Platform::Vector3 at) {
    using Platform::Vector3;
    // The root has no parent and is placed in the world; everything below it is placed locally and
    // moves along.
    Platform::Transform& root = Platform::GameObject::Create(name).transform();
    root.SetPosition(at);
    Platform::Transform& hips = AddJoint("Hips", root, {0, 0.95f, 0});
    Platform::Transform& spine = AddJoint("Spine", hips, {0, 0.12f, 0});
    Platform::Transform& chest = AddJoint("Chest", spine, {0, 0.2f, 0});
    // The inner call runs first and makes the neck, which then becomes the head's parent.
    AddJoint("Head", AddJoint("Neck", chest, {0, 0.22f, 0}), {0, 0.1f, 0});
    // The sign mirrors the sideways offsets. A hand ends up 0.08 + 0.1 + 0.28 + 0.25 = 0.71 out
    // from the chest, and a foot at 0.95 - 0.05 - 0.42 - 0.42 = 0.06 above the root.
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        Platform::Transform& shoulder = AddJoint(left ? "Shoulder.L" : "Shoulder.R", chest, {0.08f * side, 0.18f, 0});
        Platform::Transform& upperArm = AddJoint(left ? "UpperArm.L" : "UpperArm.R", shoulder, {0.1f * side, 0, 0});
        Platform::Transform& lowerArm = AddJoint(left ? "LowerArm.L" : "LowerArm.R", upperArm, {0.28f * side, 0, 0});
        AddJoint(left ? "Hand.L" : "Hand.R", lowerArm, {0.25f * side, 0, 0});
        Platform::Transform& upperLeg = AddJoint(left ? "UpperLeg.L" : "UpperLeg.R", hips, {0.1f * side, -0.05f, 0});
        Platform::Transform& lowerLeg = AddJoint(left ? "LowerLeg.L" : "LowerLeg.R", upperLeg, {0, -0.42f, 0});
        AddJoint(left ? "Foot.L" : "Foot.R", lowerLeg, {0, -0.42f, 0.02f});
    }
    return root;
}

// Each track gets keys + 1 keys, alternating between two opposite poses. keys must be above zero,
// since it divides the time, and even, so that the last pose equals the first.
inline std::shared_ptr<Platform::AnimationClip> SwayClip(const char* name, float length, int keys, float amplitude) {
    using namespace Platform;
    // Fourteen paths, which with the hips' position track make fifteen tracks. Shoulders, hands
    // and the right foot have none and keep their built pose relative to their parents.
    static const char* const ROTATED[] = {
        "Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Neck", "Hips/Spine/Chest/Neck/Head",
        "Hips/Spine/Chest/Shoulder.L/UpperArm.L", "Hips/Spine/Chest/Shoulder.L/UpperArm.L/LowerArm.L",
        "Hips/Spine/Chest/Shoulder.R/UpperArm.R", "Hips/Spine/Chest/Shoulder.R/UpperArm.R/LowerArm.R",
        "Hips/UpperLeg.L", "Hips/UpperLeg.L/LowerLeg.L", "Hips/UpperLeg.R", "Hips/UpperLeg.R/LowerLeg.R",
        "Hips/UpperLeg.L/LowerLeg.L/Foot.L"};
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = true;
    AnimationTrack hipsMove{"Hips", AnimationProperty::Position, {}, {}};
    // Includes the end point: a length of 2 with 4 keys gives times 0, 0.5, 1, 1.5 and 2.
    for (int k = 0; k <= keys; ++k) {
        const float t = length * static_cast<float>(k) / static_cast<float>(keys);
        const float wave = k % 2 == 0 ? 1.0f : -1.0f;  // an even count of keys closes the loop
        // 0.95 repeats the hips' height from BuildPlainFigure, because the key holds a whole
        // position and not an offset. The hips bob between 0.97 and 0.93.
        hipsMove.keys.push_back({t, {0, 0.95f + 0.02f * wave, 0}});
    }
    clip->tracks.push_back(std::move(hipsMove));
    int index = 0;
    for (const char* joint : ROTATED) {
        AnimationTrack track{joint, AnimationProperty::Rotation, {}, {}};
        for (int k = 0; k <= keys; ++k) {
            const float t = length * static_cast<float>(k) / static_cast<float>(keys);
            const float wave = (k % 2 == 0 ? 1.0f : -1.0f) * amplitude;
            // The index varies the second angle from joint to joint by a factor of 0, 0.3 or 0.6.
            // With amplitude 20, the third joint's first key is 20, 12, 4.
            track.keys.push_back({t, {wave, 0.3f * wave * static_cast<float>(index % 3), 0.2f * wave}});
        }
        clip->tracks.push_back(std::move(track));
        ++index;
    }
    clip->events.push_back({0.0f, "Step"});
    clip->events.push_back({length / 2, "Step"});
    // Comes after all tracks and events have been added, so it works on the complete clip.
    clip->Prepare();
    return clip;
}

// States "Idle" and "Walk"; a "Go" trigger from any state walks, "Stop" goes back to idle.
inline std::shared_ptr<const Platform::AnimatorController> SwayController() {
    using namespace Platform;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Rig";
    controller->parameters = {{"Go", AnimatorParameterType::Trigger, 0}, {"Stop", AnimatorParameterType::Trigger, 0}};
    controller->states = {{"Idle", "Idle", 1, "", nullptr, -1}, {"Walk", "Walk", 1, "", nullptr, -1}};
    controller->defaultState = "Idle";
    AnimatorTransition go;
    go.from = "Any";
    go.to = "Walk";
    go.duration = 0.25f;
    go.conditions = {{"Go", AnimatorConditionMode::If, 0, -1}};
    AnimatorTransition stop;
    stop.from = "Walk";
    stop.to = "Idle";
    stop.duration = 0.25f;
    stop.conditions = {{"Stop", AnimatorConditionMode::If, 0, -1}};
    // The list takes copies, so both transitions must be filled in completely before this line.
    controller->transitions = {go, stop};
    std::string error;
    // The clip names match those the states carry. Idle has a key every 0.5 and sways by 3; Walk
    // has one every 0.125 and sways by 20. Both key counts are even, as the loop needs.
    const bool bound = controller->Bind({SwayClip("Idle", 2.0f, 4, 3.0f), SwayClip("Walk", 1.0f, 8, 20.0f)}, error);
    return bound ? controller : nullptr;
}

}  // namespace Testing
