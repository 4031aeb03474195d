/*
 * Handles a tab's click and its pop. A click runs the stored action, marks the tab selected and
 * draws the first step, and Update draws the rest.
 */
#include "ui/tab_button.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

bool TabButton::Bind(const TabButtonView& parts) {
    return BindView("TabButton", parts, view, bound);
}

void TabButton::Awake() {
    // The panel initialises its tabs as it starts, which may come before this tab's own start.
    TakeParts();
}

void TabButton::Start() {
    TakeParts();
}

void TabButton::TakeParts() {
    // Both Awake and Start come here; the colour must not be read again, since a click in between
    // could have whitened the image.
    if (partsTaken) return;
    image = GetComponent<Platform::Image>();
    if (image != nullptr) defaultColor = image->GetColor();
    rect = dynamic_cast<Platform::RectTransform*>(&transform());
    partsTaken = true;
}

void TabButton::Init(std::function<void()> onClick, bool startDisabled) {
    onClickEvent = std::move(onClick);
    isInteractive = startDisabled;
    if (bound) view.outline->gameObject().SetActive(!startDisabled);
}

void TabButton::DisableOutline() {
    if (bound) view.outline->gameObject().SetActive(false);
    isInteractive = true;
}

void TabButton::ShowSelected() {
    if (bound) view.outline->gameObject().SetActive(true);
    isInteractive = false;
}

void TabButton::OnPointerClick(Platform::PointerEventData&) {
    if (!isInteractive) return;
    // The action runs first, so the selected state set below wins over a change the action makes
    // to this tab.
    if (onClickEvent) onClickEvent();
    if (!bound || image == nullptr) return;
    image->SetColor(Platform::Color::White());
    view.outline->gameObject().SetActive(true);
    isInteractive = false;
    animating = true;
    timer = 0.0f;
    StepClick();
}

void TabButton::Update() {
    if (!animating) return;
    // Tested before stepping, so the step that passes 1 is still drawn.
    if (timer >= 1.0f) {
        animating = false;
        return;
    }
    StepClick();
}

void TabButton::StepClick() {
    timer += Platform::Time::DeltaTime() / CLICK_SECONDS;
    // Shrinks from 1.2 to 1. The elastic ease overshoots, and the clamp keeps the tab from dipping
    // below its normal size.
    const float s = 1.2f - 0.2f * std::clamp(Easing::Elastic::Out(timer), 0.0f, 1.0f);
    const Platform::Vector3 scale(s, s, s);
    transform().SetLocalScale(scale);
    view.outline->SetLocalScale(scale);
    image->SetColor(Platform::Color::Lerp(Platform::Color::White(), defaultColor, std::clamp(timer, 0.0f, 1.0f)));
}

}  // namespace Velmora
