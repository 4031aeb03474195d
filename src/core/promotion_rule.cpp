#include "core/promotion_rule.h"

#include "core/game_manager.h"
#include "data/economy_data.h"
#include "needs/need_resource.h"
#include "needs/needs_manager.h"
#include "progression/player_stats.h"

namespace Velmora {

bool PromotionTargetMet(GameManager& manager) {
    const int32_t level = PlayerStats::Instance().CurrentLevel();
    if (level >= PlayerStats::MAX_LEVEL) return false;
    NeedsManager* needs = manager.Needs();
    if (needs == nullptr) return false;
    // The unlocked needs in the game manager's order; the test stops at the first with no live record.
    for (const NeedResourceData* data : manager.GetUnlockedNeeds()) {
        const NeedResource* need = needs->GetNeed(*data);
        if (need == nullptr) break;
        if (need->GetNormalizedValue() < PROMOTION_NEED_FRACTION) return false;
    }
    return needs->GetMoneyPerSecond(false) >= GameData().economy.RevenueToNextPromotion(level);
}

}  // namespace Velmora
