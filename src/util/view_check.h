#pragma once
// A component's view is the typed set of scene parts its builder hands it once, through Bind. The
// check runs there and only there: every part must be present, so the component's per-frame code
// uses its parts as they are. A missing part is an error naming the component and the part.
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/ref.h"

namespace Velmora {

class ViewCheck {
public:
    explicit ViewCheck(std::string_view component) : component(component) {}

    template <class T>
    ViewCheck& Part(std::string_view name, const Platform::Ref<T>& part) {
        if (part == nullptr) Missing(name);
        return *this;
    }
    // A row of parts: exactly count of them, every one present.
    template <class T>
    ViewCheck& Parts(std::string_view name, const std::vector<Platform::Ref<T>>& parts, size_t count) {
        if (parts.size() != count) {
            Missing(std::string(name) + " (" + std::to_string(parts.size()) + " of " + std::to_string(count) +
                    ")");
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i] == nullptr) Missing(std::string(name) + "[" + std::to_string(i) + "]");
        }
        return *this;
    }

    bool Passed() const { return passed; }

private:
    void Missing(std::string_view name) {
        Platform::Log::Error(component + " view: the part \"" + std::string(name) + "\" is missing");
        passed = false;
    }

    std::string component;
    bool passed = true;
};

// Binds a view that lists its own parts (a const member template DescribeParts(check) calling
// check.Part / check.Parts for each): the view is taken only when every part is present, so a
// component that failed to bind keeps the view it had and says so through bound.
template <class View>
bool BindView(std::string_view component, const View& parts, View& view, bool& bound) {
    ViewCheck check(component);
    parts.DescribeParts(check);
    bound = check.Passed();
    if (bound) view = parts;
    return bound;
}

// For the builders of the game's own scenes: a view that does not bind is a defect of the shipped
// code, so the build stops there rather than running a screen with holes in it.
[[noreturn]] void AbortSceneBuild(std::string_view reason);

template <class Component, class View>
Component& BindOrAbort(Component& component, const View& view) {
    if (!component.Bind(view)) AbortSceneBuild("a view is missing parts (see the errors above)");
    return component;
}

}  // namespace Velmora
