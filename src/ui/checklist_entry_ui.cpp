/*
 * Runs the look of one checklist line through flags that Update reads each frame. SetActiveTask
 * starts the pulse, CompleteTask swaps it for a timed pop and colour fade, and ResetEntry clears
 * both. Init must come before any recolouring, since it records the background colour that
 * ResetEntry restores.
 */
#include "ui/checklist_entry_ui.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "util/easing.h"
#include "util/view_check.h"

namespace Velmora {

namespace {
using Platform::Vector3;
}

bool ChecklistEntryUI::Bind(const ChecklistEntryUIView& parts) {
    return BindView("ChecklistEntryUI", parts, view, bound);
}

float ChecklistEntryUI::PulseAt(double seconds) {
    return 1.0f + 0.1f * Easing::SineWave01(seconds, 8.0);
}

void ChecklistEntryUI::Init(const std::string& title) {
    if (!bound) return;
    view.titleText->SetText(title);
    view.checkmarkImage->gameObject().SetActive(false);
    defaultColor = view.bgImage->GetColor();
}

void ChecklistEntryUI::SetActiveTask() { isActiveTask = true; }

void ChecklistEntryUI::ResetEntry(const std::string& minigameName) {
    isActiveTask = false;
    isCompleted = false;
    animating = false;
    transform().SetLocalScale(Vector3::One());
    if (!bound) return;
    view.titleText->SetText(minigameName);
    view.checkmarkImage->gameObject().SetActive(false);
    if (Platform::Transform* pop = view.checkmarkImage->transform().Parent()) pop->SetLocalScale(Vector3::One());
    view.bgImage->SetColor(defaultColor);
}

void ChecklistEntryUI::CompleteTask() {
    if (isCompleted || !gameObject().ActiveInHierarchy() || !bound) return;
    isActiveTask = false;
    isCompleted = true;
    view.checkmarkImage->gameObject().SetActive(true);
    // The pulse may have stopped at any size, and Update no longer sets the scale once the line is
    // inactive.
    transform().SetLocalScale(Vector3::One());
    animating = true;
    timer = 0.0f;
}

void ChecklistEntryUI::Update() {
    if (isActiveTask) {
        const float s = PulseAt(Platform::Time::GameTime());
        transform().SetLocalScale(Vector3(s, s, s));
    }
    if (!animating || !bound) return;
    timer += Platform::Time::DeltaTime();
    const float t = std::min(timer, COMPLETE_SECONDS);
    if (Platform::Transform* pop = view.checkmarkImage->transform().Parent()) {
        // Runs from 2 at the start to 1 at the end. Seconds serve directly as progress because
        // COMPLETE_SECONDS is 1; another duration would need a division.
        const float s = 2.0f - Easing::Elastic::Out(t);
        pop->SetLocalScale(Vector3(s, s, s));
    }
    // The fade takes half the time: halfway at 0.25 s, full doneColor from 0.5 s on.
    view.bgImage->SetColor(Platform::Color::Lerp(Platform::Color::White(), doneColor, std::clamp(2.0f * t, 0.0f, 1.0f)));
    // Tested after drawing, so the last frame still shows the end state with t capped at
    // COMPLETE_SECONDS.
    if (timer >= COMPLETE_SECONDS) animating = false;
}

}  // namespace Velmora
