/*
 * Pays the player for pressing an object's collider, at a cost to the needs, with a haptic pulse
 * and a burst of coins. Start settles once whether the object stays active and finds the collider.
 * From then on the game state events, heard only between OnEnable and OnDisable, switch that
 * collider and so decide whether presses arrive.
 */
#include "core/tap_to_earn.h"

#include "progression/ab_manager.h"
#include "core/game_manager.h"
#include "progression/haptics.h"
#include "progression/player_stats.h"
#include "needs/needs_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_burst.h"
#include "platform/scene/game_object.h"
#include "util/view_check.h"

namespace Velmora {

namespace {
constexpr int32_t BASE_MONEY_PER_TAP = 2;
}  // namespace

bool TapToEarn::Bind(const TapToEarnView& parts) {
    return BindView("TapToEarn", parts, view, bound);
}

void TapToEarn::Start() {
    if (ABManager::Instance().CurrentABVars().choresMode) {
        gameObject().SetActive(false);
        return;
    }
    collider = GetComponent<Platform::Collider>();
    // Built in the middle of a minigame, the area must not take taps until it is over.
    if (const GameManager* manager = GameManager::Find()) HandleGameStateChanged(manager->CurrentGameState());
}

void TapToEarn::OnEnable() {
    gameStateChanged =
        GameManager::OnGameStateChanged.Subscribe([this](GameState s) { HandleGameStateChanged(s); });
}

void TapToEarn::OnDisable() {
    gameStateChanged.Reset();
}

void TapToEarn::HandleGameStateChanged(GameState state) {
    // The reference is empty until Start finds the collider, so an earlier state change does
    // nothing here; Start then applies the current state itself.
    if (Platform::Collider* area = collider.Get()) area->SetEnabled(state != GameState::ActiveTask);
}

int32_t TapToEarn::TapAmount(int32_t level, bool anyLowNeed) const {
    // With the default step, level 2 gives 2 + 5 * 1 = 7, and a low need cuts that to 3.
    const int32_t amount = BASE_MONEY_PER_TAP + increaseMinMoneyPerTapPerLevel * (level - 1);
    return anyLowNeed ? amount / 2 : amount;
}

void TapToEarn::OnPointerDown(Platform::PointerEventData&) {
    NeedsManager* needs = NeedsManager::Find();
    // Read before ReduceAllNeeds below, so the tap that pushes a need low is still paid in full.
    lowNeed = needs != nullptr && !needs->GetLowNeeds().empty();
    PlayerStats::Instance().AddMoney(TapAmount(PlayerStats::Instance().CurrentLevel(), lowNeed), "TapToEarn",
                                     "TapToEarn", true);
    Haptics::Play(HapticPulse::LightImpact);
    if (needs != nullptr) needs->ReduceAllNeeds(needReductionPerTap);
    // The money is paid whatever the area looks like; only the coins need the view.
    if (bound) view.particles->Emit(particlesPerTap);
}

}  // namespace Velmora
