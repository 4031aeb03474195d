/*
 * Builds an animation library from JSON text and looks up its entries by name. FromJson checks
 * nesting depth, parses, then hands each entry to ReadClip or ReadController, which pull members
 * out through one shared Reader. A failed check writes its message into the caller's error string
 * and returns false, which every caller passes straight up, so reading stops at the first fault.
 * Clips are read before controllers because binding a controller needs the finished clip list. The
 * result replaces the output only when everything has succeeded.
 */
#include "platform/animation/animation_library.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/text/quoted.h"

namespace Platform {

namespace {

using Json = nlohmann::json;

// Deeper than any animation file: refused before parsing, so a hostile text cannot exhaust the stack.
constexpr int MAX_DEPTH = 16;

// Scans the raw characters and counts open brackets, ignoring those inside strings. It does not
// check that brackets pair up; malformed text is left to the parser.
bool WithinDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string and a bracket
            // after it is not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // Sixteen open levels pass; the seventeenth is refused.
            if (++depth > MAX_DEPTH) return false;
        } else if (c == ']' || c == '}') --depth;
    }
    return true;
}


// Builds the path of an array element for messages: "clips[0]", "tracks" and 2 give
// "clips[0].tracks[2]". An empty path, meaning the root, adds no leading dot.
std::string Indexed(const std::string& path, std::string_view member, size_t index) {
    std::string out = path;
    if (!out.empty()) out += '.';
    out += member;
    out += '[';
    out += std::to_string(index);
    out += ']';
    return out;
}

std::string Member(const std::string& path, std::string_view member) {
    if (path.empty()) return std::string(member);
    return path + "." + std::string(member);
}

// The article is part of the text because callers place it directly after "must be ..., not ".
const char* TypeName(const Json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    if (value.is_string()) return "a string";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    return "null";
}

// Reads one JSON object member by member; the first fault is kept as "field.path: reason".
class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    // Returns false in every case, so a check can report and leave in one statement. It overwrites
    // the message, so the first fault survives only because callers stop at the first false.
    bool Fail(const std::string& path, std::string_view reason) {
        error_ = path.empty() ? "(root)" : path;
        error_ += ": ";
        error_ += reason;
        return false;
    }

    // The object has exactly the required members and any of the optional ones.
    bool Members(const Json& object, const std::string& path, std::initializer_list<std::string_view> required,
                 std::initializer_list<std::string_view> optional = {}) {
        if (!object.is_object()) return Fail(path, std::string("must be an object, not ") + TypeName(object));
        // Unknown members are looked for before missing ones, so a misspelt "lenght" is reported
        // as unknown instead of as a missing "length".
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            for (std::string_view name : required) known = known || key == name;
            for (std::string_view name : optional) known = known || key == name;
            if (!known) return Fail(Member(path, key), "unknown member");
        }
        for (std::string_view name : required) {
            if (!object.contains(name)) return Fail(Member(path, name), "missing");
        }
        return true;
    }

    // Expects the member to exist, since at() throws otherwise: callers run Members first for
    // required names and test contains for optional ones. The same holds for the other typed
    // readers below.
    bool String(const Json& object, const std::string& path, std::string_view name, std::string& out,
                bool allowEmpty = false) {
        const Json& value = object.at(name);
        if (!value.is_string()) return Fail(Member(path, name), std::string("must be a string, not ") + TypeName(value));
        out = value.get<std::string>();
        // out has already been overwritten at this point, so it holds the empty text after this
        // failure.
        if (!allowEmpty && out.empty()) return Fail(Member(path, name), "must not be empty");
        return true;
    }

    bool Number(const Json& object, const std::string& path, std::string_view name, float& out) {
        const Json& value = object.at(name);
        if (!value.is_number()) return Fail(Member(path, name), std::string("must be a number, not ") + TypeName(value));
        const double number = value.get<double>();
        // The limits lie just inside the finite range of float, about 3.4e38, so the narrowing
        // below cannot produce infinity. The negated form would refuse NaN as well.
        if (!(number >= -3.0e38 && number <= 3.0e38)) return Fail(Member(path, name), "is out of range");
        out = static_cast<float>(number);
        return true;
    }

    bool Bool(const Json& object, const std::string& path, std::string_view name, bool& out) {
        const Json& value = object.at(name);
        if (!value.is_boolean()) return Fail(Member(path, name), std::string("must be a boolean, not ") + TypeName(value));
        out = value.get<bool>();
        return true;
    }

    // Checks the type only; the caller fetches the array and walks its elements, because each kind
    // of element has its own rules.
    bool Array(const Json& object, const std::string& path, std::string_view name) {
        const Json& value = object.at(name);
        if (!value.is_array()) return Fail(Member(path, name), std::string("must be an array, not ") + TypeName(value));
        return true;
    }

    // Maps a text to an enum value through a table whose size is deduced from the argument. The
    // match is exact and case-sensitive, and out stays untouched when nothing matches.
    template <class Enum, size_t N>
    bool Choice(const Json& object, const std::string& path, std::string_view name,
                const std::pair<std::string_view, Enum> (&choices)[N], Enum& out) {
        std::string text;
        // Empty text is let through here so that it gets the message listing the accepted values,
        // not just "must not be empty".
        if (!String(object, path, name, text, true)) return false;
        for (const auto& [choiceName, value] : choices) {
            if (text == choiceName) {
                out = value;
                return true;
            }
        }
        std::string reason = "unknown value " + Quoted(text) + " (one of";
        for (size_t i = 0; i < N; ++i) reason += std::string(i == 0 ? " " : ", ") + Quoted(choices[i].first);
        reason += ")";
        return Fail(Member(path, name), reason);
    }

private:
    // Refers to the string given by the caller, which must outlive the reader.
    std::string& error_;
};

// The names repeat those in AnimationPropertyName, which words the duplicate-track message; a new
// property needs an entry in both places.
constexpr std::pair<std::string_view, AnimationProperty> PROPERTIES[] = {
    {"position", AnimationProperty::Position},
    {"rotation", AnimationProperty::Rotation},
    {"scale", AnimationProperty::Scale},
};
constexpr std::pair<std::string_view, AnimatorParameterType> PARAMETER_TYPES[] = {
    {"bool", AnimatorParameterType::Bool},
    {"float", AnimatorParameterType::Float},
    {"int", AnimatorParameterType::Int},
    {"trigger", AnimatorParameterType::Trigger},
};
constexpr std::pair<std::string_view, AnimatorConditionMode> MODES[] = {
    {"if", AnimatorConditionMode::If},         {"ifNot", AnimatorConditionMode::IfNot},
    {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
    {"equals", AnimatorConditionMode::Equals}, {"notEqual", AnimatorConditionMode::NotEqual},
};

// Appends the keys to the track in file order and establishes what sampling depends on: at least
// one key, strictly increasing times, all within [0, length]. The clip's length must therefore be
// read and checked beforehand.
bool ReadKeys(Reader& reader, const Json& keys, const std::string& path, float length, AnimationTrack& track) {
    if (keys.empty()) return reader.Fail(path, "needs at least one key");
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string keyPath = path + "[" + std::to_string(i) + "]";
        const Json& row = keys[i];
        if (!row.is_array() || row.size() != 4) return reader.Fail(keyPath, "must be [time, x, y, z]");
        AnimationKey key;
        float parts[4];
        // A key is a bare array without member names, so Reader's Number cannot be used and its
        // type and range checks are repeated here.
        for (size_t p = 0; p < 4; ++p) {
            if (!row[p].is_number()) return reader.Fail(keyPath, "must be [time, x, y, z] of numbers");
            const double number = row[p].get<double>();
            if (!(number >= -3.0e38 && number <= 3.0e38)) return reader.Fail(keyPath, "is out of range");
            parts[p] = static_cast<float>(number);
        }
        key.time = parts[0];
        key.value = Vector3(parts[1], parts[2], parts[3]);
        // Both ends are allowed: in a clip of length 2, a key at 0 and one at 2 both pass.
        if (key.time < 0 || key.time > length) return reader.Fail(keyPath, "key time must lie within the clip's length");
        // Compared after narrowing to float, as sampling will see them: 1.0 followed by 1.00000001
        // is refused because both become the same float.
        if (!track.keys.empty() && !(key.time > track.keys.back().time))
            return reader.Fail(keyPath, "key times must increase");
        track.keys.push_back(key);
    }
    return true;
}

// Fills the clip step by step, so after a failure it is left half filled and the caller must
// discard it.
bool ReadClip(Reader& reader, const Json& json, const std::string& path, AnimationClip& clip) {
    if (!reader.Members(json, path, {"name", "length", "loop", "tracks"}, {"events"})) return false;
    if (!reader.String(json, path, "name", clip.name) || !reader.Number(json, path, "length", clip.length) ||
        !reader.Bool(json, path, "loop", clip.loop) || !reader.Array(json, path, "tracks")) {
        return false;
    }
    // Checked before the tracks and events, because their times are measured against this length.
    if (!(clip.length > 0)) return reader.Fail(Member(path, "length"), "must be above 0 seconds");
    const Json& tracks = json.at("tracks");
    for (size_t i = 0; i < tracks.size(); ++i) {
        const std::string trackPath = Indexed(path, "tracks", i);
        AnimationTrack track;
        if (!reader.Members(tracks[i], trackPath, {"joint", "property", "keys"}) ||
            !reader.String(tracks[i], trackPath, "joint", track.joint) ||
            !reader.Choice(tracks[i], trackPath, "property", PROPERTIES, track.property) ||
            !reader.Array(tracks[i], trackPath, "keys") ||
            !ReadKeys(reader, tracks[i].at("keys"), Member(trackPath, "keys"), clip.length, track)) {
            return false;
        }
        // One joint may have a position, a rotation and a scale track, but not two of the same
        // kind. The track is added only after this loop, so it is never compared with itself.
        for (const AnimationTrack& other : clip.tracks) {
            if (other.joint == track.joint && other.property == track.property)
                return reader.Fail(trackPath, "a second " + std::string(AnimationPropertyName(track.property)) +
                                                  " track of joint " + Quoted(track.joint));
        }
        clip.tracks.push_back(std::move(track));
    }
    if (json.contains("events")) {
        if (!reader.Array(json, path, "events")) return false;
        const Json& events = json.at("events");
        for (size_t i = 0; i < events.size(); ++i) {
            const std::string eventPath = Indexed(path, "events", i);
            AnimationEventMark mark;
            if (!reader.Members(events[i], eventPath, {"time", "name"}) ||
                !reader.Number(events[i], eventPath, "time", mark.time) ||
                !reader.String(events[i], eventPath, "name", mark.name)) {
                return false;
            }
            if (mark.time < 0 || mark.time > clip.length)
                return reader.Fail(Member(eventPath, "time"), "must lie within the clip's length");
            clip.events.push_back(std::move(mark));
        }
    }
    // Must come last, when all keys and events are in place. It also sorts the events, which is
    // why the file may list them in any order while keys must already increase.
    clip.Prepare();
    return true;
}

// Reads the type before the default, because the type decides which JSON values are accepted.
// Every default ends up as a float: true becomes 1 and false 0.
bool ReadParameter(Reader& reader, const Json& json, const std::string& path, AnimatorParameter& parameter) {
    if (!reader.Members(json, path, {"name", "type", "default"}) || !reader.String(json, path, "name", parameter.name) ||
        !reader.Choice(json, path, "type", PARAMETER_TYPES, parameter.type)) {
        return false;
    }
    const Json& value = json.at("default");
    switch (parameter.type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            if (!value.is_boolean()) return reader.Fail(Member(path, "default"), "must be true or false");
            parameter.defaultValue = value.get<bool>() ? 1.0f : 0.0f;
            return true;
        case AnimatorParameterType::Int:
            // A number written with a decimal point, such as 3.0, is held as floating point by the
            // JSON library and is refused here.
            if (!value.is_number_integer()) return reader.Fail(Member(path, "default"), "must be a whole number");
            // Up to 16777216 either way, every whole number has an exact float; 16777217 would
            // round to 16777216. Unsigned values are tested as unsigned, since a very large one
            // read as int64_t would turn negative and be reported or stored wrongly.
            if (value.is_number_unsigned() ? value.get<uint64_t>() > 16777216u
                                           : (value.get<int64_t>() < -16777216 || value.get<int64_t>() > 16777216)) {
                return reader.Fail(Member(path, "default"), "is out of range");
            }
            parameter.defaultValue = static_cast<float>(value.get<int64_t>());
            return true;
        case AnimatorParameterType::Float:
            return reader.Number(json, path, "default", parameter.defaultValue);
    }
    return true;
}

bool ReadCondition(Reader& reader, const Json& json, const std::string& path, AnimatorCondition& condition) {
    if (!reader.Members(json, path, {"parameter", "mode"}, {"threshold"}) ||
        !reader.String(json, path, "parameter", condition.parameter) ||
        !reader.Choice(json, path, "mode", MODES, condition.mode)) {
        return false;
    }
    // If and IfNot take no threshold, while the other modes require one. Members can only treat it
    // as optional, so the rule that depends on the mode is enforced here, in both directions.
    const bool comparison = condition.mode != AnimatorConditionMode::If && condition.mode != AnimatorConditionMode::IfNot;
    if (comparison && !json.contains("threshold")) return reader.Fail(Member(path, "threshold"), "missing");
    if (!comparison && json.contains("threshold"))
        return reader.Fail(Member(path, "threshold"), "not used by mode " + Quoted(json.at("mode").get<std::string>()));
    return !comparison || reader.Number(json, path, "threshold", condition.threshold);
}

// Checks the shape and types of a controller's entries. Names that point at other entries, such as
// defaultState or a transition's from and to, are stored as text without being looked up here.
bool ReadController(Reader& reader, const Json& json, const std::string& path, AnimatorController& controller) {
    if (!reader.Members(json, path, {"name", "defaultState", "parameters", "states", "transitions"}) ||
        !reader.String(json, path, "name", controller.name) ||
        !reader.String(json, path, "defaultState", controller.defaultState) ||
        !reader.Array(json, path, "parameters") || !reader.Array(json, path, "states") ||
        !reader.Array(json, path, "transitions")) {
        return false;
    }
    const Json& parameters = json.at("parameters");
    for (size_t i = 0; i < parameters.size(); ++i) {
        AnimatorParameter parameter;
        if (!ReadParameter(reader, parameters[i], Indexed(path, "parameters", i), parameter)) return false;
        controller.parameters.push_back(std::move(parameter));
    }
    const Json& states = json.at("states");
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string statePath = Indexed(path, "states", i);
        AnimatorState state;
        if (!reader.Members(states[i], statePath, {"name", "clip", "speed"}, {"speedParameter"}) ||
            !reader.String(states[i], statePath, "name", state.name) ||
            !reader.String(states[i], statePath, "clip", state.clip) ||
            !reader.Number(states[i], statePath, "speed", state.speed)) {
            return false;
        }
        // Leaving the member out is fine, but when it is present it must be a string that is not
        // empty.
        if (states[i].contains("speedParameter") &&
            !reader.String(states[i], statePath, "speedParameter", state.speedParameter)) {
            return false;
        }
        controller.states.push_back(std::move(state));
    }
    const Json& transitions = json.at("transitions");
    for (size_t i = 0; i < transitions.size(); ++i) {
        const std::string transitionPath = Indexed(path, "transitions", i);
        const Json& entry = transitions[i];
        AnimatorTransition transition;
        if (!reader.Members(entry, transitionPath, {"from", "to", "duration"}, {"exitTime", "conditions"}) ||
            !reader.String(entry, transitionPath, "from", transition.from) ||
            !reader.String(entry, transitionPath, "to", transition.to) ||
            !reader.Number(entry, transitionPath, "duration", transition.duration)) {
            return false;
        }
        if (entry.contains("exitTime")) {
            // Read into a local first, so transition.exitTime is assigned only when the member is
            // present and valid.
            float exitTime = 0;
            if (!reader.Number(entry, transitionPath, "exitTime", exitTime)) return false;
            transition.exitTime = exitTime;
        }
        // An empty array passes and adds nothing, the same as leaving the member out.
        if (entry.contains("conditions")) {
            if (!reader.Array(entry, transitionPath, "conditions")) return false;
            const Json& conditions = entry.at("conditions");
            for (size_t c = 0; c < conditions.size(); ++c) {
                AnimatorCondition condition;
                if (!ReadCondition(reader, conditions[c], Indexed(transitionPath, "conditions", c), condition)) return false;
                transition.conditions.push_back(std::move(condition));
            }
        }
        controller.transitions.push_back(std::move(transition));
    }
    return true;
}

}  // namespace

// Returns true and replaces out on success. On failure it returns false, describes the first fault
// in error and leaves out as it was; error is not cleared on success, so the return value is what
// tells the two apart.
bool AnimationLibrary::FromJson(std::string_view text, AnimationLibrary& out, std::string& error) {
    Reader reader(error);
    // Has to run before the parse, which is the step the depth limit protects.
    if (!WithinDepth(text)) return reader.Fail("", "nests deeper than " + std::to_string(MAX_DEPTH) + " arrays and objects");
    // The last argument turns off exceptions, so bad syntax comes back as a discarded value,
    // tested next.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return reader.Fail("", "not valid JSON");
    if (!reader.Members(root, "", {"clips", "controllers"}) || !reader.Array(root, "", "clips") ||
        !reader.Array(root, "", "controllers")) {
        return false;
    }
    AnimationLibrary library;
    const Json& clips = root.at("clips");
    for (size_t i = 0; i < clips.size(); ++i) {
        auto clip = std::make_shared<AnimationClip>();
        const std::string path = Indexed("", "clips", i);
        if (!ReadClip(reader, clips[i], path, *clip)) return false;
        // Looked up before the clip is added, so it is compared only with earlier ones.
        // Controllers below follow the same order, and a clip and a controller may share a name.
        if (library.FindClip(clip->name)) return reader.Fail(path + ".name", "duplicate clip " + Quoted(clip->name));
        library.clips.push_back(std::move(clip));
    }
    const Json& controllers = root.at("controllers");
    for (size_t i = 0; i < controllers.size(); ++i) {
        auto controller = std::make_shared<AnimatorController>();
        const std::string path = Indexed("", "controllers", i);
        if (!ReadController(reader, controllers[i], path, *controller)) return false;
        if (library.FindController(controller->name))
            return reader.Fail(path + ".name", "duplicate controller " + Quoted(controller->name));
        // Kept apart from error so that the controller's path can be put in front, giving a
        // message that starts like "controllers[1].".
        std::string bindError;
        if (!controller->Bind(library.clips, bindError)) {
            error = path + "." + bindError;
            return false;
        }
        library.controllers.push_back(std::move(controller));
    }
    // Everything was gathered in a local library, so earlier returns drop the partial result and
    // callers never see half a file.
    out = std::move(library);
    return true;
}

// Walks the list and compares names exactly, returning null if none matches. The returned pointer
// shares ownership, so a clip in use stays alive even if the library is replaced.
std::shared_ptr<const AnimationClip> AnimationLibrary::FindClip(std::string_view name) const {
    for (const auto& clip : clips) {
        if (clip->name == name) return clip;
    }
    return nullptr;
}

// Works like FindClip, with the same null result and shared ownership.
std::shared_ptr<const AnimatorController> AnimationLibrary::FindController(std::string_view name) const {
    for (const auto& controller : controllers) {
        if (controller->name == name) return controller;
    }
    return nullptr;
}

}  // namespace Platform
