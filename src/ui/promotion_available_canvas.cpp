/*
 * Plays the pop-up that offers the next job. While the component is enabled it listens for the
 * revenue bar's offer, compares the player's level with the one stored at the last offer, and
 * either opens the pop-up or passes the offer back through OnPopupDismissed. Opening and closing
 * are routines that write the same backdrop and scale, so each handler stops the running one
 * before starting its own. The buttons respond only between the end of Show and the start of Hide.
 * Bind has to succeed before OnEnable and Start, which otherwise wire nothing.
 */
#include "ui/promotion_available_canvas.h"

#include <algorithm>

#include "data/economy_data.h"
#include "data/save_load_manager.h"
#include "platform/math/math_util.h"
#include "platform/app/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "ui/revenue_level_bar_ui.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

PromotionPopupEvent PromotionAvailableCanvas::OnPopupDismissed;

bool PromotionAvailableCanvas::Bind(const PromotionAvailableCanvasView& parts) {
    return BindView("PromotionAvailableCanvas", parts, view, bound);
}

void PromotionAvailableCanvas::OnEnable() {
    if (!bound) return;
    promotionAvailable = RevenueLevelBarUI::OnPromotionAvailable.Subscribe([this] { HandlePromotionAvailable(); });
}

void PromotionAvailableCanvas::OnDisable() {
    promotionAvailable.Reset();
}

void PromotionAvailableCanvas::Start() {
    if (!bound) return;
    if (ABManager::Instance().CurrentABVars().choresMode) {
        gameObject().SetActive(false);
        return;
    }
    acceptClicked = view.acceptButton->onClick.Subscribe([this] { HandlePromotionPressed(); });
    laterClicked = view.laterButton->onClick.Subscribe([this] { HandleDelayPromotion(); });
    // An offer raised before this first frame is already opening; its end makes the buttons live.
    if (!Showing()) SetButtonsInteractable(false);
}

bool PromotionAvailableCanvas::Showing() const {
    return bound && view.container->gameObject().ActiveSelf();
}

void PromotionAvailableCanvas::SetButtonsInteractable(bool interactable) {
    view.acceptButton->SetInteractable(interactable);
    view.laterButton->SetInteractable(interactable);
}

void PromotionAvailableCanvas::HandlePromotionAvailable() {
    const int32_t level = PlayerStats::Instance().CurrentLevel();
    // Nothing lies beyond the top job, so there is nothing to offer or to leave on the bar.
    if (level >= PlayerStats::MAX_LEVEL) return;
    Platform::KeyValueStore& store = Platform::Engine::Current().Store();
    // With 2 stored and the player at level 3, the values differ, so the pop-up opens and 3 is
    // stored; a second offer at level 3 falls through to the bar. The test is for a different
    // level, not a higher one, so a level that has dropped is offered again.
    if (level != store.GetInt(SaveLoadManager::LAST_OFFERED_PROMOTION, -1)) {
        const EconomyBalance& economy = GameData().economy;
        view.curTitle->SetText(economy.CurrentJobTitle(level));
        view.nextTitle->SetText(economy.GetJobTitle(level));
        // Stored before the animation begins, so a pop-up that is cut short still counts as this
        // level's one offer.
        store.SetInt(SaveLoadManager::LAST_OFFERED_PROMOTION, level);
        // A Hide still running would fight Show over the scale and then switch the container off
        // under the new offer.
        StopAllRoutines();
        StartRoutine(Show());
        return;
    }
    // Already offered at this level (or showing now): the bar keeps the offer on its button instead.
    if (!Showing()) OnPopupDismissed();
}

void PromotionAvailableCanvas::HandlePromotionPressed() {
    PlayerStats::Instance().LevelUp();
    StopAllRoutines();
    // Accepting closes without raising OnPopupDismissed, since the level-up has used the offer.
    StartRoutine(Hide(false));
}

void PromotionAvailableCanvas::HandleDelayPromotion() {
    StopAllRoutines();
    StartRoutine(Hide(true));
}

Platform::Routine PromotionAvailableCanvas::Show() {
    view.container->gameObject().SetActive(true);
    view.bg->SetEnabled(true);
    SetButtonsInteractable(false);
    float timer = 0.0f;
    while (timer < SHOW_SECONDS) {
        // Time is added before drawing, so the last pass has a timer of at least 1 and the clamp
        // lands the backdrop exactly on its full colour: 0.99 + 0.02 gives 1.01, drawn as 1.
        timer += Platform::Time::DeltaTime();
        view.bg->SetColor(bgColor * Platform::Clamp01(timer));
        Platform::SetUniformScale(*view.container, Easing::Elastic::Out(timer));
        co_await Platform::NextFrame();
    }
    SetButtonsInteractable(true);
}

Platform::Routine PromotionAvailableCanvas::Hide(bool postponed) {
    SetButtonsInteractable(false);
    float timer = 0.0f;
    while (timer < HIDE_SECONDS) {
        timer += Platform::Time::DeltaTime();
        view.bg->SetColor(bgColor * (1.0f - Platform::Clamp01(timer)));
        Platform::SetUniformScale(*view.container, 1.0f - Platform::Clamp01(Easing::Exponential::Out(timer)));
        co_await Platform::NextFrame();
    }
    view.bg->SetEnabled(false);
    view.container->gameObject().SetActive(false);
    // Raised last, when the container is already off, so a listener that asks Showing() gets
    // false.
    if (postponed) OnPopupDismissed();
}

}  // namespace Velmora
