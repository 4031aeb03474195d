/*
 * Plays a controller's states on a tree of transforms. Each frame Evaluate advances the current
 * state, raises the clip events passed, takes at most one transition, samples and blends a pose,
 * writes it to the joints and then bends the reach chains. EnsureBound takes up the controller
 * that is set and resets states and parameters; BindJoints finds the transforms and records their
 * rest values, which must happen before a pose is written. Play, CrossFade and transitions all
 * change state through Enter. Event handlers may call back in mid-frame, so entries_ counts
 * entries and lets a running step notice one.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/two_bone_reach.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace Platform {

namespace {

// A clip so short, or a frame so long, that one frame passes it more often than this raises the
// events of the last passes only: a mistaken speed must not flood the game with events.
constexpr int64_t MAX_LOOPS_PER_FRAME = 64;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "float";
}

// Picks the slot in goals_: the left hand has slot 0 and any other goal slot 1.
int GoalIndex(AvatarIKGoal goal) {
    return goal == AvatarIKGoal::LeftHand ? 0 : 1;
}

}  // namespace

// ---- taking up the controller ----

bool Animator::EnsureBound() {
    // Evaluate, Play, CrossFade and the parameter setters all come through here, so a newly
    // assigned controller is taken up by whichever of them runs next.
    if (Current()) return true;
    if (!controller) {
        if (bound_) {  // the controller was taken away: let go of its figure too
            RestoreRestPose();
            bound_.reset();
            joints_.clear();
            trackJoints_.clear();
            jointsBound_ = false;
            fading_ = false;
            current_ = {};
        }
        return false;
    }
    // Refused before anything is reset. ClipOf dereferences a state's clip without a check, so a
    // controller without its clips must not get past this point.
    if (!controller->IsBound() || controller->DefaultStateIndex() < 0) {
        WarnOnce("unbound:" + controller->name,
                 "Animator on \"" + gameObject().Name() + "\": controller \"" + controller->name +
                     "\" is not bound to its clips; nothing plays");
        return false;
    }
    // Has to run while joints_ still describes the old controller's figure. Otherwise the next
    // BindJoints would record the last animated pose as the rest pose.
    RestoreRestPose();
    bound_ = controller;
    // parameters_ runs parallel to the controller's parameter list, so the indices stored in
    // states and conditions can be used on it directly.
    parameters_.assign(bound_->parameters.size(), 0.0f);
    for (size_t i = 0; i < parameters_.size(); ++i) parameters_[i] = bound_->parameters[i].defaultValue;
    // The joints are only marked as unbound here; Start, Rebind or the next Evaluate looks them
    // up.
    jointsBound_ = false;
    joints_.clear();
    trackJoints_.clear();
    fading_ = false;
    sourceFrozen_ = false;
    // The last field is entering: it makes the first Advance include events lying exactly at the
    // start time.
    current_ = {bound_->DefaultStateIndex(), 0.0, true};
    // Taking up a controller counts as an entry too, so a RaiseEvents still running over the old
    // clip stops.
    ++entries_;
    return true;
}

// Builds joints_, one slot per animated transform across the clips of all states, and
// trackJoints_, which maps a state and a track to a slot. The transforms' present local values
// become the rest pose, so the figure should be at rest when this runs. A later change to the
// figure's tree is not seen until the joints are bound again.
void Animator::BindJoints() {
    jointsBound_ = true;
    joints_.clear();
    trackJoints_.assign(bound_->states.size(), {});
    for (size_t s = 0; s < bound_->states.size(); ++s) {
        const AnimationClip& clip = ClipOf(static_cast<int>(s));
        std::vector<int>& slots = trackJoints_[s];
        slots.assign(clip.tracks.size(), -1);
        for (size_t k = 0; k < clip.tracks.size(); ++k) {
            const AnimationTrack& track = clip.tracks[k];
            // An empty path means the animator's own transform; other paths are looked up below
            // it.
            Transform* found = track.joint.empty() ? &transform() : transform().Find(track.joint);
            if (!found) {
                // The track keeps slot -1, which Sample skips, so the clip's other tracks still
                // play.
                WarnOnce("joint:" + clip.name + "|" + track.joint,
                         "Animator on \"" + gameObject().Name() + "\": clip \"" + clip.name + "\" animates \"" +
                             track.joint + "\", which is not below it; that track is skipped");
                continue;
            }
            int slot = -1;
            // Tracks that reach the same transform share a slot: a position and a scale track of
            // "Hips" give one joint with both bits set. With a slot each, the second would
            // overwrite the first at writing.
            for (size_t j = 0; j < joints_.size(); ++j) {
                if (joints_[j].transform.Get() == found) slot = static_cast<int>(j);
            }
            if (slot < 0) {
                Joint joint;
                joint.transform = found;
                joint.restPosition = found->LocalPosition();
                joint.restRotation = found->LocalRotation();
                joint.restScale = found->LocalScale();
                joints_.push_back(joint);
                slot = static_cast<int>(joints_.size()) - 1;
            }
            switch (track.property) {
                case AnimationProperty::Position: joints_[slot].animated |= ANIMATES_POSITION; break;
                case AnimationProperty::Rotation: joints_[slot].animated |= ANIMATES_ROTATION; break;
                case AnimationProperty::Scale: joints_[slot].animated |= ANIMATES_SCALE; break;
            }
            slots[k] = slot;
        }
    }
    // Sample and the blend write by index and never resize, so both poses must have one entry per
    // joint. The rest values give joints without a track something valid.
    for (Pose* pose : {&pose_, &sourcePose_}) {
        pose->positions.resize(joints_.size());
        pose->rotations.resize(joints_.size());
        pose->scales.resize(joints_.size());
        for (size_t j = 0; j < joints_.size(); ++j) {
            pose->positions[j] = joints_[j].restPosition;
            pose->rotations[j] = joints_[j].restRotation;
            pose->scales[j] = joints_[j].restScale;
        }
    }
}

// Puts back only the properties some clip animates, so changes made elsewhere to the other
// properties survive. Joints whose transform is gone are passed over.
void Animator::RestoreRestPose() {
    if (!jointsBound_) return;
    for (const Joint& joint : joints_) {
        Transform* transform = joint.transform.Get();
        if (!transform) continue;
        if (joint.animated & ANIMATES_POSITION) transform->SetLocalPosition(joint.restPosition);
        if (joint.animated & ANIMATES_ROTATION) transform->SetLocalRotation(joint.restRotation);
        if (joint.animated & ANIMATES_SCALE) transform->SetLocalScale(joint.restScale);
    }
}

// Looks the joints up again even if they are bound already, for a figure whose children were
// replaced. With the same controller, the current state, its time and the parameters are kept.
void Animator::Rebind() {
    if (EnsureBound()) BindJoints();
}

// Binds ahead of the first frame, unless an earlier Evaluate or Rebind has already done so;
// binding again would take an animated pose for the rest pose.
void Animator::Start() {
    if (EnsureBound() && !jointsBound_) BindJoints();
}

// The key, not the message, decides what counts as a repeat. Without this, a fault met in every
// Evaluate would be logged on every frame.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(message);
}

// ---- states ----

const AnimationClip& Animator::ClipOf(int state) const {
    return *bound_->states[state].motion;
}

// The parameter multiplies the fixed speed: speed 2 with a parameter at 0.5 plays at 1. A negative
// product plays backwards.
float Animator::StateSpeed(int state) const {
    const AnimatorState& s = bound_->states[state];
    float result = s.speed;
    if (s.speedParameterIndex >= 0) result *= parameters_[s.speedParameterIndex];
    return result;
}

// Passes through the clip, not wrapped: 5 seconds into a 2 second clip gives 2.5. TakeTransition
// relies on the whole part to tell loops apart. A clip with practically no length counts as
// finished once any time has passed, which avoids dividing by zero.
double Animator::Normalized(const Playback& playback) const {
    if (playback.state < 0) return 0;
    const float length = ClipOf(playback.state).length;
    if (!(length > 1e-6f)) return playback.time > 0 ? 1.0 : 0.0;
    return playback.time / length;
}

// Makes state the current one at once, even when it fades in; the state left behind lives on only
// as the fade's source. With no fade time, or no state to leave, the change is immediate.
void Animator::Enter(int state, double time, float fadeSeconds) {
    ++entries_;
    if (fadeSeconds > 0 && current_.state >= 0) {
        // pose_ still holds the blend last written, so starting from it avoids a jump. If no
        // joints are bound there is no such pose, and the current state serves as the source.
        if (fading_ && jointsBound_) {
            // Interrupting a cross-fade: fade out of the pose it had reached, held still.
            sourcePose_.positions = pose_.positions;
            sourcePose_.rotations = pose_.rotations;
            sourcePose_.scales = pose_.scales;
            sourceFrozen_ = true;
        } else {
            // Must be copied before current_ is overwritten below. The source keeps playing while
            // it fades out.
            source_ = current_;
            source_.entering = false;
            sourceFrozen_ = false;
        }
        fading_ = true;
        fadeSeconds_ = fadeSeconds;
        fadeElapsed_ = 0;
    } else {
        fading_ = false;
        sourceFrozen_ = false;
    }
    current_ = {state, time, true};
}

// Shared by Play and CrossFade: gives the state's index, or -1 after a warning that names the call
// or the controller.
int Animator::StateToEnter(std::string_view call, std::string_view state) {
    if (!EnsureBound()) {
        WarnOnce("nocontroller", "Animator on \"" + gameObject().Name() + "\": " + std::string(call) + "(\"" +
                                     std::string(state) + "\") without a controller");
        return -1;
    }
    const int index = bound_->FindState(state);
    if (index < 0) {
        WarnOnce("state:" + std::string(state), "Animator on \"" + gameObject().Name() + "\": no state \"" +
                                                    std::string(state) + "\" in controller \"" + bound_->name + "\"");
    }
    return index;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = StateToEnter("Play", state);
    if (index < 0) return;
    const double length = ClipOf(index).length;
    // The start is given in passes through the clip: 0.5 in a 2 second clip starts at 1 second. A
    // NaN or infinite start becomes 0.
    Enter(index, std::isfinite(normalizedTime) ? normalizedTime * length : 0.0, 0);
}

void Animator::CrossFade(std::string_view state, float seconds) {
    // Written as a negation so that NaN also takes the immediate path.
    if (!(seconds > 0)) {
        Play(state);
        return;
    }
    const int index = StateToEnter("CrossFade", state);
    if (index < 0) return;
    Enter(index, 0.0, seconds);
}

// Before a controller is taken up, this reports the default state it would start in. The view
// points into the controller's own string and must not outlive it.
std::string_view Animator::CurrentStateName() const {
    if (Current()) return current_.state >= 0 ? std::string_view(bound_->states[current_.state].name) : std::string_view();
    if (controller && controller->DefaultStateIndex() >= 0) return controller->defaultState;
    return {};
}

bool Animator::IsInState(std::string_view state) const {
    const std::string_view current = CurrentStateName();
    return !current.empty() && current == state;
}

// Counts on past 1 as loops pass; during a cross-fade it belongs to the state fading in.
float Animator::NormalizedTime() const {
    return Current() ? static_cast<float>(Normalized(current_)) : 0.0f;
}

bool Animator::IsInTransition() const {
    return Current() && fading_;
}

// ---- parameters ----

int Animator::ParameterOf(std::string_view name, AnimatorParameterType type, AnimatorParameterType alsoType) const {
    const AnimatorController* source = Current() ? bound_.get() : controller.get();
    if (!source) {
        WarnOnce("nocontroller:" + std::string(name), "Animator on \"" + gameObject().Name() + "\": parameter \"" +
                                                          std::string(name) + "\" without a controller");
        return -1;
    }
    const int index = source->FindParameter(name);
    if (index < 0) {
        WarnOnce("parameter:" + std::string(name), "Animator on \"" + gameObject().Name() + "\": no parameter \"" +
                                                       std::string(name) + "\" in controller \"" + source->name + "\"");
        return -1;
    }
    const AnimatorParameterType actual = source->parameters[index].type;
    if (actual != type && actual != alsoType) {
        WarnOnce("type:" + std::string(name), "Animator on \"" + gameObject().Name() + "\": parameter \"" +
                                                  std::string(name) + "\" is a " + TypeName(actual) + ", not a " +
                                                  TypeName(type));
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    EnsureBound();
    const int index = ParameterOf(name, AnimatorParameterType::Bool, AnimatorParameterType::Bool);
    // An index alone is not enough: a controller that is set but not bound to its clips still
    // knows its parameter names, while parameters_ does not belong to it.
    if (index >= 0 && Current()) parameters_[index] = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    EnsureBound();
    const int index = ParameterOf(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
    // A NaN here could reach a state's playing time through its speed parameter and would stay
    // there.
    if (index >= 0 && Current()) parameters_[index] = std::isfinite(value) ? value : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    EnsureBound();
    const int index = ParameterOf(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
    // Kept as a float, which holds whole numbers exactly up to 16777216; Equals conditions depend
    // on that exactness.
    if (index >= 0 && Current()) parameters_[index] = static_cast<float>(value);
}

void Animator::SetTrigger(std::string_view name) {
    EnsureBound();
    const int index = ParameterOf(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    // Stays set until a transition that tests it is taken, ResetTrigger clears it or the
    // controller is replaced. Setting it twice before then counts once.
    if (index >= 0 && Current()) parameters_[index] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    EnsureBound();
    const int index = ParameterOf(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
    if (index >= 0 && Current()) parameters_[index] = 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    // Triggers are accepted too, so code can ask whether one is still waiting.
    const int index = ParameterOf(name, AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
    if (index < 0) return false;
    return (Current() ? parameters_[index] : controller->parameters[index].defaultValue) != 0.0f;
}

float Animator::GetFloat(std::string_view name) const {
    const int index = ParameterOf(name, AnimatorParameterType::Float, AnimatorParameterType::Float);
    if (index < 0) return 0;
    return Current() ? parameters_[index] : controller->parameters[index].defaultValue;
}

int Animator::GetInteger(std::string_view name) const {
    const int index = ParameterOf(name, AnimatorParameterType::Int, AnimatorParameterType::Int);
    if (index < 0) return 0;
    return static_cast<int>(std::lround(Current() ? parameters_[index] : controller->parameters[index].defaultValue));
}

// ---- reach goals ----

void Animator::SetReachChain(AvatarIKGoal goal, Transform* upper, Transform* lower, Transform* hand) {
    ReachGoal& g = goals_[GoalIndex(goal)];
    g.upper = upper;
    g.lower = lower;
    g.hand = hand;
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 world) {
    goals_[GoalIndex(goal)].position = world;
}

Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    return goals_[GoalIndex(goal)].position;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // SolveReaches skips a goal of weight 0, so a non-finite weight switches the reach off.
    goals_[GoalIndex(goal)].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    return goals_[GoalIndex(goal)].weight;
}

void Animator::SetIKHintPosition(AvatarIKGoal goal, Vector3 world) {
    goals_[GoalIndex(goal)].hint = world;
    goals_[GoalIndex(goal)].hasHint = true;
}

void Animator::ClearIKHintPosition(AvatarIKGoal goal) {
    goals_[GoalIndex(goal)].hasHint = false;
}

// ---- the frame ----

bool Animator::RaiseEvents(const AnimationClip& clip, double from, double to, bool inclusiveStart) {
    if (clip.events.empty() || to < from || (to == from && !inclusiveStart)) return true;
    const uint64_t entries = entries_;
    auto passed = [&](double moment) { return (moment > from || (inclusiveStart && moment >= from)) && moment <= to; };
    if (!clip.Loops()) {
        for (const AnimationEventMark& mark : clip.events) {
            if (!passed(mark.time)) continue;
            onAnimationEvent.Invoke(mark.name);
            if (entries_ != entries) return false;
        }
        return true;
    }
    const double length = clip.length;
    const int64_t last = static_cast<int64_t>(std::floor(to / length));
    // For a 2 second clip, moving from 0.5 to 3.5 walks passes 0 and 1, and an event at 1 is
    // raised at 1 and 3. With a 0.5 second clip and a frame from 0 to 50, last is 100 and the walk
    // starts at 36.
    const int64_t first = std::max(static_cast<int64_t>(std::floor(from / length)), last - MAX_LOOPS_PER_FRAME);
    for (int64_t loop = first; loop <= last; ++loop) {
        const double start = static_cast<double>(loop) * length;
        for (const AnimationEventMark& mark : clip.events) {
            if (!passed(start + mark.time)) continue;
            onAnimationEvent.Invoke(mark.name);
            if (entries_ != entries) return false;
        }
    }
    return true;
}

bool Animator::Advance(Playback& playback, float deltaSeconds, bool raiseEvents) {
    const double from = playback.time;
    const double to = from + static_cast<double>(deltaSeconds) * StateSpeed(playback.state);
    const bool inclusive = playback.entering;
    // Time and flag are stored before the events are raised. playback may be current_ itself, and
    // a handler's Play replaces it; writing afterwards would spoil the new state.
    playback.time = to;
    playback.entering = false;
    if (!raiseEvents) return true;
    return RaiseEvents(ClipOf(playback.state), from, to, inclusive);
}

// All conditions must hold. An empty list holds, which is how a transition with only an exit time
// passes.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const float value = parameters_[condition.parameterIndex];
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If: holds = value != 0.0f; break;
            case AnimatorConditionMode::IfNot: holds = value == 0.0f; break;
            case AnimatorConditionMode::Greater: holds = value > condition.threshold; break;
            case AnimatorConditionMode::Less: holds = value < condition.threshold; break;
            case AnimatorConditionMode::Equals: holds = value == condition.threshold; break;
            case AnimatorConditionMode::NotEqual: holds = value != condition.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::ConsumesTrigger(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (bound_->parameters[condition.parameterIndex].type == AnimatorParameterType::Trigger) return true;
    }
    return false;
}

// Takes the first transition in the controller's order that is ready, and no more than one per
// call. previousNormalized and entered describe the current state as it was before this frame's
// Advance.
bool Animator::TakeTransition(double previousNormalized, bool entered) {
    const double normalized = Normalized(current_);
    const bool loops = ClipOf(current_.state).Loops();
    auto exitReached = [&](float exitTime) {
        if (normalized < exitTime) return false;
        if (!loops) return true;
        // A looping state leaves at its exit time in whichever loop the conditions hold.
        const double before = previousNormalized - exitTime;
        const double after = normalized - exitTime;
        // A state entered exactly on its exit time has not crossed it, so the floor test below
        // would miss it until the next loop.
        if (entered && before >= 0 && before == std::floor(before)) return true;
        // With exit time 0.9, going from 0.85 to 0.95 moves the difference from -0.05 to 0.05 and
        // its floor from -1 to 0, so the exit is reached. From 0.95 to 1.05 the floor stays 0, and
        // the next chance comes at 1.9.
        return std::floor(after) > std::floor(before);
    };
    // Transitions from any state first; a state's own ones wait until its cross-fade in is over.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && fading_) break;
        for (const AnimatorTransition& transition : bound_->transitions) {
            if (pass == 0 ? transition.fromIndex != -1 : transition.fromIndex != current_.state) continue;
            // From any state into the state playing restarts it only for a trigger, which the restart
            // consumes; a bool or number that holds on would restart it on every frame.
            if (pass == 0 && transition.toIndex == current_.state && !ConsumesTrigger(transition)) continue;
            if (transition.exitTime && !exitReached(*transition.exitTime)) continue;
            if (!ConditionsHold(transition)) continue;
            // Only the transition taken uses up its triggers; one that fails a condition leaves
            // them set for later frames.
            for (const AnimatorCondition& condition : transition.conditions) {
                if (bound_->parameters[condition.parameterIndex].type == AnimatorParameterType::Trigger)
                    parameters_[condition.parameterIndex] = 0.0f;
            }
            Enter(transition.toIndex, 0.0, transition.duration);
            return true;
        }
    }
    return false;
}

void Animator::Sample(const Playback& playback, Pose& into) const {
    // Starting from rest means a joint that only other states animate goes back to its rest value
    // here and does not keep their last pose.
    for (size_t j = 0; j < joints_.size(); ++j) {
        into.positions[j] = joints_[j].restPosition;
        into.rotations[j] = joints_[j].restRotation;
        into.scales[j] = joints_[j].restScale;
    }
    const AnimationClip& clip = ClipOf(playback.state);
    const float time = clip.LocalTime(playback.time);
    const std::vector<int>& slots = trackJoints_[playback.state];
    for (size_t k = 0; k < clip.tracks.size(); ++k) {
        const int j = slots[k];
        if (j < 0) continue;
        const AnimationTrack& track = clip.tracks[k];
        switch (track.property) {
            case AnimationProperty::Position: into.positions[j] = track.SampleVector(time); break;
            case AnimationProperty::Rotation: into.rotations[j] = track.SampleRotation(time); break;
            case AnimationProperty::Scale: into.scales[j] = track.SampleVector(time); break;
        }
    }
}

// Writes only the properties some clip animates, so game code may drive the rest of a joint's
// transform itself.
void Animator::WritePose() {
    for (size_t j = 0; j < joints_.size(); ++j) {
        Transform* joint = joints_[j].transform.Get();
        if (!joint) continue;
        const uint8_t animated = joints_[j].animated;
        if ((animated & ANIMATES_POSITION) && (animated & ANIMATES_ROTATION)) {
            joint->SetLocalPositionAndRotation(pose_.positions[j], pose_.rotations[j]);
        } else if (animated & ANIMATES_POSITION) {
            joint->SetLocalPosition(pose_.positions[j]);
        } else if (animated & ANIMATES_ROTATION) {
            joint->SetLocalRotation(pose_.rotations[j]);
        }
        if (animated & ANIMATES_SCALE) joint->SetLocalScale(pose_.scales[j]);
    }
}

void Animator::SolveReaches() {
    for (ReachGoal& goal : goals_) {
        if (!(goal.weight > 0)) continue;
        Transform* upper = goal.upper.Get();
        Transform* lower = goal.lower.Get();
        Transform* hand = goal.hand.Get();
        if (!upper || !lower || !hand) continue;
        // Without a hint the elbow keeps the side the animation bends it to.
        const Vector3 hint = goal.hasHint ? goal.hint : lower->Position();
        SolveTwoBoneReach(*upper, *lower, *hand, goal.position, hint, goal.weight);
    }
}

// Runs one whole frame. A negative or non-finite delta counts as 0, which still samples and writes
// the pose.
void Animator::Evaluate(float deltaSeconds) {
    if (!EnsureBound()) return;
    if (!jointsBound_) BindJoints();
    const float delta = std::isfinite(deltaSeconds) && deltaSeconds > 0 ? deltaSeconds * speed : 0.0f;

    // Both values must be read before Advance, which moves the time and clears the flag.
    const double previousNormalized = Normalized(current_);
    const bool entered = current_.entering;
    bool steady = Advance(current_, delta, true);
    // Not steady means a handler entered another state during the events. Its fade must not be
    // advanced by this frame, and the values read above belong to the state that was left, so
    // transitions wait for the next frame.
    if (steady && fading_) {
        // The source raises no events while it fades out.
        if (!sourceFrozen_) Advance(source_, delta, false);
        // The absolute value lets a fade finish when speed is negative; at speed 0 it stands
        // still. Ending the fade here, before TakeTransition, lets the state's own transitions
        // fire in the same frame.
        fadeElapsed_ += std::fabs(delta);
        if (fadeElapsed_ >= fadeSeconds_) fading_ = false;
    }
    if (steady) TakeTransition(previousNormalized, entered);
    // An event handler may have swapped the controller or rebuilt the figure.
    if (!Current()) return;
    if (!jointsBound_) BindJoints();

    Sample(current_, pose_);
    if (fading_) {
        if (!sourceFrozen_) Sample(source_, sourcePose_);
        // A fade of 0.25 seconds that has run 0.1 gives t = 0.4, so 40 percent of the way to the
        // new state. One begun this frame has t = 0 and shows its source.
        const float t = std::clamp(fadeElapsed_ / fadeSeconds_, 0.0f, 1.0f);
        for (size_t j = 0; j < joints_.size(); ++j) {
            pose_.positions[j] = Vector3::LerpUnclamped(sourcePose_.positions[j], pose_.positions[j], t);
            pose_.rotations[j] = Quaternion::Slerp(sourcePose_.rotations[j], pose_.rotations[j], t);
            pose_.scales[j] = Vector3::LerpUnclamped(sourcePose_.scales[j], pose_.scales[j], t);
        }
    }
    // The order matters: handlers of onAnimatorIK see this frame's joints and can set goals that
    // SolveReaches uses at once, and the reach bends the arm on top of the written pose.
    WritePose();
    onAnimatorIK.Invoke();
    SolveReaches();
}

// Passes the plain frame time; Evaluate applies the animator's own speed.
void Animator::LateUpdate() {
    Evaluate(Time::DeltaTime());
}

}  // namespace Platform
