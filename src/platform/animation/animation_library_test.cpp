/*
 * Pins down what AnimationLibrary::FromJson accepts and what it reports when it refuses. One
 * well-formed text serves both tests: the first reads it and checks the clips and the controller
 * bound to them, the second mostly feeds the reader variants of it that With has broken in one
 * place. Because those variants come from substring replacement, the exact spelling and spacing of
 * the good text are part of the tests. A refused text must also leave the caller's library as it
 * was.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/animation_library.h"

using namespace Platform;

namespace {

// Covers the four parameter types, a looping and a one-shot clip, the three track properties, and
// transitions with and without an exit time. Keys sit right on the ends of a clip (time 2 in a
// clip of length 2), so the limits themselves count as inside. The scale track has a single key at
// 0.5, so a track need not start at 0 or span its clip. Rewording a line here breaks the cases
// that search for it, line breaks and indentation included.
const std::string GOOD = R"({"clips": [
  {"name": "Idle", "length": 2.0, "loop": true,
   "tracks": [{"joint": "Hips/Spine", "property": "rotation", "keys": [[0, 0,0,0], [1, 3,0,0], [2, 0,0,0]]}],
   "events": [{"time": 1.0, "name": "Blink"}]},
  {"name": "Run", "length": 1.0, "loop": false,
   "tracks": [{"joint": "Hips", "property": "position", "keys": [[0, 0,1,0], [1, 0,1.5,0]]},
              {"joint": "Hips", "property": "scale", "keys": [[0.5, 1,1,1]]}]}],
 "controllers": [{"name": "Figure", "defaultState": "Idle",
   "parameters": [{"name": "RunSpeed", "type": "float", "default": 0.5},
                  {"name": "StartTreadmillGame", "type": "trigger", "default": false},
                  {"name": "Seated", "type": "bool", "default": true},
                  {"name": "Laps", "type": "int", "default": 3}],
   "states": [{"name": "Idle", "clip": "Idle", "speed": 1},
              {"name": "Run", "clip": "Run", "speed": 2, "speedParameter": "RunSpeed"}],
   "transitions": [{"from": "Any", "to": "Run", "duration": 0.2,
                    "conditions": [{"parameter": "StartTreadmillGame", "mode": "if"}]},
                   {"from": "Run", "to": "Idle", "duration": 0.25, "exitTime": 0.9,
                    "conditions": [{"parameter": "RunSpeed", "mode": "less", "threshold": 0.1},
                                   {"parameter": "Laps", "mode": "notEqual", "threshold": 0}]}]}]})";

// The good file with one piece of text replaced (which must be there).
std::string With(const std::string& from, const std::string& to) {
    std::string text = GOOD;
    // Only the first match is replaced, so the search text must be long enough to land in the
    // right place: "name": "Run" followed by "length" reaches the clip, followed by "clip" it
    // reaches the state.
    const size_t at = text.find(from);
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and so cannot stand in
    // a function that returns a string.
    EXPECT_NE(at, std::string::npos) << from;
    // Calling replace at npos would throw std::out_of_range. On a miss the good text goes back
    // unchanged, and the case then fails again because the reader accepts it.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Follows the names in the text through to what they were resolved to: clip pointers, state
// indices and parameter indices.
TEST(AnimationLibrary, ReadsClipsAndABoundController) {
    AnimationLibrary library;
    std::string error;
    // The size and null checks that stop the test are ASSERTs, since the lines after them index or
    // dereference what was read; plain value checks are EXPECTs, so one wrong value does not hide
    // the others.
    ASSERT_TRUE(AnimationLibrary::FromJson(GOOD, library, error)) << error;

    ASSERT_EQ(library.clips.size(), 2u);
    const auto idle = library.FindClip("Idle");
    ASSERT_TRUE(idle);
    EXPECT_FLOAT_EQ(idle->length, 2.0f);
    EXPECT_TRUE(idle->loop);
    ASSERT_EQ(idle->tracks.size(), 1u);
    EXPECT_EQ(idle->tracks[0].joint, "Hips/Spine");
    EXPECT_EQ(idle->tracks[0].property, AnimationProperty::Rotation);
    ASSERT_EQ(idle->tracks[0].keys.size(), 3u);
    // The key keeps its Euler degrees as written; the quaternions made from the keys stand beside
    // them in rotations, one for each key.
    EXPECT_EQ(idle->tracks[0].keys[1].value, Vector3(3, 0, 0));
    EXPECT_EQ(idle->tracks[0].rotations.size(), 3u) << "rotation keys are turned into quaternions once";
    ASSERT_EQ(idle->events.size(), 1u);
    EXPECT_EQ(idle->events[0].name, "Blink");
    const auto run = library.FindClip("Run");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->tracks[1].property, AnimationProperty::Scale);
    // Halfway between the keys y = 1 at time 0 and y = 1.5 at time 1 gives 1.25, so position keys
    // are interpolated linearly.
    EXPECT_NEAR(run->tracks[0].SampleVector(0.5f).y, 1.25f, 1e-5f);

    const auto figure = library.FindController("Figure");
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->IsBound());
    EXPECT_EQ(figure->DefaultStateIndex(), 0);
    ASSERT_EQ(figure->parameters.size(), 4u);
    EXPECT_EQ(figure->parameters[1].type, AnimatorParameterType::Trigger);
    // Defaults of all types are stored as floats: the bool true becomes 1 and the int 3 becomes
    // 3.0.
    EXPECT_FLOAT_EQ(figure->parameters[0].defaultValue, 0.5f);
    EXPECT_FLOAT_EQ(figure->parameters[2].defaultValue, 1.0f);
    EXPECT_FLOAT_EQ(figure->parameters[3].defaultValue, 3.0f);
    // Compares pointers, so the state must share the library's own clip and not hold an equal
    // copy.
    EXPECT_EQ(figure->states[1].motion, run);
    // RunSpeed is the first parameter in the text, hence index 0.
    EXPECT_EQ(figure->states[1].speedParameterIndex, 0);
    ASSERT_EQ(figure->transitions.size(), 2u);
    // "Any" is stored as state index -1, the value the animator tests for when it looks for
    // transitions open to every state.
    EXPECT_EQ(figure->transitions[0].fromIndex, -1);
    EXPECT_EQ(figure->transitions[0].toIndex, 1);
    EXPECT_FALSE(figure->transitions[0].exitTime.has_value());
    EXPECT_EQ(figure->transitions[1].fromIndex, 1);
    ASSERT_TRUE(figure->transitions[1].exitTime.has_value());
    EXPECT_FLOAT_EQ(*figure->transitions[1].exitTime, 0.9f);
    EXPECT_EQ(figure->transitions[1].conditions[1].mode, AnimatorConditionMode::NotEqual);
    // Laps is the fourth parameter, hence index 3.
    EXPECT_EQ(figure->transitions[1].conditions[1].parameterIndex, 3);
    EXPECT_EQ(library.FindController("Nobody"), nullptr);
}

// One refused text: what labels the case in a failure message, and error is what the reader must
// report for it.
struct BadFile {
    const char* what;
    std::string text;
    std::string error;  // the whole "field.path: reason", or its start when it ends in "…"
};

// Nearly every case holds the good text with one replacement, so the reported path shows which
// check caught it. Array positions in the paths count from 0: the Run clip is clips[1], and the
// transition from Run is transitions[1].
TEST(AnimationLibrary, RejectsEveryFaultWithItsPathAndReason) {
    // Some replacements cause more than one fault, and the expected error then fixes the order of
    // the checks. Renaming "controllers" also leaves that member missing, yet the unknown name is
    // reported. Renaming the clip Run to Idle also leaves a state naming a clip that no longer
    // exists, yet the duplicate clip is reported. The same goes for the duplicate state and the
    // duplicate parameter, which are reported ahead of the transitions that still use the old
    // names.
    const BadFile cases[] = {
        {"not JSON", "{\"clips\": [", "(root): not valid JSON"},
        {"not an object", "[1, 2]", "(root): must be an object, not an array"},
        {"too deep", std::string(40, '[') + std::string(40, ']'), "(root): nests deeper than 16 arrays and objects"},
        {"unknown root member", With(R"({"clips")", R"({"extra": 1, "clips")"), "extra: unknown member"},
        {"misspelt controllers", With(R"("controllers": [{"name": "Figure")", R"("controllers2": [{"name": "Figure")"),
         "controllers2: unknown member"},
        {"no controllers", With(R"("controllers": [{"name": "Figure")", R"("more": [{"name": "Figure")"),
         "more: unknown member"},
        {"unknown clip member", With(R"("loop": true,)", R"("loop": true, "looping": true,)"),
         "clips[0].looping: unknown member"},
        {"missing length", With(R"("length": 2.0, )", ""), "clips[0].length: missing"},
        {"length as text", With(R"("length": 2.0)", R"("length": "2")"), "clips[0].length: must be a number, not a string"},
        {"no length", With(R"("length": 2.0)", R"("length": 0)"), "clips[0].length: must be above 0 seconds"},
        {"loop as number", With(R"("loop": true)", R"("loop": 1)"), "clips[0].loop: must be a boolean, not a number"},
        {"unknown property", With(R"("property": "rotation")", R"("property": "rot")"),
         R"(clips[0].tracks[0].property: unknown value "rot" (one of "position", "rotation", "scale"))"},
        {"empty joint", With(R"("joint": "Hips/Spine")", R"("joint": "")"), "clips[0].tracks[0].joint: must not be empty"},
        {"key times not increasing", With("[1, 3,0,0]", "[0, 3,0,0]"), "clips[0].tracks[0].keys[1]: key times must increase"},
        {"key times going back", With("[2, 0,0,0]", "[0.5, 0,0,0]"), "clips[0].tracks[0].keys[2]: key times must increase"},
        {"key of three numbers", With("[0, 0,0,0], [1, 3", "[0, 0,0], [1, 3"), "clips[0].tracks[0].keys[0]: must be [time, x, y, z]"},
        {"key with text", With("[1, 3,0,0]", R"([1, "3",0,0])"),
         "clips[0].tracks[0].keys[1]: must be [time, x, y, z] of numbers"},
        {"key past the end", With("[2, 0,0,0]", "[2.5, 0,0,0]"),
         "clips[0].tracks[0].keys[2]: key time must lie within the clip's length"},
        {"no keys", With(R"("keys": [[0, 0,1,0], [1, 0,1.5,0]])", R"("keys": [])"),
         "clips[1].tracks[0].keys: needs at least one key"},
        {"a second track of one property", With(R"("property": "scale")", R"("property": "position")"),
         R"(clips[1].tracks[1]: a second position track of joint "Hips")"},
        {"event past the end", With(R"("time": 1.0, "name": "Blink")", R"("time": 3.0, "name": "Blink")"),
         "clips[0].events[0].time: must lie within the clip's length"},
        {"event without a name", With(R"(, "name": "Blink")", ""), "clips[0].events[0].name: missing"},
        {"duplicate clip", With(R"("name": "Run", "length")", R"("name": "Idle", "length")"),
         R"(clips[1].name: duplicate clip "Idle")"},
        {"state of an unknown clip", With(R"("clip": "Run")", R"("clip": "Sprint")"),
         R"(controllers[0].states[1].clip: unknown clip "Sprint")"},
        {"state without speed", With(R"(, "speed": 1})", "}"), "controllers[0].states[0].speed: missing"},
        {"unknown speed parameter", With(R"("speedParameter": "RunSpeed")", R"("speedParameter": "Pace")"),
         R"(controllers[0].states[1].speedParameter: unknown parameter "Pace")"},
        {"speed parameter not a float", With(R"("speedParameter": "RunSpeed")", R"("speedParameter": "Laps")"),
         "controllers[0].states[1].speedParameter: must name a float parameter"},
        {"unknown default state", With(R"("defaultState": "Idle")", R"("defaultState": "Sleep")"),
         R"(controllers[0].defaultState: unknown state "Sleep")"},
        {"duplicate state", With(R"({"name": "Run", "clip")", R"({"name": "Idle", "clip")"),
         R"(controllers[0].states[1].name: duplicate state "Idle")"},
        {"unknown parameter type", With(R"("type": "float")", R"("type": "double")"),
         R"(controllers[0].parameters[0].type: unknown value "double" (one of "bool", "float", "int", "trigger"))"},
        {"trigger defaulting to a number", With(R"("type": "trigger", "default": false)", R"("type": "trigger", "default": 0)"),
         "controllers[0].parameters[1].default: must be true or false"},
        {"int defaulting to a fraction", With(R"("default": 3})", R"("default": 3.5})"),
         "controllers[0].parameters[3].default: must be a whole number"},
        {"duplicate parameter", With(R"({"name": "Laps")", R"({"name": "Seated")"),
         R"(controllers[0].parameters[3].name: duplicate parameter "Seated")"},
        {"transition to an unknown state", With(R"("to": "Run")", R"("to": "Sprint")"),
         R"(controllers[0].transitions[0].to: unknown state "Sprint")"},
        {"transition from an unknown state", With(R"("from": "Run")", R"("from": "Sprint")"),
         R"(controllers[0].transitions[1].from: unknown state "Sprint")"},
        {"negative duration", With(R"("duration": 0.2)", R"("duration": -1)"),
         "controllers[0].transitions[0].duration: must be 0 or more seconds"},
        {"transition taken every frame",
         With(R"(,
                    "conditions": [{"parameter": "StartTreadmillGame", "mode": "if"}])", ""),
         "controllers[0].transitions[0]: needs conditions or an exitTime"},
        {"condition on an unknown parameter", With(R"("parameter": "StartTreadmillGame")", R"("parameter": "Go")"),
         R"(controllers[0].transitions[0].conditions[0].parameter: unknown parameter "Go")"},
        {"unknown mode", With(R"("mode": "if")", R"("mode": "when")"),
         R"(controllers[0].transitions[0].conditions[0].mode: unknown value "when" (one of "if", "ifNot", "greater", "less", "equals", "notEqual"))"},
        {"comparison without threshold", With(R"("mode": "less", "threshold": 0.1)", R"("mode": "less")"),
         "controllers[0].transitions[1].conditions[0].threshold: missing"},
        {"if with a threshold", With(R"("mode": "if")", R"("mode": "if", "threshold": 1)"),
         R"(controllers[0].transitions[0].conditions[0].threshold: not used by mode "if")"},
        {"mode not fitting the type", With(R"("mode": "if")", R"("mode": "greater", "threshold": 1)"),
         R"(controllers[0].transitions[0].conditions[0].mode: does not fit the type of parameter "StartTreadmillGame")"},
        {"unknown transition member", With(R"("exitTime": 0.9)", R"("exit": 0.9)"),
         "controllers[0].transitions[1].exit: unknown member"},
    };
    for (const BadFile& c : cases) {
        AnimationLibrary library;
        // The single empty clip is a marker: a read that replaced the clips would leave two, and
        // one that cleared them first would leave none.
        library.clips.push_back(std::make_shared<AnimationClip>());  // a failed read leaves it as it was
        std::string error;
        // EXPECT keeps the loop going after a failure, so one run shows all the cases that are
        // off, each labelled with its what.
        EXPECT_FALSE(AnimationLibrary::FromJson(c.text, library, error)) << c.what;
        // The error is compared as a whole string, so a change to the wording of a message must be
        // made here too.
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(library.clips.size(), 1u) << c.what;
    }
}

}  // namespace
