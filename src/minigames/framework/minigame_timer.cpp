/*
 * Drives the shared time gauge: minigames show it, feed it the share of time left and hide it,
 * while Update turns the fill into a throb. Until Bind succeeds, these calls do nothing.
 */
#include "minigames/framework/minigame_timer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "util/view_check.h"

namespace Velmora {

void MinigameTimer::Awake() { ClaimInstance(); }

bool MinigameTimer::Bind(const MinigameTimerView& parts) {
    return BindView("MinigameTimer", parts, view, bound);
}

void MinigameTimer::ShowTimer() {
    if (!bound) return;
    view.container->SetActive(true);
    // Refilled on each showing, so the last play's remainder is not seen.
    UpdateTimerPercent(1.0f);
}

void MinigameTimer::UpdateTimerPercent(float percent) {
    if (bound) view.fill->SetFillAmount(percent);
}

void MinigameTimer::HideTimer() {
    if (bound) view.container->SetActive(false);
}

void MinigameTimer::Update() {
    if (!bound || !view.container->ActiveInHierarchy()) return;
    Platform::GameObject& container = *view.container;
    // The sine's argument grows with the square of the elapsed share, so the beat quickens.
    const float x = 12.0f * (1.0f - view.fill->FillAmount());
    // Maps the sine from -1..1 to 0..1, which keeps the scale between 0.9 and 1.1.
    const float t = std::clamp((std::sin(x * x) + 1.0f) * 0.5f, 0.0f, 1.0f);
    const float scale = 0.9f + (1.1f - 0.9f) * t;
    container.transform().SetLocalScale(Platform::Vector3(scale, scale, scale));
}

}  // namespace Velmora
