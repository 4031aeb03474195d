#pragma once
// The real main scene for an idle player of a chosen group, level and money, with the furniture tab
// one tap away: the shop, its entries by piece, the catalogue's pieces by what they are (the numbers
// in the catalogue are tuning, so tests find their pieces by kind), and the ad screens.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/furniture_shop_view.h"
#include "content/idle_screen.h"
#include "content/level_up_screen_view.h"
#include "content/task_list_view.h"
#include "core/game_manager.h"
#include "data/ab_test_group.h"
#include "data/save_load_manager.h"
#include "furniture/furniture_rules.h"
#include "platform/app/engine.h"
#include "platform/services/service_recorder.h"
#include "platform/services/services.h"
#include "platform/text/culture.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "services/ad_screens_view.h"
#include "services/placeholder_ad_screen.h"
#include "support/game_instances.h"
#include "support/main_scene_fixture.h"
#include "ui/furniture_menu.h"
#include "ui/new_shop_entry_ui.h"
#include "ui/ui_tab_handler.h"

namespace Velmora::Testing {

class FurnitureShopFixture : public MainSceneFixture {
protected:
    // Read as each run starts, before the scenes are built.
    ABTESTGROUP group = ABTESTGROUP::TESTA_1;
    int32_t startLevel = 1;
    int32_t startMoney = 0;
    bool adsFail = false;

    void Started() override {
        Platform::KeyValueStore& store = Platform::Engine::Current().Store();
        // A returning player keeps what the save holds.
        if (store.HasKey(ABManager::GROUP_ID_KEY)) return;
        JoinGroup(group);
        store.SetInt(SaveLoadManager::STAT_LEVEL, startLevel);
        store.SetInt(SaveLoadManager::STAT_MONEY, startMoney);
        if (adsFail) store.SetInt(SaveLoadManager::DEBUG_FORCE_AD_FAILURE, 1);
    }

    // A fresh save of the group at the level with the money, on the room's first frames.
    void LaunchPlayer() {
        disk = std::make_shared<Platform::MemoryStoreDisk>();
        Relaunch();
    }
    // The same save again, as a restart plays it.
    void Relaunch() {
        Launch(*Platform::DateTime::FromParts(2026, 1, 5, 9, 0, 0, 0, 0));
        ASSERT_FALSE(ABManager::Instance().CurrentABVars().choresMode);
        app->Step(3);
    }

    static std::string Idle(const std::string& path) { return std::string(Content::IDLE_CANVAS) + "/" + path; }
    static std::string Overlay(const char* path) { return std::string(Content::OVERLAY_CANVAS) + "/" + path; }
    static std::string FurnitureTab() {
        return Idle(std::string(Content::BG_TAB_PARENT) + "/" + Content::FURNITURE_TAB_NAME);
    }
    static std::string WorkTab() { return Idle(std::string(Content::BG_TAB_PARENT) + "/" + Content::WORK_TAB_NAME); }
    static std::string BuyButtonOf(const std::string& uuid) {
        return Idle(Content::ShopEntryPath(uuid) + "/" + Content::SHOP_ENTRY_BUY_BUTTON);
    }

    UITabHandler& Tabs() { return *Find(Idle(Content::TASK_PANEL)).GetComponent<UITabHandler>(); }
    FurnitureMenu& Menu() { return *Find(Idle(Content::FURNITURE_SHOP)).GetComponent<FurnitureMenu>(); }
    NewShopEntryUI& Entry(const Furniture& f) {
        NewShopEntryUI* entry = Menu().EntryFor(f.uuid);
        if (entry == nullptr) ADD_FAILURE() << "no shop entry for " << f.uuid;
        return *entry;
    }

    // The furniture tab, tapped, and the panel settled.
    void OpenShop() {
        Tap(FurnitureTab());
        RunSeconds(0.8f);
        ASSERT_TRUE(Menu().Initialised());
    }
    void TapZone(FurnitureZone zone) {
        Tap(Idle(Content::FurnitureZoneButtonPath(zone)));
        RunSeconds(0.2f);
    }
    void TapBuy(const Furniture& f) {
        ScrollTo(f);
        Tap(BuyButtonOf(f.uuid));
    }
    // Scrolls the list as a finger would leave it: the piece's entry at the top, or as near as the
    // list's end allows.
    void ScrollTo(const Furniture& f) {
        Platform::ScrollRect& scroll = *Find(Idle(Content::FURNITURE_LIST_VIEW)).GetComponent<Platform::ScrollRect>();
        const auto& entry = static_cast<const Platform::RectTransform&>(Entry(f).transform());
        Platform::RectTransform& content = *scroll.content;
        const float hidden = content.WorldRect().height - scroll.ViewRect()->WorldRect().height;
        const float scale = content.WorldRect().height / std::max(content.SizeDelta().y, 1.0f);
        const float top = -entry.AnchoredPosition().y - entry.SizeDelta().y * 0.5f;
        Platform::Vector2 position = content.AnchoredPosition();
        position.y = std::clamp(top, 0.0f, std::max(hidden / scale, 0.0f));
        content.SetAnchoredPosition(position);
        scroll.StopMovement();
        app->Step(2);
    }

    // Leaves the player with exactly this much money.
    static void SetMoney(int32_t amount) {
        PlayerStats& stats = PlayerStats::Instance();
        if (stats.Money() > 0) ASSERT_TRUE(stats.SpendMoney(stats.Money(), "Test", "test"));
        stats.AddMoneyNoAnalytics(amount, false);
    }
    static void Own(const Furniture& f) {
        PlayerStats::Instance().UnlockFurniture(f);
        PlayerStats::Instance().EquipFurniture(f);
    }

    static ABVariables Vars() { return ABManager::Instance().CurrentABVars(); }
    static const std::vector<const Furniture*>& Sorted() { return GameManager::Instance().GetSortedFurniture(); }
    // The first piece in the shop's order that fits, or a test failure.
    static const Furniture& First(const std::function<bool(const Furniture&)>& fits, const char* what) {
        for (const Furniture* f : Sorted()) {
            if (fits(*f)) return *f;
        }
        ADD_FAILURE() << "the catalogue has no " << what;
        return *Sorted().front();
    }
    static FurnitureUnlockWay Way(const Furniture& f) { return UnlockWayOf(f, Vars()); }
    // A piece bought with money that upgrades nothing.
    static const Furniture& PlainMoneyPiece(FurnitureZone zone) {
        return First([zone](const Furniture& f) {
            return f.furnitureZone == zone && Way(f) == FurnitureUnlockWay::Money && f.ReplaceFurniture(Vars()) == nullptr;
        }, "plain money piece in the zone");
    }
    // An upgrade bought with money whose prerequisite comes at an earlier level.
    static const Furniture& Upgrade() {
        return First([](const Furniture& f) {
            const Furniture* older = f.ReplaceFurniture(Vars());
            return older != nullptr && Way(f) == FurnitureUnlockWay::Money && older->UnlockLevel(Vars()) < f.UnlockLevel(Vars());
        }, "upgrade");
    }
    static const Furniture& Prerequisite(const Furniture& upgrade) { return *upgrade.ReplaceFurniture(Vars()); }
    static const Furniture& AdPiece() {
        return First([](const Furniture& f) { return Way(f) == FurnitureUnlockWay::Advertisement; }, "advertisement piece");
    }
    static const Furniture& LinkPiece() {
        return First([](const Furniture& f) { return Way(f) == FurnitureUnlockWay::Link; }, "link piece");
    }

    bool LoadingShown() { return Shown(Overlay(Velmora::AD_LOADING_SCREEN)); }
    bool ErrorShown() { return Shown(Overlay(Velmora::AD_ERROR_SCREEN)); }
    // Frames until the condition holds, at most this many seconds; whether it came.
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        const int frames = static_cast<int>(seconds / app->FrameTime());
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            app->Step(1);
        }
        return condition();
    }
    // The placeholder advertisement, watched to its end and closed.
    void WatchAdToTheEnd() {
        ASSERT_TRUE(RunUntil([this] { return Shown(Overlay(Velmora::PLACEHOLDER_AD_SCREEN)); }, 10.0f));
        ASSERT_TRUE(RunUntil([] { return PlaceholderAdScreen::Instance().RewardEarned(); }, 60.0f));
        Tap(Overlay(Velmora::PLACEHOLDER_AD_CLOSE_BUTTON));
        RunSeconds(0.1f);  // the ad's notices arrive at the start of the next frame
    }
    Platform::ServiceRecorder& Recorded() { return app->GetEngine().Services().Recorder(); }
};

}  // namespace Velmora::Testing
