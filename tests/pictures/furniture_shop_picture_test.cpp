// The furniture tab as a player at the third job sees it: a piece owned, pieces to buy with money
// (one within reach, one not), a piece for an advertisement, an upgrade waiting for the piece it
// replaces, pieces of later jobs, and for the character groups the piece behind a link. Each picture
// is saved for people to look at, and checked where the layout puts the shop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/furniture_shop_view.h"
#include "content/idle_screen.h"
#include "content/money_counter_view.h"
#include "content/needs_panel_view.h"
#include "content/scenes.h"
#include "content/task_list_view.h"
#include "core/game_manager.h"
#include "data/save_load_manager.h"
#include "furniture/furniture_rules.h"
#include "platform/app/desktop_app.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/render/image_file.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/open_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "support/offscreen_window.h"
#include "support/screen_rects.h"
#include "ui/furniture_menu.h"
#include "ui/new_shop_entry_ui.h"
#include "ui/ui_tab_handler.h"

using namespace Platform;
using namespace Velmora;

namespace {

using Velmora::Testing::Overlap;
using Velmora::Testing::ScreenRectOf;

const std::string IDLE = std::string(Content::IDLE_CANVAS) + "/";
constexpr int32_t LEVEL = 3;


class FurnitureShopPictureTest : public ::testing::Test {
protected:
    void TearDown() override { app.reset(); }

    // A player of the group at the third job with this much money; the first money piece of every
    // zone is owned.
    void StartGame(const char* group, int width, int height, int32_t money) {
        app.reset();
        app = Testing::OpenOffscreenWindow(width, height, group);
        ASSERT_NE(app, nullptr) << "no window or OpenGL ES 3.0 context";
        KeyValueStore& store = app->GetEngine().Store();
        store.SetInt(SaveLoadManager::STAT_LEVEL, LEVEL);
        store.SetInt(SaveLoadManager::STAT_MONEY, money);
        Content::RegisterScenes();
        SceneManager::LoadSceneNow(Content::FIRST_SCENE);
        app->Step(3);
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, Content::MAIN_SCENE);
        ASSERT_FALSE(ABManager::Instance().CurrentABVars().choresMode);
        ASSERT_EQ(PlayerStats::Instance().CurrentLevel(), LEVEL);

        const ABVariables vars = ABManager::Instance().CurrentABVars();
        std::set<FurnitureZone> done;
        for (const Furniture* f : GameManager::Instance().GetSortedFurniture()) {
            if (done.count(f->furnitureZone) != 0 || UnlockWayOf(*f, vars) != FurnitureUnlockWay::Money ||
                f->ReplaceFurniture(vars) != nullptr) {
                continue;
            }
            done.insert(f->furnitureZone);
            PlayerStats::Instance().UnlockFurniture(*f);
            PlayerStats::Instance().EquipFurniture(*f);
        }
        app->Step(30);
    }

    void Tap(const std::string& path) {
        const Vector2 point = ScreenRectOf(path).Center();
        app->GetEngine().Input().PressTouch(0, point);
        app->Step(1);
        app->GetEngine().Input().ReleaseTouch(0);
        app->Step(2);
    }
    FurnitureMenu& Menu() { return *GameObject::FindByPath(IDLE + Content::FURNITURE_SHOP)->GetComponent<FurnitureMenu>(); }

    void OpenShop() {
        Tap(IDLE + Content::BG_TAB_PARENT + "/" + Content::FURNITURE_TAB_NAME);
        app->Step(90);  // the panel springs to its height and the camera glides to the zone
        ASSERT_TRUE(Menu().Initialised());
    }
    void ShowZone(FurnitureZone zone) {
        Tap(IDLE + Content::FurnitureZoneButtonPath(zone));
        app->Step(90);
    }
    // Scrolls the list so that the entry of this piece is the first one in view.
    void ScrollTo(const std::string& uuid) {
        ScrollRect& scroll = *GameObject::FindByPath(IDLE + Content::FURNITURE_LIST_VIEW)->GetComponent<ScrollRect>();
        const RectTransform& entry = static_cast<RectTransform&>(GameObject::FindByPath(IDLE + Content::ShopEntryPath(uuid))->transform());
        Vector2 position = scroll.content->AnchoredPosition();
        position.y = -entry.AnchoredPosition().y - entry.SizeDelta().y * 0.5f;
        scroll.content->SetAnchoredPosition(position);
        app->Step(30);
    }
    // The shown entries' states, and a capture of the frame.
    std::set<ShopEntryState> Capture(const std::string& name) {
        const std::string path = std::string(VELMORA_PICTURE_DIR) + "/" + name;
        EXPECT_TRUE(app->CaptureScreenshot(path));
        int w = 0, h = 0;
        std::vector<Color32> pixels;
        EXPECT_TRUE(ReadPng(path, w, h, pixels));
        const Rect view = ScreenRectOf(IDLE + Content::FURNITURE_LIST_VIEW);
        std::set<ShopEntryState> states;
        for (const Ref<NewShopEntryUI>& entry : Menu().shopEntries) {
            if (!entry->gameObject().ActiveInHierarchy()) continue;
            const Rect r = static_cast<RectTransform&>(entry->transform()).WorldRect();
            if (Overlap(r, view)) states.insert(entry->State());
        }
        return states;
    }
    // The shop sits on the bottom panel, clear of the needs row and the money counter, and its rows
    // are tall enough to read.
    void ExpectReadableLayout() {
        const Rect shop = ScreenRectOf(IDLE + Content::FURNITURE_SHOP);
        for (const std::string& other :
             {IDLE + Content::NEEDS_PANEL, std::string(Content::OVERLAY_CANVAS) + "/" + Content::MONEY_COUNTER}) {
            EXPECT_FALSE(Overlap(shop, ScreenRectOf(other))) << other;
        }
        const Rect row = ScreenRectOf(IDLE + Content::FURNITURE_ZONE_ROW);
        const Rect list = ScreenRectOf(IDLE + Content::FURNITURE_LIST_VIEW);
        EXPECT_GT(row.YMin(), list.YMax() - 1.0f) << "the zone buttons sit above the list";
        const Ref<NewShopEntryUI>& first = Menu().shopEntries.front();
        EXPECT_GT(static_cast<RectTransform&>(first->transform()).WorldRect().height, 60.0f);
        EXPECT_GT(list.height, 3.0f * 60.0f) << "three rows in view";
    }

    std::unique_ptr<DesktopApp> app;
};

TEST_F(FurnitureShopPictureTest, EveryStateOfAnEntryAtPhoneSize) {
    // Enough for the cheapest pieces, not for the dearer ones.
    StartGame("TESTE_CONTROL", 540, 960, 1500);
    OpenShop();
    ExpectReadableLayout();
    std::set<ShopEntryState> seen;
    for (ShopEntryState s : Capture("furniture_office.png")) seen.insert(s);

    // Further down the office: the upgrade waiting for its chair and the pieces of later jobs.
    const ABVariables vars = ABManager::Instance().CurrentABVars();
    for (const Furniture* f : GameManager::Instance().GetSortedFurniture()) {
        if (f->furnitureZone == FurnitureZone::Office && f->ReplaceFurniture(vars) != nullptr) {
            ScrollTo(f->uuid);
            break;
        }
    }
    for (ShopEntryState s : Capture("furniture_office_scrolled.png")) seen.insert(s);

    ShowZone(FurnitureZone::Bedroom);
    for (ShopEntryState s : Capture("furniture_bedroom.png")) seen.insert(s);
    ShowZone(FurnitureZone::LivingRoom);
    for (ShopEntryState s : Capture("furniture_living_room.png")) seen.insert(s);
    for (ShopEntryState s : {ShopEntryState::LevelLocked, ShopEntryState::WaitingForPrerequisite,
                             ShopEntryState::Buyable, ShopEntryState::Owned}) {
        EXPECT_EQ(seen.count(s), 1u) << "a picture shows state " << static_cast<int>(s);
    }
}

TEST_F(FurnitureShopPictureTest, TheShopOnAWideWindow) {
    StartGame("TESTE_CONTROL", 1200, 900, 1500);
    OpenShop();
    ExpectReadableLayout();
    EXPECT_FALSE(Capture("furniture_wide.png").empty());
}

TEST_F(FurnitureShopPictureTest, AGroupWithoutZoneCounts) {
    StartGame("TESTA_1", 540, 960, 400);
    OpenShop();
    ExpectReadableLayout();
    EXPECT_FALSE(Capture("furniture_plain.png").empty());
}

}  // namespace
