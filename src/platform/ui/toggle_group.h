#pragma once
// Makes its toggles exclusive: turning one on turns the others off.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {

class Toggle;

class ToggleGroup : public Component {
public:
    // Whether clicking the toggle that is on may leave the group with none on.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The first toggle of the group that is on, or null.
    Toggle* FirstActiveToggle() const;
    // Turns every toggle off, even when switching off is not allowed (a reset from code).
    void SetAllTogglesOff(bool notify = true);
    // Makes the group's state legal again: one toggle on at most, and one at least unless switching off
    // is allowed (the first toggle then).
    void EnsureValidState();

    const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

protected:
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    // Turns the others off after `toggle` went on.
    void NotifyToggleOn(const Toggle& toggle, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Platform
