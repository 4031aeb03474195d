/*
 * Switches the loading and error screens of a rewarded-ad flow on and off and turns the spinner
 * while loading shows. Bind stores the parts and sets the flag that the other methods test before
 * touching them, so an unbound overlay leaves the screens alone. OnEnable connects the close
 * button only if Bind has already succeeded, so binding has to come first.
 */
#include "services/ad_overlay.h"

#include <cmath>

#include "platform/math/vector.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "services/sdk_manager.h"
#include "util/view_check.h"

bool AdOverlay::Bind(const AdOverlayView& parts) {
    return Velmora::BindView("AdOverlay", parts, view, bound);
}

void AdOverlay::Awake() { ClaimInstance(); }

void AdOverlay::OnEnable() {
    if (!IsInstance() || !bound) return;
    closeClicked = view.closeButton->onClick.Subscribe([this] { HideErrorScreen(); });
}

void AdOverlay::OnDisable() {
    closeClicked.Reset();
}

void AdOverlay::Update() {
    if (!LoadingShown()) return;
    // Unscaled: the spinner keeps turning whatever the game's time scale does.
    spinnerAngle =
        std::fmod(spinnerAngle + SPINNER_DEGREES_PER_SECOND * Platform::Time::UnscaledDeltaTime(), 360.0f);
    view.spinner->SetLocalEulerAngles(Platform::Vector3(0, 0, -spinnerAngle));
}

void AdOverlay::BringToFront() {
    // Ordering counts only among siblings, so each ancestor is raised too, up to the topmost
    // object, which has no parent to be ordered under.
    for (Platform::Transform* t = &transform(); t != nullptr && t->Parent() != nullptr; t = t->Parent()) {
        t->SetAsLastSibling();
    }
}

void AdOverlay::ShowLoadingScreen() {
    if (!bound) return;
    BringToFront();
    view.loadingScreen->SetActive(true);
}

void AdOverlay::HideLoadingScreen() {
    if (bound) view.loadingScreen->SetActive(false);
}

void AdOverlay::ShowErrorScreen() {
    // Sent before the bound check, so the failure is recorded even when there is no screen to
    // show.
    SDKManager::Instance().SendDesignEvent("ShowedErrorScreen", 0.0f);
    HideLoadingScreen();
    if (!bound) return;
    BringToFront();
    view.errorScreen->SetActive(true);
}

void AdOverlay::HideErrorScreen() {
    if (bound) view.errorScreen->SetActive(false);
}

bool AdOverlay::LoadingShown() const {
    return bound && view.loadingScreen->ActiveInHierarchy();
}

bool AdOverlay::ErrorShown() const {
    return bound && view.errorScreen->ActiveInHierarchy();
}
