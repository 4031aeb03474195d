#pragma once
// Tells the player that this session will not be kept when the saved game cannot be written, until
// they acknowledge it.
#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"

namespace Velmora {

class ProgressNotice : public Platform::Component {
public:
    Platform::Ref<Platform::Button> okButton;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscription okClicked;
};

}  // namespace Velmora
