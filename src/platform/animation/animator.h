#pragma once
// Plays an animator controller on the figure below its object. Game code sets parameters in Update;
// in LateUpdate the animator takes at most one transition, advances its state (and the state being
// faded out), raises the clip events playback passed, writes the sampled pose to the joints, raises
// onAnimatorIK and then solves the reach goals.
//
// Joints are the transforms the clips' tracks name (paths below this object), found once when the
// animator first runs with its controller and held as Refs; their pose at that moment is the rest
// pose a joint returns to when neither playing clip animates it. Only the properties some clip of
// the controller animates are written, so the rest of the figure stays as its builder left it.
// A steady frame allocates nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/events/event.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {

enum class AvatarIKGoal { LeftHand, RightHand };

class Animator : public Component {
public:
    // Bound to its clips (AnimationLibrary does this). Replacing it restarts in its default state,
    // from the figure's rest pose.
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;  // multiplies every state's speed and the cross-fades

    // A clip event's name, once each time playback passes its moment (also on every loop).
    Event<std::string_view> onAnimationEvent;
    // Each frame after the pose is sampled and before the reach goals are solved.
    Event<> onAnimatorIK;

    // Jumps to the state at a normalised time; unknown names log one warning and do nothing.
    void Play(std::string_view state, float normalizedTime = 0);
    // Blends from the present pose into the state (from its start) over the seconds.
    void CrossFade(std::string_view state, float seconds);

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    // The state playing (the destination while a cross-fade runs); empty without a controller.
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view state) const;
    // Of the current state: 0 at its start, 1 at its clip's end, growing past 1 as it loops or holds.
    float NormalizedTime() const;
    bool IsInTransition() const;

    // The joints a hand's reach turns (set by whoever builds the figure).
    void SetReachChain(AvatarIKGoal goal, Transform* upper, Transform* lower, Transform* hand);
    void SetIKPosition(AvatarIKGoal goal, Vector3 world);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);  // clamped to [0, 1]
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    // A world point the elbow bends towards; without one the animated elbow's side is kept.
    void SetIKHintPosition(AvatarIKGoal goal, Vector3 world);
    void ClearIKHintPosition(AvatarIKGoal goal);

    // One update by hand (tests, benchmarks, tools): what LateUpdate does with the frame's time.
    void Evaluate(float deltaSeconds);
    // Finds the joints again and captures their present pose as the rest pose (after the figure
    // under this object was rebuilt). Keeps the state and parameters.
    void Rebind();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    static constexpr uint8_t ANIMATES_POSITION = 1;
    static constexpr uint8_t ANIMATES_ROTATION = 2;
    static constexpr uint8_t ANIMATES_SCALE = 4;

    struct Joint {
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale = Vector3::One();
        uint8_t animated = 0;  // ANIMATES_* of every clip of the controller together
    };
    struct Pose {
        std::vector<Vector3> positions;
        std::vector<Quaternion> rotations;
        std::vector<Vector3> scales;
    };
    struct Playback {
        int state = -1;
        double time = 0;          // seconds since the state's start, unwrapped
        bool entering = false;    // the next advance also passes the starting moment itself
    };
    struct ReachGoal {
        Ref<Transform> upper, lower, hand;
        Vector3 position;
        float weight = 0;
        Vector3 hint;
        bool hasHint = false;
    };

    // Takes up the controller when it changed (parameters to their defaults, the default state);
    // false without a usable controller.
    bool EnsureBound();
    void BindJoints();
    void Enter(int state, double time, float fadeSeconds);
    // Logs the message the first time this key is met; later calls stay quiet.
    void WarnOnce(const std::string& key, const std::string& message) const;
    // The state's index, or -1 after a warning naming the call (no controller, no such state).
    int StateToEnter(std::string_view call, std::string_view state);
    // The parameter's index when it exists and has one of the types, else -1 (with one warning).
    int ParameterOf(std::string_view name, AnimatorParameterType type, AnimatorParameterType alsoType) const;
    float StateSpeed(int state) const;
    const AnimationClip& ClipOf(int state) const;
    double Normalized(const Playback& playback) const;
    // Moves the playback on; raises the clip events it passed when asked. False when an event's
    // handler changed the state (the rest of the frame's stepping is void then).
    bool Advance(Playback& playback, float deltaSeconds, bool raiseEvents);
    bool RaiseEvents(const AnimationClip& clip, double from, double to, bool inclusiveStart);
    bool TakeTransition(double previousNormalized, bool entered);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ConsumesTrigger(const AnimatorTransition& transition) const;
    // Puts back the rest pose of what this controller animated, before another takes the figure.
    void RestoreRestPose();
    void Sample(const Playback& playback, Pose& into) const;
    void WritePose();
    void SolveReaches();

    // The getters read a controller not yet taken up as it would start.
    bool Current() const { return bound_ && bound_ == controller; }
    std::shared_ptr<const AnimatorController> bound_;
    bool jointsBound_ = false;
    std::vector<Joint> joints_;
    std::vector<std::vector<int>> trackJoints_;  // [state][track] → joint index, -1 when missing
    std::vector<float> parameters_;
    Playback current_;
    Playback source_;  // the state being faded out
    bool fading_ = false;
    bool sourceFrozen_ = false;  // fading out of a snapshot of an interrupted cross-fade
    float fadeSeconds_ = 0;
    float fadeElapsed_ = 0;
    Pose pose_;
    Pose sourcePose_;
    uint64_t entries_ = 0;  // counts state entries, so a handler that changes state stops the rest
    ReachGoal goals_[2];
    mutable std::vector<std::string> warned_;
};

}  // namespace Platform
