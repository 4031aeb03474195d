#pragma once
// The real main scene for a player of an idle group without quests, whose top bar is the revenue
// bar, with helpers that raise the revenue to the promotion target.
#include <string>

#include "content/revenue_bar_view.h"
#include "core/game_manager.h"
#include "core/promotion_rule.h"
#include "data/save_load_manager.h"
#include "platform/text/culture.h"
#include "data/economy_data.h"
#include "needs/need_resource.h"
#include "needs/needs_manager.h"
#include "platform/app/engine.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "support/main_scene_fixture.h"
#include "ui/revenue_level_bar_ui.h"

namespace Velmora::Testing {

class PromotionFixture : public MainSceneFixture {
protected:
    void Started() override {
        Platform::KeyValueStore& store = Platform::Engine::Current().Store();
        if (!store.HasKey(ABManager::GROUP_ID_KEY)) store.SetString(ABManager::GROUP_ID_KEY, "TESTA_1");
    }
    void Start() {
        Launch(*Platform::DateTime::FromParts(2026, 1, 5, 9, 0, 0, 0, 0));
        app->Step(2);
    }
    RevenueLevelBarUI& Bar() {
        return *Find(std::string("IdleCanvas/") + Content::REVENUE_BAR).GetComponent<RevenueLevelBarUI>();
    }
    float Target() const {
        return GameData().economy.RevenueToNextPromotion(PlayerStats::Instance().CurrentLevel());
    }
    // Upgrades the current job's first task until the productivity-scaled revenue reaches factor times
    // the target; the upgrades' own checks run as they would in play.
    void RaiseRevenueTo(float factor) {
        PlayerStats& stats = PlayerStats::Instance();
        const std::string uuid =
            GameData().economy.CurrentJobTasks(stats.CurrentLevel()).front().uuid;
        if (!stats.IsWorkTaskUnlocked(uuid)) stats.UnlockWorkTask(uuid);
        NeedsManager& needs = NeedsManager::Instance();
        for (int i = 0; i < 2000 && needs.GetMoneyPerSecond(false) < factor * Target(); ++i) stats.UpgradeWorkTask(uuid);
        ASSERT_GE(needs.GetMoneyPerSecond(false), factor * Target());
    }
    static void SetEveryNeed(float fraction) {
        for (NeedResource& need : NeedsManager::Instance().GetNeedResources())
            need.SetValue(fraction * need.GetMaxValue());
    }
    static int32_t LastOffered() {
        return Platform::Engine::Current().Store().GetInt(SaveLoadManager::LAST_OFFERED_PROMOTION, -1);
    }
};

}  // namespace Velmora::Testing
