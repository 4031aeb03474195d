/*
 * Turns the names in a controller's data into indices and clip pointers, refusing data that does
 * not fit together. Bind works in the order parameters, states, default state, transitions,
 * because the later stages look names up in the earlier ones through FindParameter and FindState.
 * It stops at the first problem, and Fail words that problem as a path and a reason. The bound
 * flag and the default index are cleared first and set at the very end, so they tell whether the
 * last Bind went all the way through.
 */
#include "platform/animation/animator_controller.h"

#include <cmath>

#include "platform/text/quoted.h"

namespace Platform {

namespace {

// Returns false so that a check can fill the error and leave Bind in one statement. A path
// "states[2].clip" comes out as "states[2].clip: unknown clip ...".
bool Fail(std::string& error, std::string path, std::string_view reason) {
    error = std::move(path);
    error += ": ";
    error += reason;
    return false;
}


// Triggers go with the on/off modes like bools, and floats may be tested for equality as well as
// ints.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    }
    // Reached only by a value outside the enum, which then fits no parameter type.
    return false;
}

}  // namespace

// Resolves in place, writing into states and transitions as it goes. After a failure the entries
// before the faulty one keep their new indices, so IsBound is what tells whether they can be used.
bool AnimatorController::Bind(const std::vector<std::shared_ptr<const AnimationClip>>& clips, std::string& error) {
    // Cleared before any check, so a second Bind that fails does not leave the result of an
    // earlier one standing.
    bound_ = false;
    defaultStateIndex_ = -1;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const std::string path = "parameters[" + std::to_string(i) + "]";
        if (parameters[i].name.empty()) return Fail(error, path + ".name", "must not be empty");
        // Compares with earlier entries only, so the later of two equal names is reported: the
        // same name at 0 and 2 gives "parameters[2].name".
        for (size_t j = 0; j < i; ++j) {
            if (parameters[j].name == parameters[i].name)
                return Fail(error, path + ".name", "duplicate parameter " + Quoted(parameters[i].name));
        }
        if (!std::isfinite(parameters[i].defaultValue)) return Fail(error, path + ".default", "must be a finite number");
    }
    if (states.empty()) return Fail(error, "states", "needs at least one state");
    for (size_t i = 0; i < states.size(); ++i) {
        AnimatorState& state = states[i];
        const std::string path = "states[" + std::to_string(i) + "]";
        if (state.name.empty()) return Fail(error, path + ".name", "must not be empty");
        // A transition whose from is this name is read as coming from any state, so a state called
        // that could not be named as a source.
        if (state.name == AnimatorTransition::ANY_STATE)
            return Fail(error, path + ".name", Quoted(state.name) + " is reserved for transitions from any state");
        for (size_t j = 0; j < i; ++j) {
            if (states[j].name == state.name) return Fail(error, path + ".name", "duplicate state " + Quoted(state.name));
        }
        // Dropped first, because a null motion after the search is what marks the clip as unknown,
        // also when binding again.
        state.motion = nullptr;
        for (const auto& clip : clips) {
            // Null entries are skipped, and the first clip of a matching name wins.
            if (clip && clip->name == state.clip) {
                state.motion = clip;
                break;
            }
        }
        if (!state.motion) return Fail(error, path + ".clip", "unknown clip " + Quoted(state.clip));
        if (!std::isfinite(state.speed)) return Fail(error, path + ".speed", "must be a finite number");
        // Stays -1 when the state names no speed parameter.
        state.speedParameterIndex = -1;
        if (!state.speedParameter.empty()) {
            state.speedParameterIndex = FindParameter(state.speedParameter);
            if (state.speedParameterIndex < 0)
                return Fail(error, path + ".speedParameter", "unknown parameter " + Quoted(state.speedParameter));
            if (parameters[state.speedParameterIndex].type != AnimatorParameterType::Float)
                return Fail(error, path + ".speedParameter", "must name a float parameter");
        }
    }
    // Held in a local until everything has passed. An empty default fails here too, since no state
    // may have an empty name.
    const int defaultIndex = FindState(defaultState);
    if (defaultIndex < 0) return Fail(error, "defaultState", "unknown state " + Quoted(defaultState));
    for (size_t i = 0; i < transitions.size(); ++i) {
        AnimatorTransition& transition = transitions[i];
        const std::string path = "transitions[" + std::to_string(i) + "]";
        // Stays -1 for a transition from any state.
        transition.fromIndex = -1;
        if (transition.from != AnimatorTransition::ANY_STATE) {
            transition.fromIndex = FindState(transition.from);
            if (transition.fromIndex < 0) return Fail(error, path + ".from", "unknown state " + Quoted(transition.from));
        }
        transition.toIndex = FindState(transition.to);
        if (transition.toIndex < 0) return Fail(error, path + ".to", "unknown state " + Quoted(transition.to));
        // 0 is allowed and means a cut. The finite test is needed besides the comparison, because
        // NaN < 0 is false.
        if (!std::isfinite(transition.duration) || transition.duration < 0)
            return Fail(error, path + ".duration", "must be 0 or more seconds");
        if (transition.exitTime && (!std::isfinite(*transition.exitTime) || *transition.exitTime < 0))
            return Fail(error, path + ".exitTime", "must be 0 or more");
        // Without either it would be taken on every frame.
        if (!transition.exitTime && transition.conditions.empty())
            return Fail(error, path, "needs conditions or an exitTime");
        for (size_t c = 0; c < transition.conditions.size(); ++c) {
            AnimatorCondition& condition = transition.conditions[c];
            const std::string conditionPath = path + ".conditions[" + std::to_string(c) + "]";
            condition.parameterIndex = FindParameter(condition.parameter);
            if (condition.parameterIndex < 0)
                return Fail(error, conditionPath + ".parameter", "unknown parameter " + Quoted(condition.parameter));
            // The index is known to be valid here, as an unknown parameter has already returned.
            if (!ModeFits(condition.mode, parameters[condition.parameterIndex].type))
                return Fail(error, conditionPath + ".mode", "does not fit the type of parameter " + Quoted(condition.parameter));
            if (!std::isfinite(condition.threshold))
                return Fail(error, conditionPath + ".threshold", "must be a finite number");
        }
    }
    defaultStateIndex_ = defaultIndex;
    bound_ = true;
    return true;
}

// An exact, linear search that does not need the controller to be bound; Bind itself relies on
// that.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Platform
