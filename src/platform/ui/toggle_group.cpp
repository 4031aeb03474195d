/*
 * Holds the member toggles and keeps them exclusive by calling back into Toggle::Set. Toggles join
 * and leave through Toggle::SetGroup and leave on destruction; null references are swept out on
 * both occasions.
 */
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/ui/toggle.h"

namespace Platform {

bool ToggleGroup::AnyTogglesOn() const {
    return FirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->IsOn()) return t.Get();
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Toggle::Set refuses to turn off the last toggle of an active group while this is false, so
    // it is lifted for the loop and then restored.
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    for (const Ref<Toggle>& t : toggles_) {
        if (t) t->Set(false, notify);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn()) {
        for (const Ref<Toggle>& t : toggles_) {
            if (!t || !t->IsActiveAndEnabled()) continue;
            t->SetIsOn(true);
            break;
        }
    }
    // Settles a group with several on: the earliest in the list stays. With the first and third
    // on, the third goes off.
    if (Toggle* first = FirstActiveToggle()) NotifyToggleOn(*first, true);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::Register(Toggle& toggle) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), nullptr), toggles_.end());
    // Joining the same group twice leaves a single entry.
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
        toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(const Toggle& toggle) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&toggle](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool notify) {
    // By index: a listener may add toggles to the group.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* other = toggles_[i].Get();
        if (other != nullptr && other != &toggle && other->IsOn()) other->Set(false, notify);
    }
}

}  // namespace Platform
