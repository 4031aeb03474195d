#include "content/idle_screen.h"

#include "content/ad_screens_view.h"
#include "content/idle_earnings_view.h"
#include "content/idle_room.h"
#include "content/minigame_timer_view.h"
#include "content/money_counter_view.h"
#include "content/needs_panel_view.h"
#include "kit/palette.h"
#include "kit/ui_kit.h"
#include "content/win_lose_view.h"
#include "core/game_manager.h"
#include "data/minigame_data.h"
#include "minigames/framework/camera_system.h"
#include "minigames/home/coffee/coffee_template.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "util/custom_canvas_scaling.h"
#include "ui/idle_mode_only.h"

namespace Velmora::Content {

namespace {

using namespace Platform;

Transform& BuildCanvas(const char* name, int sortingOrder) {
    GameObject& canvasObject = GameObject::CreateWith<RectTransform>(name);
    canvasObject.AddComponent<Canvas>().sortingOrder = sortingOrder;
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.referenceResolution = Vector2(1080, 1920);
    scaler.matchWidthOrHeight = 0.0f;
    canvasObject.AddComponent<CustomCanvasScaling>();
    return canvasObject.transform();
}

// The idle-mode minigames, in the order their indices name them.
void RegisterIdleMinigames(GameManager& manager) {
    manager.minigames.clear();
    if (const MinigameDefinition* coffee = FindMinigameDefinition("Coffee")) {
        manager.minigames.push_back(CoffeeMinigame::MakeCoffeeTemplate(*coffee));
    }
    if (manager.minigames.empty()) Log::Error("No idle minigames: tapping a need will launch nothing");
}

void BuildTapHint(Transform& canvas) {
    GameObject& hint = UIObject("TapHint", canvas);
    Rect(hint).Place({0.5f, 0}, {760, 110}, {0, 260});
    Panel(hint, Color(1, 1, 1, 0.75f), 55).raycastTarget = false;
    hint.AddComponent<IdleModeOnly>().hideDuringMinigames = true;
    FillLabel("Label", hint.transform(), IconGlyph("hand") + "  Tap your desk to work", 50,
              Palette::TEXT_DARK);
}

}  // namespace

void BuildIdleScreen(GameManager& manager) {
    const IdleRoom room = BuildIdleRoom();
    manager.idleCameraTransform = room.idleView;
    room.camera->GetComponent<CameraSystem>()->idleViewpoint = room.idleView;
    AddTapToEarn(*room.workArea);

    Transform& idle = BuildCanvas(IDLE_CANVAS, 0);
    BuildNeedsPanel(idle);
    BuildTapHint(idle);

    // The money counter sits above the result screen, so the coins are seen landing in it.
    Transform& overlay = BuildCanvas(OVERLAY_CANVAS, 10);
    BuildMinigameTimer(overlay);
    RectTransform& money = BuildMoneyCounter(overlay);
    BuildWinLoseUI(overlay, money);
    money.SetAsLastSibling();
    BuildIdleEarnings(overlay);
    BuildAdScreens(overlay);

    RegisterIdleMinigames(manager);
}

}  // namespace Velmora::Content
