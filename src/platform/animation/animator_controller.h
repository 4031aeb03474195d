#pragma once
// The state machine an animator runs: named parameters set by game code, states that play clips, and
// transitions between them (from a state or from any state) taken when their conditions hold and,
// where set, the state has reached its exit time. A controller is plain data; once bound to its clips
// (AnimatorController::Bind) it can be shared by any number of animators.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace Platform {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1; ints: a whole number
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // resolved by Bind
};

struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
    std::string speedParameter;  // a float parameter multiplying the speed, or empty
    // Resolved by Bind.
    std::shared_ptr<const AnimationClip> motion;
    int speedParameterIndex = -1;
};

struct AnimatorTransition {
    static constexpr std::string_view ANY_STATE = "Any";

    std::string from;  // a state's name, or ANY_STATE
    std::string to;
    float duration = 0;              // seconds of cross-fade
    std::optional<float> exitTime;   // normalised time of the source state
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Resolved by Bind: -1 for ANY_STATE.
    int fromIndex = -1;
    int toIndex = -1;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;

    // Resolves every name (states' clips, transitions' states, conditions' and speed parameters)
    // against the clips and this controller. On failure error says "field.path: reason" (paths
    // relative to the controller, e.g. "states[2].clip") and the controller is left unbound.
    bool Bind(const std::vector<std::shared_ptr<const AnimationClip>>& clips, std::string& error);
    bool IsBound() const { return bound_; }

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
    int DefaultStateIndex() const { return defaultStateIndex_; }

private:
    bool bound_ = false;
    int defaultStateIndex_ = -1;
};

}  // namespace Platform
