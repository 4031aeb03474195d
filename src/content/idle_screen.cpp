#include "content/idle_screen.h"

#include "services/ad_screens_view.h"
#include "content/chores_mode_view.h"
#include "content/idle_earnings_view.h"
#include "content/idle_room.h"
#include "content/minigame_list.h"
#include "content/minigame_timer_view.h"
#include "content/money_earn_view.h"
#include "content/money_counter_view.h"
#include "content/needs_panel_view.h"
#include "content/progress_notice_view.h"
#include "content/promotion_popup_view.h"
#include "content/quest_panel_view.h"
#include "content/revenue_bar_view.h"
#include "content/task_list_view.h"
#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "minigames/framework/win_lose_view.h"
#include "core/game_manager.h"
#include "minigames/framework/camera_system.h"
#include "ui/idle_mode_only.h"

namespace Velmora::Content {

using namespace Kit;

namespace {

using namespace Platform;

void BuildTapHint(Transform& canvas) {
    GameObject& hint = UIObject("TapHint", canvas);
    Rect(hint).Place({0.5f, 0}, {760, 110}, {0, 600});
    Panel(hint, Color(1, 1, 1, 0.75f), 55).raycastTarget = false;
    IdleModeOnly& shown = hint.AddComponent<IdleModeOnly>();
    shown.hideDuringMinigames = true;
    shown.hideInFurnitureShop = true;
    FillLabel("Label", hint.transform(), IconGlyph("hand") + "  Tap your desk to work", 50,
              Palette::TEXT_DARK);
}

}  // namespace

void BuildIdleScreen(GameManager& manager) {
    const IdleRoom room = BuildIdleRoom();
    manager.idleCameraTransform = room.idleView;
    manager.spawnedFurnitureManager = room.furniture;
    manager.zoneInfo = room.zoneViews;
    room.camera->GetComponent<CameraSystem>()->idleViewpoint = room.idleView;
    AddTapToEarn(*room.workArea);

    Transform& idle = ScreenCanvas(IDLE_CANVAS, nullptr, 0);
    // First on the canvas: the income labels rise behind the needs row and the panels.
    BuildEarningMoneyUI(idle, *room.workArea);
    BuildNeedsPanel(idle);
    BuildTopBar(idle);
    BuildTapHint(idle);
    BuildQuestPanel(idle);
    BuildTaskListPanel(idle);
    BuildChoresScreen(idle);

    // The money counter sits above the result screen, so the coins are seen landing in it.
    Transform& overlay = ScreenCanvas(OVERLAY_CANVAS, nullptr, 10);
    BuildMinigameTimer(overlay);
    RectTransform& money = BuildMoneyCounter(overlay);
    BuildWinLoseUI(overlay, money);
    money.SetAsLastSibling();
    BuildPromotionOverlays(overlay);
    BuildIdleEarnings(overlay);
    BuildAdScreens(overlay);
    BuildProgressNotice();

    // A shipped-data defect is logged where it is found; the screen still builds.
    RegisterMinigames(manager);
}

}  // namespace Velmora::Content
