#pragma once
// The result's money on its way to the money counter, riding on coins. Each coin pays its own share
// when it lands (or when it is taken away first); whatever the player collected but no coin carries
// yet stays owed here until it is settled, so a result always pays exactly what it showed.
//
// The result screen owns one and runs its flight among the screen's own routines: they stop when the
// screen is switched off, and the screen settles what is still owed then.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/vector.h"
#include "platform/routines/routine.h"
#include "platform/scene/ref.h"

namespace Platform {
class ObjectTemplate;
class RectTransform;
}  // namespace Platform

namespace Velmora {

class RewardCoins {
public:
    static constexpr int32_t MONEY_PER_COIN = 20;
    static constexpr int32_t MAX_COINS = 20;
    static constexpr float COIN_INTERVAL = 0.1f;
    static constexpr float COIN_SPREAD = 50.0f;

    // The player collected this much: from here it is owed whatever happens to the screen.
    void Collect(int32_t amount) { unpaidMoney = amount; }

    // Puts moneyEarned on coins spawned at start (a world position) one by one, flying to target,
    // pays what no coin took, and reports the money as earned by the named minigame.
    Platform::Routine Fly(int32_t moneyEarned, Platform::Vector3 start,
                          Platform::Ref<Platform::RectTransform> target,
                          std::shared_ptr<const Platform::ObjectTemplate> moneySpritePrefab,
                          std::string activeMinigameName);

    // Pays at once what was collected but never put on a coin.
    void SettleUnpaidMoney();

    // Collected by the player but not yet handed to a coin.
    int32_t UnpaidMoney() const { return unpaidMoney; }

private:
    int32_t unpaidMoney = 0;
};

}  // namespace Velmora
