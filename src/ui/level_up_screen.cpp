/*
 * Runs the promotion screen from a level-up to its dismissal. The level-up event switches the
 * canvas on and starts ShowAnimation, which brings up the continue button only when it has
 * finished; a click then starts HideAnimation, which raises the dismissal notice part-way and
 * switches the canvas off at the end. Whether the canvas is active is the screen's only record of
 * being shown. Bind has to come before OnEnable and Start, since both do nothing on an unbound
 * screen.
 */
#include "ui/level_up_screen.h"

#include <algorithm>

#include "data/economy_data.h"
#include "platform/math/math_util.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/ab_manager.h"
#include "progression/player_stats.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

bool LevelupScreen::Bind(const LevelupScreenView& parts) {
    return BindView("LevelupScreen", parts, view, bound);
}

void LevelupScreen::OnEnable() {
    if (!bound) return;
    levelUp = PlayerStats::OnLevelUp.Subscribe([this](int32_t v, int32_t t) { HandleLevelUp(v, t); });
}

void LevelupScreen::OnDisable() {
    levelUp.Reset();
}

void LevelupScreen::Start() {
    if (!bound) return;
    continueClicked = view.continueButton->onClick.Subscribe([this] { HandleContinue(); });
    bgColor = view.bg->GetColor();
    // A level-up in the very first frame has already opened the screen.
    if (Showing()) return;
    view.canvas->SetActive(false);
    view.continueButton->gameObject().SetActive(false);
}

bool LevelupScreen::Showing() const {
    return bound && view.canvas->ActiveSelf();
}

// Uses the second argument, the level reached, and ignores the first. A level-up during either
// animation starts the show afresh: without StopAllRoutines a hide still running would go on
// shrinking the panel and then switch the canvas off under the new celebration.
void LevelupScreen::HandleLevelUp(int32_t, int32_t total) {
    if (!bound) return;
    view.canvas->SetActive(true);
    view.continueButton->gameObject().SetActive(false);
    levelText = std::to_string(total);
    view.currentLevelText->SetText(levelText);
    StopAllRoutines();
    StartRoutine(ShowAnimation());
}

void LevelupScreen::HandleContinue() {
    // The button goes first, so a second click cannot restart the hiding.
    view.continueButton->gameObject().SetActive(false);
    StopAllRoutines();
    StartRoutine(HideAnimation());
}

Platform::Routine LevelupScreen::ShowAnimation() {
    view.container->gameObject().SetActive(true);
    const bool chores = ABManager::Instance().CurrentABVars().choresMode;
    const std::string& title = GameData().economy.CurrentJobTitle(PlayerStats::Instance().CurrentLevel());
    // Each branch sets all the parts that differ, on or off, so nothing remains from a show in the
    // other mode.
    if (chores) {
        view.detailsText->gameObject().SetActive(false);
        view.starImage->gameObject().SetActive(true);
        view.promotionTextObject2->SetActive(true);
        view.promotionTextObject->SetActive(false);
        view.jobTitleText2->SetText(title);
    } else {
        view.detailsText->SetText(promotionDetails);
        view.detailsText->gameObject().SetActive(true);
        view.starImage->gameObject().SetActive(false);
        view.promotionTextObject2->SetActive(false);
        view.promotionTextObject->SetActive(true);
        view.jobTitleText->SetText(title);
    }
    const Platform::Color clear = bgColor * 0.0f;
    view.bg->SetColor(clear);
    Platform::SetUniformScale(*view.panel, 0.0f);
    Platform::SetUniformScale(*view.pinwheel, 0.0f);
    float timer = 0.0f;
    // Lasts one second. The last step can carry the timer past 1, which Clamp01 absorbs for the
    // backdrop, star and pinwheel; the panel's elastic curve is left unclamped so that it can
    // swing past full size.
    while (timer < 1.0f) {
        timer += Platform::Time::DeltaTime();
        view.bg->SetColor(bgColor * Platform::Clamp01(timer));
        Platform::SetUniformScale(*view.panel, Easing::Elastic::Out(timer));
        // Subtracting 0.2 makes the star grow 0.2 s behind the other parts, and the clamp holds
        // its scale between 0.5 and 2.
        Platform::SetUniformScale(*view.starRect, 0.5f + 1.5f * Platform::Clamp01(Easing::Quadratic::Out(timer - 0.2f)));
        view.starRect->SetLocalEulerAngles(
            Platform::Vector3(0.0f, 0.0f, 180.0f - 180.0f * Platform::Clamp01(Easing::Quadratic::Out(timer))));
        Platform::SetUniformScale(*view.pinwheel, Platform::Clamp01(timer));
        co_await Platform::NextFrame();
    }
    if (chores) {
        // The chores star then springs from about double size back to 1 in half a second, as the
        // timer runs at twice the speed.
        timer = 0.0f;
        while (timer < 1.0f) {
            timer += 2.0f * Platform::Time::DeltaTime();
            Platform::SetUniformScale(*view.starRect, 2.0f - Easing::Elastic::Out(timer));
            co_await Platform::NextFrame();
        }
    }
    view.continueButton->gameObject().SetActive(true);
}

Platform::Routine LevelupScreen::HideAnimation() {
    float timer = 0.0f;
    // A quarter-second swell of the panel from 1 to 1.1; the shrinking below starts from the same
    // 1.1, so the size does not jump between the two.
    while (timer < 1.0f) {
        timer += 4.0f * Platform::Time::DeltaTime();
        Platform::SetUniformScale(*view.panel, 1.0f + 0.1f * Platform::Clamp01(Easing::Exponential::Out(timer)));
        co_await Platform::NextFrame();
    }
    // The result screen behind goes on as the screen starts to shrink, not a second later.
    OnLevelupScreenDismissed();
    timer = 0.0f;
    while (timer < 1.0f) {
        timer += Platform::Time::DeltaTime();
        view.bg->SetColor(bgColor * (1.0f - Platform::Clamp01(timer)));
        Platform::SetUniformScale(*view.panel, 1.1f * (1.0f - Platform::Clamp01(Easing::Quadratic::In(timer))));
        Platform::SetUniformScale(*view.pinwheel, 1.0f - Platform::Clamp01(timer));
        co_await Platform::NextFrame();
    }
    view.container->gameObject().SetActive(false);
    view.canvas->SetActive(false);
}

}  // namespace Velmora
