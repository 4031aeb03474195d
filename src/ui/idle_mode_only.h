#pragma once
// Keeps an element of the idle screen out of the chores mode, which has its own buttons and hints,
// and optionally out of sight while an idle-mode minigame runs or while the furniture shop is open.
#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace Velmora {

class IdleModeOnly : public Platform::Component {
public:
    bool hideDuringMinigames = false;
    bool hideInFurnitureShop = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Kept while the object is hidden, so it can come back when the minigame ends.
    Platform::Subscription stateChanged;
    Platform::Subscription shopOpened;
    Platform::Subscription shopClosed;
};

}  // namespace Velmora
