#pragma once
// One tab of the idle screen's bottom panel. The selected tab is outlined and not clickable; a click
// on the other one runs its action and plays a short pop that fades its face from white to its colour.
#include <functional>

#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_events.h"

namespace Platform {
class Image;
class RectTransform;
class Transform;
}  // namespace Platform

namespace Velmora {

struct TabButtonView {
    Platform::Ref<Platform::Transform> outline;
    Platform::Ref<Platform::Image> outlineImage;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("outline", outline);
        c.Part("outlineImage", outlineImage);
    }
};

class TabButton : public Platform::Component, public Platform::IPointerClickHandler {
public:
    static constexpr float CLICK_SECONDS = 0.5f;

    bool Bind(const TabButtonView& parts);
    const TabButtonView& View() const { return view; }

    bool isInteractive = false;
    std::function<void()> onClickEvent;
    // Taken at start: the tab's own image, its authored colour and its rectangle.
    Platform::Ref<Platform::Image> image;
    Platform::Ref<Platform::RectTransform> rect;
    Platform::Color defaultColor = Platform::Color::White();

    // A tab that starts disabled is the clickable one (no outline); the selected tab is initialised
    // with false.
    void Init(std::function<void()> onClick, bool startDisabled);
    void DisableOutline();
    // Outlined and not clickable: the panel selects a tab from code too (coming back from a minigame).
    void ShowSelected();
    bool Animating() const { return animating; }

    void OnPointerClick(Platform::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void TakeParts();
    void StepClick();

    TabButtonView view;
    bool bound = false;
    bool partsTaken = false;
    bool animating = false;
    float timer = 0.0f;
};

}  // namespace Velmora
