/*
 * Carries a rewarded-ad offer from the request to the doubled payout. Request raises the loading
 * overlay and asks for the ad; if the screen still exists when the answer comes, its callback runs
 * and the overlay is left to TakeReward or TakeFailure, otherwise the overlay is put right on the
 * spot. Both of those clear the awaiting flag and return whether it was set, so one request is
 * honoured at most once. DoubleMoney is a separate routine for the payout.
 */
#include "minigames/framework/double_rewards_offer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "minigames/framework/reward_coins.h"
#include "platform/log/log.h"
#include "platform/math/math_util.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"
#include "services/ad_overlay.h"
#include "services/sdk_manager.h"
#include "util/easing.h"

namespace Velmora {

namespace {

AdOverlay* Overlay() {
    AdOverlay* overlay = AdOverlay::Find();
    if (overlay == nullptr) Platform::Log::Error("No ad overlay to show the double-rewards ad's state");
    return overlay;
}

}  // namespace

void DoubleRewardsOffer::Request(Platform::Ref<Platform::Component> screen, std::function<void()> rewarded,
                                 std::function<void()> failed) {
    // Set before the ad is asked for, as is the loading screen below, so that even an immediate
    // answer finds both in place.
    awaitingAd = true;
    SDKManager& sdk = SDKManager::Instance();
    sdk.SendDesignEvent("Pressed2XRewards", 0.0f);
    if (AdOverlay* overlay = Overlay()) overlay->ShowLoadingScreen();
    // The ad may answer after the screen is gone.
    sdk.ShowRewardedAd(
        [screen, rewarded = std::move(rewarded)] {
            if (screen.Get() != nullptr) {
                rewarded();
            } else if (AdOverlay* overlay = Overlay()) {
                overlay->HideLoadingScreen();
            }
        },
        [screen, failed = std::move(failed)] {
            if (screen.Get() != nullptr) {
                failed();
            } else if (AdOverlay* overlay = Overlay()) {
                overlay->HideLoadingScreen();
                overlay->ShowErrorScreen();
            }
        });
    sdk.SetCrashlyticsKey("LastAd", "Double Rewards");
}

bool DoubleRewardsOffer::TakeReward() {
    if (AdOverlay* overlay = Overlay()) overlay->HideLoadingScreen();
    const bool awaited = awaitingAd;
    awaitingAd = false;
    return awaited;
}

// The error screen shows even when the answer is no longer awaited; only the return value tells
// the two cases apart.
bool DoubleRewardsOffer::TakeFailure() {
    if (AdOverlay* overlay = Overlay()) {
        overlay->HideLoadingScreen();
        overlay->ShowErrorScreen();
    }
    if (!awaitingAd) return false;
    awaitingAd = false;
    return true;
}

Platform::Routine DoubleRewardsOffer::DoubleMoney(int32_t& moneyEarned, RewardCoins& coins,
                                                  Platform::Ref<Platform::RectTransform> moneyEarnContainer,
                                                  std::function<void(int64_t)> setMoneyText) {
    co_await Platform::Seconds(0.5f);
    const int32_t a0 = moneyEarned;
    // Doubled in 64 bits and then clamped: 1,500,000,000 would become 3,000,000,000 and is held at
    // 2,147,483,647.
    moneyEarned = static_cast<int32_t>(std::clamp<int64_t>(2 * int64_t{a0}, std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<int32_t>::max()));
    coins.Collect(moneyEarned);
    float timer = 0.0f;
    while (timer < 1.0f) {
        // The timer runs at double speed, so the count-up takes about half a second.
        timer += 2.0f * Platform::Time::DeltaTime();
        if (moneyEarnContainer != nullptr) {
            const float s = 1.2f - 0.2f * Easing::Elastic::Out(timer);
            moneyEarnContainer->SetLocalScale(Platform::Vector3(s, s, s));
        }
        // Clamping makes the last step land on the full amount. From 200 to 400, a timer of 0.25
        // shows 250.
        const double shown =
            static_cast<double>(a0) + static_cast<double>(moneyEarned - int64_t{a0}) * Platform::Clamp01(timer);
        setMoneyText(static_cast<int64_t>(std::nearbyint(shown)));  // halves to even
        co_await Platform::NextFrame();
    }
    co_await Platform::Seconds(1.0f);
}

}  // namespace Velmora
