#pragma once
// The result screen shown over the scene when a minigame ends: stars, need changes, productivity and
// money, continue or double by a rewarded ad; pays the rewards and reports when it is gone.
//
// The money rides on coins (reward_coins.h); whatever the player collected but no coin carries yet is
// paid when the screen tidies up or is switched off, so a result always pays exactly what it showed.
// The "2x Rewards" ad is asked for and answered by the offer (double_rewards_offer.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/static_event.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "minigames/framework/double_rewards_offer.h"
#include "minigames/framework/reward_coins.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class ObjectTemplate;
class RectTransform;
class Text;
class Transform;
}  // namespace Platform

namespace Velmora {

class Minigame;

using WinScreenEvent = Platform::StaticEvent<Platform::Ref<Minigame>>;

// A picture drawn as an icon-font glyph: the glyph and the colour it is drawn in before any tint.
struct IconSprite {
    std::string glyph;
    Platform::Color color = Platform::Color::White();
};

// A title banner: its caption and the colour of the rounded banner behind it.
struct TitleSprite {
    std::string caption;
    Platform::Color color = Platform::Color::White();
};

// The screen's parts, built by minigames/framework/win_lose_view.h.
struct WinLoseUIView {
    // The backdrop over the scene; its authored colour is the one the opening fades in.
    Platform::Ref<Platform::Image> bgFade;
    // The result card; its authored height is the one with everything on it.
    Platform::Ref<Platform::RectTransform> panelRect;
    Platform::Ref<Platform::Image> titleImage;
    Platform::Ref<Platform::Text> titleText;
    // The star slots, where the level-up stars start from, and each slot's outline star.
    std::vector<Platform::Ref<Platform::RectTransform>> stars;
    std::vector<Platform::Ref<Platform::Text>> starImages;
    // The filled star that drops into each slot.
    std::vector<Platform::Ref<Platform::Text>> starImages_b;
    // The row the need-change icons are spawned into.
    Platform::Ref<Platform::Transform> needChangeContainer;
    Platform::Ref<Platform::GameObject> productivityContainer;
    Platform::Ref<Platform::Image> productivityFill;
    Platform::Ref<Platform::Image> productivityFillFollow;
    Platform::Ref<Platform::Text> productivityRate;
    Platform::Ref<Platform::RectTransform> moneyEarnContainer;
    Platform::Ref<Platform::Text> earnedMoneyText;
    Platform::Ref<Platform::Button> continueButton;
    Platform::Ref<Platform::Text> continueButtonText;
    Platform::Ref<Platform::Button> doubleRewardsButton;
    // The layer of stars that fly to the level bar in the chores mode, one per slot.
    Platform::Ref<Platform::GameObject> levelStarAnim;
    std::vector<Platform::Ref<Platform::RectTransform>> levelupStars;

    // Every part Bind checks, by the name its error gives.
    template <class Check>
    void DescribeParts(Check& c) const;
};

class WinLoseUI : public Platform::Component {
public:
    // Raised once per shown result, when the screen is gone.
    static WinScreenEvent OnWinScreenDismissed;

    static constexpr float CHORES_PANEL_HEIGHT = 360.0f;
    static constexpr float NO_MONEY_HEIGHT_CUT = 100.0f;
    static constexpr int32_t MONEY_PER_COIN = RewardCoins::MONEY_PER_COIN;
    static constexpr int32_t MAX_COINS = RewardCoins::MAX_COINS;
    static constexpr float COIN_INTERVAL = RewardCoins::COIN_INTERVAL;
    static constexpr float COIN_SPREAD = RewardCoins::COIN_SPREAD;
    // The star slots on the card, and the level-up stars flying from them.
    static constexpr size_t STAR_COUNT = 3;

    // Before the screen wakes; false, with an error per missing part, unless every part is present.
    bool Bind(const WinLoseUIView& parts);
    const WinLoseUIView& View() const { return view; }

    // The money counter, outside this screen's tree: it may be gone, and then the money is paid at once.
    Platform::Ref<Platform::RectTransform> moneyTarget;
    // Looked up under the need icon's registered name when not set.
    std::shared_ptr<const Platform::ObjectTemplate> needChangePrefab;
    std::shared_ptr<const Platform::ObjectTemplate> moneySpritePrefab;
    IconSprite starFilled;
    IconSprite starOutline;
    TitleSprite niceTryImage;
    TitleSprite successImage;

    // State.
    Platform::Ref<Minigame> activeMinigame;
    float defaultHeight = 0.0f;
    int32_t moneyEarned = 0;

    void HandleMinigameComplete(Minigame* game, bool overrideUI);
    void HandleContinuePressed();
    void HandleDoubleRewards();
    void HandleDoubleRewardComplete();
    void HandleRewardsFail();
    void HandleLevelupComplete();

    // Collected by the player but not yet handed to a coin.
    int32_t UnpaidMoney() const { return rewardCoins.UnpaidMoney(); }
    bool Showing() const { return showing; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Platform::Routine OpeningSequence(int32_t baseMoney);
    Platform::Routine StarFillIn(size_t slot);
    Platform::Routine ProductivityAnimation();
    Platform::Routine MoneyCount(int32_t baseMoney);
    Platform::Routine ClosingSequence(bool doubleRewards);
    void SpawnNeedIcons();
    void SetTitle(const TitleSprite& title);
    void SetButtonsShown(bool continueShown, bool doubleShown);
    void SetMoneyText(int64_t amount);
    void TidyUp();
    void Dismiss();

    WinLoseUIView view;
    bool bound = false;
    // The backdrop's authored colour: the shrink fades the backdrop out, the opening brings this back.
    Platform::Color bgColor = Platform::Color::Clear();
    std::string activeMinigameName;
    int32_t starsShown = 0;
    bool showing = false;
    // The buttons are up and the player has not chosen yet.
    bool choosing = false;
    bool dismissPending = false;
    // Driven by this screen's routines, so they stop with it.
    RewardCoins rewardCoins;
    DoubleRewardsOffer doubleRewardsOffer;
    Platform::Subscription minigameCompleted;
    Platform::Subscription levelupDismissed;
    Platform::Subscription continueClicked;
    Platform::Subscription doubleClicked;
};

// Out of the view, so the rows can be held to the screen's star count.
template <class Check>
void WinLoseUIView::DescribeParts(Check& c) const {
    c.Part("bgFade", bgFade);
    c.Part("panelRect", panelRect);
    c.Part("titleImage", titleImage);
    c.Part("titleText", titleText);
    c.Parts("stars", stars, WinLoseUI::STAR_COUNT);
    c.Parts("starImages", starImages, WinLoseUI::STAR_COUNT);
    c.Parts("starImages_b", starImages_b, WinLoseUI::STAR_COUNT);
    c.Part("needChangeContainer", needChangeContainer);
    c.Part("productivityContainer", productivityContainer);
    c.Part("productivityFill", productivityFill);
    c.Part("productivityFillFollow", productivityFillFollow);
    c.Part("productivityRate", productivityRate);
    c.Part("moneyEarnContainer", moneyEarnContainer);
    c.Part("earnedMoneyText", earnedMoneyText);
    c.Part("continueButton", continueButton);
    c.Part("continueButtonText", continueButtonText);
    c.Part("doubleRewardsButton", doubleRewardsButton);
    c.Part("levelStarAnim", levelStarAnim);
    c.Parts("levelupStars", levelupStars, WinLoseUI::STAR_COUNT);
}

}  // namespace Velmora
