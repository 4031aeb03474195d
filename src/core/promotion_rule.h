#pragma once
// When a promotion is open to an idle-mode player: the productivity-scaled money per second has met
// the current job's revenue target and no unlocked need is below half. The revenue bar offers the
// promotion by this rule and the pacing simulator's bot takes it by the same one.
namespace Velmora {

class GameManager;

// Below this normalised value a need blocks the promotion.
inline constexpr float PROMOTION_NEED_FRACTION = 0.5f;

// False at the top job: there is no job beyond it to be promoted to.
bool PromotionTargetMet(GameManager& manager);

}  // namespace Velmora
