#pragma once
// The result screen's need-change icon: one or two arrows up or down and the need's name.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Velmora {

class NeedChangeUIElement : public Platform::Component {
public:
    // A change beyond this (either way) earns the second arrow.
    static constexpr float BIG_CHANGE = 0.5f;

    Platform::Ref<Platform::Image> bgImage;
    // Drawn as a ring image: there is no outline effect on interface graphics.
    Platform::Ref<Platform::Image> outline;
    Platform::Ref<Platform::Text> needNameText;
    Platform::Ref<Platform::GameObject> increase1;
    Platform::Ref<Platform::GameObject> increase2;
    Platform::Ref<Platform::GameObject> decrease1;
    Platform::Ref<Platform::GameObject> decrease2;

    // A zero change is a caller's mistake: it is logged and only the name is set.
    void Init(float changeAmount, const std::string& needText);
};

}  // namespace Velmora
