#pragma once
// The pop-up that offers a promotion, at most once per level (the level it was last shown at is
// saved): accept levels up at once; later leaves the offer on the revenue bar's button.
#include "platform/events/event.h"
#include "platform/events/static_event.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace Velmora {

using PromotionPopupEvent = Platform::StaticEvent<>;

// The pop-up's parts, built by content/promotion_popup_view.h.
struct PromotionAvailableCanvasView {
    Platform::Ref<Platform::RectTransform> container;
    Platform::Ref<Platform::Text> curTitle;
    Platform::Ref<Platform::Text> nextTitle;
    Platform::Ref<Platform::Button> acceptButton;
    Platform::Ref<Platform::Button> laterButton;
    Platform::Ref<Platform::Image> bg;  // the full-screen backdrop

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("container", container);
        c.Part("curTitle", curTitle);
        c.Part("nextTitle", nextTitle);
        c.Part("acceptButton", acceptButton);
        c.Part("laterButton", laterButton);
        c.Part("bg", bg);
    }
};

class PromotionAvailableCanvas : public Platform::Component {
public:
    static constexpr float SHOW_SECONDS = 1.0f;
    static constexpr float HIDE_SECONDS = 1.0f;

    // Raised when the player postponed the offer (or it had been shown at this level already): the
    // revenue bar then shows its upgrade button.
    static PromotionPopupEvent OnPopupDismissed;

    // The backdrop's colour at full show.
    Platform::Color bgColor{0.0f, 0.0f, 0.0f, 0.6f};

    bool Bind(const PromotionAvailableCanvasView& parts);
    const PromotionAvailableCanvasView& View() const { return view; }

    void HandlePromotionAvailable();
    void HandlePromotionPressed();
    void HandleDelayPromotion();
    bool Showing() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void SetButtonsInteractable(bool interactable);
    Platform::Routine Show();
    Platform::Routine Hide(bool postponed);

    PromotionAvailableCanvasView view;
    bool bound = false;
    Platform::Subscription promotionAvailable;
    Platform::Subscription acceptClicked;
    Platform::Subscription laterClicked;
};

}  // namespace Velmora
