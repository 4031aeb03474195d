/*
 * Splits a result's money into shares, spawns one coin per share at short intervals and leaves
 * each coin to pay its own. Collect must come first with the same total, because the amount still
 * owed is what Fly draws down. Whatever is left when the loop ends, or when the flight is stopped
 * and the owner settles, is paid in one sum.
 */
#include "minigames/framework/reward_coins.h"

#include <algorithm>

#include "minigames/framework/money_sprite.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_template.h"
#include "platform/ui/rect_transform.h"
#include "progression/player_stats.h"
#include "services/sdk_manager.h"

namespace Velmora {

Platform::Routine RewardCoins::Fly(int32_t moneyEarned, Platform::Vector3 start,
                                   Platform::Ref<Platform::RectTransform> moneyTarget,
                                   std::shared_ptr<const Platform::ObjectTemplate> moneySpritePrefab,
                                   std::string activeMinigameName) {
    // One coin per 20 earned, at most 20; a small amount still flies on one coin, and the last coin
    // carries what the even split leaves over.
    int32_t n = std::min(moneyEarned / MONEY_PER_COIN, MAX_COINS);
    if (n == 0 && moneyEarned > 0) n = 1;
    // For 1013 earned, 1013 / 20 = 50 is capped to 20 coins of 50 each, and the last carries 1013
    // - 19 x 50 = 63.
    const int32_t share = n > 0 ? moneyEarned / n : 0;

    for (int32_t k = 0; k < n; ++k) {
        // Looked up again for each coin, since the counter can go away during the wait between two
        // coins.
        Platform::RectTransform* target = moneyTarget.Get();
        if (target == nullptr || moneySpritePrefab == nullptr) {
            Platform::Log::Error("No money counter or coin template for the result's coins; paying at once");
            break;
        }
        const int32_t amount = k == n - 1 ? unpaidMoney : share;
        Platform::GameObject& copy = moneySpritePrefab->Spawn(target->Parent());
        MoneySprite* coin = copy.GetComponentInChildren<MoneySprite>(true);
        Platform::RectTransform* rect = coin != nullptr ? coin->rect.Get() : nullptr;
        if (rect == nullptr) rect = dynamic_cast<Platform::RectTransform*>(&copy.transform());
        if (coin == nullptr || rect == nullptr) {
            Platform::Log::Error("The coin template has no coin on a rectangle; paying at once");
            Platform::Destroy(copy);
            break;
        }
        rect->SetPosition(start);
        const Platform::Vector2 spread =
            rect->AnchoredPosition() + MoneySprite::RandomDirection() * COIN_SPREAD;
        // The share leaves the debt in the same step that gives the coin its callback, with no
        // wait between, so stopping the routine cannot lose it or pay it twice.
        unpaidMoney -= amount;
        // The callback holds only the amount, so a coin can still pay after this object is gone.
        coin->Init(spread, Platform::Vector2(target->Position()),
                   [amount] { PlayerStats::Instance().AddMoneyNoAnalytics(amount, false); });
        co_await Platform::Seconds(COIN_INTERVAL);
    }
    SettleUnpaidMoney();
    SDKManager::Instance().SendCurencyEarnedEvent("MinigameWin", moneyEarned,
                                                  "MinigameWin_" + activeMinigameName);
}

void RewardCoins::SettleUnpaidMoney() {
    if (unpaidMoney == 0) return;
    const int32_t amount = unpaidMoney;
    // Cleared before paying, so a further call finds nothing owed.
    unpaidMoney = 0;
    PlayerStats::Instance().AddMoneyNoAnalytics(amount, false);
}

}  // namespace Velmora
