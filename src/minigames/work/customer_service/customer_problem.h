#pragma once
// One customer call's script: what the customer says (with an emoji), and the answers the two
// buttons offer. The reaction follows responseAnim and the score follows isPositiveResponse, authored
// apart so a polite "no" can still please the customer's face while costing the score.
#include <string>
#include <vector>

namespace Velmora::CustomerServiceMinigame {

enum class AnimType : int { POSITIVE = 0, NEGATIVE = 1 };
// The two screens of a call: the problem shown, and between calls.
enum class ScreenState : int { PROBLEM = 0, TRANSITION = 1 };
enum class TransitionButtonType : int { END = 0, CONTINUE = 1 };

// The laptop shows two answer buttons; every problem carries exactly as many answers.
inline constexpr int RESPONSE_COUNT = 2;

struct Response {
    std::string responseText;
    // An icon glyph name (kit/icon_glyphs.h).
    std::string postResponseEmoji;
    bool isPositiveResponse = false;
    AnimType responseAnim = AnimType::POSITIVE;
};

struct CustomerProblem {
    std::string problemText;
    std::string problemEmoji;  // an icon glyph name
    std::vector<Response> responses;  // in button order
};

}  // namespace Velmora::CustomerServiceMinigame
