#pragma once
// The idle screen's revenue bar: money per second against the current job's revenue target, the job
// titles, and the promotion on offer once the target is met with no need below half. The pop-up
// offers a promotion once per level; after that the offer stays on the bar's upgrade button.
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "platform/events/event.h"
#include "platform/events/static_event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Button;
class Image;
class Text;
}  // namespace Platform

namespace Velmora {

using PromotionEvent = Platform::StaticEvent<>;

// The bar's parts, built by content/revenue_bar_view.h.
struct RevenueLevelBarUIView {
    Platform::Ref<Platform::Image> fill;     // the revenue actually earned, as a fraction of the target
    Platform::Ref<Platform::Image> redFill;  // the revenue full needs would earn
    Platform::Ref<Platform::Text> currentTitle;
    Platform::Ref<Platform::Text> currentRevenue;
    Platform::Ref<Platform::Text> nextJobTitle;
    Platform::Ref<Platform::Text> promotionAvailableText;
    Platform::Ref<Platform::Image> promotionAvailableOutline;
    Platform::Ref<Platform::Image> promotionAvailableFill;
    Platform::Ref<Platform::Button> upgradeButton;

    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("fill", fill);
        c.Part("redFill", redFill);
        c.Part("currentTitle", currentTitle);
        c.Part("currentRevenue", currentRevenue);
        c.Part("nextJobTitle", nextJobTitle);
        c.Part("promotionAvailableText", promotionAvailableText);
        c.Part("promotionAvailableOutline", promotionAvailableOutline);
        c.Part("promotionAvailableFill", promotionAvailableFill);
        c.Part("upgradeButton", upgradeButton);
    }
};

class RevenueLevelBarUI : public Platform::Component {
public:
    // Raised whenever a check finds a promotion on offer; the pop-up decides whether to show itself.
    static PromotionEvent OnPromotionAvailable;

    // False, with an error per missing part, unless every part is present.
    bool Bind(const RevenueLevelBarUIView& parts);
    const RevenueLevelBarUIView& View() const { return view; }

    void CheckForLevelUp();
    void CheckForLevelUp(const std::string& uuid);
    void HandleStateChange(GameState state);
    void HandleLevelUp(int32_t value, int32_t total);
    void HandlePopupDismissed();
    void EnableUpgradeButton();
    void HandlePromotionPressed();

    bool PromotionTextShown() const;
    bool UpgradeButtonShown() const;
    bool NextJobTitleShown() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void RefreshTitles();
    void OfferPromotion();
    void WithdrawPromotion();
    void ShowRevenue(double moneyPerSecond);
    Platform::Routine RevealUpgradeButton();

    RevenueLevelBarUIView view;
    bool bound = false;
    // The revenue text is rebuilt only when what it shows changes: the needs drain every frame, and
    // a string built per frame would allocate in a steady idle frame.
    int64_t shownRevenueKey = INT64_MIN;
    std::string revenueText;
    std::string titleText;
    Platform::Subscription taskUpgraded;
    Platform::Subscription taskUnlocked;
    Platform::Subscription stateChanged;
    Platform::Subscription levelUp;
    Platform::Subscription popupDismissed;
    Platform::Subscription promotePressed;
};

// The key that changes exactly when BigNumberHelper::ShortHand(v, "0.00") changes: hundredths below a
// thousand, then tenths of the thousands group's mantissa, tagged with the group.
int64_t RevenueTextKey(double moneyPerSecond);

}  // namespace Velmora
