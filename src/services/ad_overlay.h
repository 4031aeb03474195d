#pragma once
// The loading and failed-ad screens every rewarded-ad flow shows. One overlay of its own, in front of
// both game modes, so a flow reaches it whichever mode the group plays.
#include <functional>

#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"
#include "platform/scene/ref.h"

namespace Platform {
class Button;
class RectTransform;
}  // namespace Platform

// The overlay's parts, built by services/ad_screens_view.h.
struct AdOverlayView {
    Platform::Ref<Platform::GameObject> loadingScreen;
    Platform::Ref<Platform::GameObject> errorScreen;
    // Closes the error screen.
    Platform::Ref<Platform::Button> closeButton;
    // Turns while the loading screen shows.
    Platform::Ref<Platform::RectTransform> spinner;

    // Every part Bind checks, by the name its error gives.
    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("loadingScreen", loadingScreen);
        c.Part("errorScreen", errorScreen);
        c.Part("closeButton", closeButton);
        c.Part("spinner", spinner);
    }
};

class AdOverlay : public Platform::Component, public Platform::SingleInstance<AdOverlay> {
public:
    void ShowLoadingScreen();
    void HideLoadingScreen();
    // Sends the "ShowedErrorScreen" design event, hides the loading screen and shows the error; the
    // player closes it with its own button.
    void ShowErrorScreen();
    bool LoadingShown() const;
    bool ErrorShown() const;

    // Before the overlay wakes; false, with an error per missing part, unless every part is present.
    bool Bind(const AdOverlayView& parts);

    static constexpr float SPINNER_DEGREES_PER_SECOND = 300.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // In front of everything else on its canvas (the placeholder ad raises itself above it in turn).
    void BringToFront();
    void HideErrorScreen();

    AdOverlayView view;
    bool bound = false;
    Platform::Subscription closeClicked;
    float spinnerAngle = 0.0f;
};
