#pragma once
// The result screen's "2x Rewards" offer: asks the ads front for a rewarded ad with the loading
// overlay up, takes the ad's answer off the overlay (down on a reward, the error screen on a failure),
// and counts the doubled money up on the money line.
//
// The screen owns one and hands it the screen's own handle: the ad may answer after the screen is
// gone, and then the offer only puts the overlay right.
#include <cstdint>
#include <functional>

#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class RectTransform;
}  // namespace Platform

namespace Velmora {

class RewardCoins;

class DoubleRewardsOffer {
public:
    // Asks for the ad; its answer reaches rewarded or failed while screen exists.
    void Request(Platform::Ref<Platform::Component> screen, std::function<void()> rewarded,
                 std::function<void()> failed);
    // The ad paid out: the loading overlay goes. Says whether the answer was still awaited.
    bool TakeReward();
    // The ad failed: the error overlay shows. Says whether the answer was still awaited.
    bool TakeFailure();
    // A new result, or the old one gone: a late answer is no longer awaited.
    void Withdraw() { awaitingAd = false; }
    // The player asked for the ad and its answer has not come.
    bool AwaitingAd() const { return awaitingAd; }

    // After a short pause doubles the collected moneyEarned (held to the 32-bit range), owes the coins
    // the doubled amount at once, and runs the money line up to it with a settling pop. moneyEarned
    // belongs to the screen whose routine this is, so it outlives the routine.
    Platform::Routine DoubleMoney(int32_t& moneyEarned, RewardCoins& coins,
                                  Platform::Ref<Platform::RectTransform> moneyEarnContainer,
                                  std::function<void(int64_t)> setMoneyText);

private:
    bool awaitingAd = false;
};

}  // namespace Velmora
