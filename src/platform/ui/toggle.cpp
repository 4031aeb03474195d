/*
 * Keeps a toggle's state, checkmark and group in step. State changes go through Set, which applies
 * the group's rule, stores the state, has the group turn the others off and only then tells its
 * own listeners.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/toggle_group.h"

namespace Platform {

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.Get();
    const bool grouped = group != nullptr && group->IsActiveAndEnabled();
    // The group keeps one toggle on: the last one stays on unless the group allows none.
    if (!on && isOn_ && grouped && !group->allowSwitchOff) {
        bool othersOn = false;
        for (const Ref<Toggle>& t : group->toggles_)
            othersOn = othersOn || (t.Get() != this && t && t->isOn_);
        if (!othersOn) return;
    }
    if (isOn_ == on) return;
    // Stored before the group is notified: the toggle then being turned off finds this one on and
    // so passes the check above.
    isOn_ = on;
    ShowGraphic();
    if (on && grouped) group->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving comes first, or the old group would still list this toggle.
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = group;
    if (group == nullptr) return;
    group->Register(*this);
    if (isOn_ && group->IsActiveAndEnabled()) group->NotifyToggleOn(*this, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->Unregister(*this);
}

void Toggle::ShowGraphic() {
    if (Graphic* checkmark = graphic.Get()) checkmark->SetEnabled(isOn_);
}

}  // namespace Platform
