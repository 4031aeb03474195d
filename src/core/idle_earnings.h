#pragma once
// The offline-earnings popup: the game manager announces what was earned while the game was away; the
// popup adds it to whatever still waits, caps the sum at the level's limit, shows it, and pays it only
// when the player continues. What waits is saved, so a run that ends before the player continues
// shows it again on the next start.
#include <cstdint>

#include "platform/events/static_event.h"
#include "platform/math/color.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace Platform

namespace Velmora {

using IdleEvent = Platform::StaticEvent<int32_t>;  // (money)

// The popup's parts, built by content/idle_earnings_view.h.
struct IdleEarningsView {
    // The whole popup, shown while it is open.
    Platform::Ref<Platform::GameObject> container;
    Platform::Ref<Platform::RectTransform> panel;
    Platform::Ref<Platform::RectTransform> moneyEarnedShine;
    Platform::Ref<Platform::Text> moneyText;
    Platform::Ref<Platform::Text> maxEarningsText;
    Platform::Ref<Platform::Button> continueButton;
    Platform::Ref<Platform::Image> bgImage;
    Platform::Ref<Platform::RawImage> scrollingMoney;

    // Every part Bind checks, by the name its error gives.
    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("container", container);
        c.Part("panel", panel);
        c.Part("moneyEarnedShine", moneyEarnedShine);
        c.Part("moneyText", moneyText);
        c.Part("maxEarningsText", maxEarningsText);
        c.Part("continueButton", continueButton);
        c.Part("bgImage", bgImage);
        c.Part("scrollingMoney", scrollingMoney);
    }
};

class IdleEarnings : public Platform::Component {
public:
    // Raised by the game manager's load step with the offer for one absence (already within the
    // level's cap; the popup caps again what waits in sum).
    static IdleEvent OnIdleMoneyEarned;

    // False, with an error per missing part, unless every part is present.
    bool Bind(const IdleEarningsView& parts);
    const IdleEarningsView& View() const { return view; }
    Platform::Color bgImageColor{0.0f, 0.0f, 0.0f, 0.6f};
    // The capped amount waiting to be paid.
    int32_t moneyEarned = 0;

    // Adds this amount to what waits (the sum within the current level's cap, never less than what
    // already waited), saves it, shows it and (re)opens.
    void Show(int32_t money);
    // Pays the waiting amount and closes.
    void Continue();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // Takes over what an earlier run left waiting; once per run, before the first change.
    void RestoreWaiting();
    void Open();
    Platform::Routine OpenAnimation();
    Platform::Routine CloseAnimation();

    // The pattern's colour as found at the first opening. The animations fade towards and away from
    // it; taking the colour found at every opening would, after one close, blend from clear to clear.
    Platform::Color moneyColor = Platform::Color::White();
    bool moneyColorKnown = false;
    bool waitingRestored = false;
    // Between an opening and the continue that pays.
    bool open = false;
    IdleEarningsView view;
    bool bound = false;
    Platform::Subscription idleMoneyEarned;
    Platform::Subscription continueClicked;
};

}  // namespace Velmora
