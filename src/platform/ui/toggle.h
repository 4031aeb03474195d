#pragma once
// An on/off control: a click flips it, its checkmark graphic shows while it is on, and onValueChanged
// reports every change. In a ToggleGroup at most one toggle is on, and, unless the group allows
// switching off, clicking the one that is on leaves it on.
#include "platform/events/event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle_group.h"

namespace Platform {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Enabled while the toggle is on.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return group_.Get(); }
    // Joins the group (null leaves it). Joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    // The checkmark may be assigned after the toggle woke, so its visibility is kept in step each frame.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace Platform
