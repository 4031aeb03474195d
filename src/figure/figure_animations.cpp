/*
 * Turns the text of the figures' animation file into a library, refuses it unless it suits the
 * figures, and keeps one parsed copy for the run. ParseFigureAnimations does the checking on a
 * local library and stops at the first fault, which goes to DataFail. LoadFigureAnimations feeds
 * it the shipped file and stores the result in a function-local static. FigureAnimations and
 * FigureController read from there, loading on first use.
 */
#include "figure/figure_animations.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "data/data_file.h"
#include "data/shipped_data.h"
#include "figure/character_figures.h"

namespace Velmora {

using namespace Platform;

namespace {

// An empty optional means that nothing has loaded yet. Being local to the function, it is built at
// the first call and not at program start.
std::optional<AnimationLibrary>& LoadedAnimations() {
    static std::optional<AnimationLibrary> library;
    return library;
}

bool IsFigureJoint(std::string_view path) {
    return std::find(FIGURE_JOINTS.begin(), FIGURE_JOINTS.end(), path) != FIGURE_JOINTS.end();
}

bool HasParameter(const AnimatorController& controller, std::string_view name, AnimatorParameterType type) {
    const int index = controller.FindParameter(name);
    return index >= 0 && controller.parameters[static_cast<size_t>(index)].type == type;
}

}  // namespace

bool ParseFigureAnimations(std::string_view text, std::string_view file, AnimationLibrary& out) {
    AnimationLibrary library;
    std::string error;
    if (!AnimationLibrary::FromJson(text, library, error)) {
        // The library's error is split at its first ": " into field and reason, so "clips[0]: bad"
        // gives "clips[0]" and "bad". Without that separator the whole text is the reason.
        const size_t colon = error.find(": ");
        if (colon == std::string::npos) return DataFail(file, "(root)", error);
        return DataFail(file, error.substr(0, colon), error.substr(colon + 2));
    }
    for (size_t c = 0; c < library.clips.size(); ++c) {
        const AnimationClip& clip = *library.clips[c];
        for (size_t t = 0; t < clip.tracks.size(); ++t) {
            if (!IsFigureJoint(clip.tracks[t].joint)) {
                return DataFail(file, "clips[" + std::to_string(c) + "].tracks[" + std::to_string(t) + "].joint",
                                "\"" + clip.tracks[t].joint + "\" is no joint of the figures");
            }
        }
    }
    const std::shared_ptr<const AnimatorController> figure = library.FindController(FIGURE_CONTROLLER);
    if (!figure) return DataFail(file, "controllers", "no \"Figure\" controller");
    for (std::string_view state : FIGURE_STATES) {
        if (figure->FindState(state) < 0) {
            return DataFail(file, "controllers \"Figure\".states", "no state \"" + std::string(state) + "\"");
        }
    }
    for (std::string_view trigger : FIGURE_TRIGGERS) {
        if (!HasParameter(*figure, trigger, AnimatorParameterType::Trigger)) {
            return DataFail(file, "controllers \"Figure\".parameters", "no trigger \"" + std::string(trigger) + "\"");
        }
    }
    for (std::string_view name : FIGURE_FLOATS) {
        if (!HasParameter(*figure, name, AnimatorParameterType::Float)) {
            return DataFail(file, "controllers \"Figure\".parameters", "no float \"" + std::string(name) + "\"");
        }
    }
    // Relies on the FIGURE_STATES loop having already refused a file without "Waking Up"; a
    // negative result would turn into a huge index here.
    const AnimatorState& waking = figure->states[static_cast<size_t>(figure->FindState("Waking Up"))];
    const auto& events = waking.motion->events;
    // The small margin absorbs float rounding: in a clip of 2 seconds an event at 1.99995 passes
    // and one at 1.5 does not.
    const bool wakes = std::any_of(events.begin(), events.end(), [&](const AnimationEventMark& mark) {
        return mark.name == WOKE_UP_EVENT && mark.time >= waking.motion->length - 1e-4f;
    });
    if (!wakes) return DataFail(file, "clips \"" + waking.motion->name + "\".events", "no \"WokeUp\" at its end");
    out = std::move(library);
    return true;
}

bool LoadFigureAnimations() {
    if (LoadedAnimations()) return true;
    std::string text;
    AnimationLibrary library;
    if (!ReadShippedFile(FIGURE_ANIMATIONS_FILE, text) ||
        !ParseFigureAnimations(text, FIGURE_ANIMATIONS_FILE, library)) {
        return false;
    }
    // Stored only after a full parse, so a failed attempt leaves the optional empty and the next
    // call tries again.
    LoadedAnimations() = std::move(library);
    return true;
}

const AnimationLibrary& FigureAnimations() {
    if (!LoadedAnimations()) RequireShippedData(LoadFigureAnimations, "figure animations");
    return *LoadedAnimations();
}

std::shared_ptr<const AnimatorController> FigureController() {
    return FigureAnimations().FindController(FIGURE_CONTROLLER);
}

}  // namespace Velmora
