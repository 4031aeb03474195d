#pragma once
// A need drawn as its icon and fill. The result screen spawns this template for every need a play
// changed; the needs panel's element, in the interface above the framework, is what fills it.
namespace Velmora {

class NeedResource;

class NeedIcon {
public:
    static constexpr const char* TEMPLATE_NAME = "NeedUIElement";

    virtual ~NeedIcon() = default;
    // Shows this need, with no click action.
    virtual void ShowNeed(NeedResource* need) = 0;
};

}  // namespace Velmora
