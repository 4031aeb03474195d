#pragma once
// The loading and failed-ad screens every rewarded-ad flow shows. One overlay of its own, in front of
// both game modes, so a flow reaches it whichever mode the group plays.
#include <functional>

#include "platform/scene/component.h"

class AdOverlay : public Platform::Component {
public:
    static AdOverlay* instance;

    void ShowLoadingScreen();
    void HideLoadingScreen();
    // Sends the "ShowedErrorScreen" design event, hides the loading screen and shows the error; the
    // player closes it with its own button.
    void ShowErrorScreen();
    bool LoadingShown() const;
    bool ErrorShown() const;

    // (The implementation adds its hooks and scene references below.)
};
