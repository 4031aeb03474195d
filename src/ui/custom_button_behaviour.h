#pragma once
// Press feedback and hold-to-repeat for a button: the contents grow and an overlay darkens while the
// finger is down; holding raises OnButtonHeld after 0.3 s and then about ten times a second.
#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_events.h"

namespace Platform {
class Button;
class Image;
class Transform;
}  // namespace Platform

namespace Velmora {

using CustomButtonEvent = Platform::Event<>;

struct CustomButtonBehaviourView {
    Platform::Ref<Platform::Image> buttonFillOverlay;
    Platform::Ref<Platform::Transform> contents;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("buttonFillOverlay", buttonFillOverlay);
        c.Part("contents", contents);
    }
};

class CustomButtonBehaviour : public Platform::Component,
                              public Platform::IPointerDownHandler,
                              public Platform::IPointerUpHandler {
public:
    static constexpr float FIRST_HOLD_SECONDS = 0.3f;
    static constexpr float REPEAT_SECONDS = 0.1f;
    static constexpr float PRESSED_SCALE = 1.2f;

    bool Bind(const CustomButtonBehaviourView& parts);

    CustomButtonEvent OnButtonHeld;

    float timer = 0.0f;
    bool isHeld = false;
    bool firstHoldEventTriggered = false;

    // True once for a press that ended after raising OnButtonHeld: the release of a hold is not also
    // a tap, so the button's click handler asks this and does nothing when it answers true.
    bool ConsumeHoldRelease();

    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    bool Ignored() const;

    CustomButtonBehaviourView view;
    bool bound = false;
    Platform::Ref<Platform::Button> buttonComponent;
    bool holdReleased = false;
};

}  // namespace Velmora
