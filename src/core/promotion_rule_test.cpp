/*
 * Tries the promotion rule with one condition failing at a time: the revenue of a new player, a
 * need just below half, and the top job, while the fixture holds the others met.
 */
#include "core/promotion_rule.h"

#include <gtest/gtest.h>

#include "support/promotion_fixture.h"

using namespace Velmora;

namespace {

class PromotionRuleTest : public Testing::PromotionFixture {};

TEST_F(PromotionRuleTest, EveryNeedMustBeAtLeastHalfFullAndTheTopJobIsNeverPromoted) {
    Start();
    GameManager& manager = GameManager::Instance();
    SetEveryNeed(1.0f);
    EXPECT_FALSE(PromotionTargetMet(manager)) << "a new player is far from the target";
    // Well above the target, so the productivity lost to a need at half still leaves it met.
    ASSERT_NO_FATAL_FAILURE(RaiseRevenueTo(3.0f));

    struct Case {
        float need;
        bool met;
    };
    for (const Case c : {Case{0.49f, false}, Case{0.5f, true}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.need);
        SetEveryNeed(1.0f);
        NeedResource& first = NeedsManager::Instance().GetNeedResources().front();
        first.SetValue(c.need * first.GetMaxValue());
        // Rules out the revenue as the cause, so at 0.49 only the need can turn the promotion
        // down.
        ASSERT_GE(NeedsManager::Instance().GetMoneyPerSecond(false), Target());
        EXPECT_EQ(PromotionTargetMet(manager), c.met);
    }

    SetEveryNeed(1.0f);
    PlayerStats& stats = PlayerStats::Instance();
    while (stats.CurrentLevel() < PlayerStats::MAX_LEVEL) stats.LevelUp();
    // The target depends on the level, so the revenue has to be raised anew after the climb.
    ASSERT_NO_FATAL_FAILURE(RaiseRevenueTo(3.0f));
    EXPECT_FALSE(PromotionTargetMet(manager)) << "no job lies beyond the top one";
}

}  // namespace
