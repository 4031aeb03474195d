#include "services/ad_overlay.h"

#include <cmath>

#include "platform/math/vector.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "services/sdk_manager.h"

void AdOverlay::Awake() { ClaimInstance(); }

void AdOverlay::OnEnable() {
    if (!IsInstance()) return;
    if (Platform::Button* close = closeButton.Get()) {
        closeClicked = close->onClick.Subscribe([this] { HideErrorScreen(); });
    }
}

void AdOverlay::OnDisable() {
    closeClicked.Reset();
}

void AdOverlay::Update() {
    if (!LoadingShown()) return;
    Platform::RectTransform* turning = spinner.Get();
    if (turning == nullptr) return;
    // Unscaled: the spinner keeps turning whatever the game's time scale does.
    spinnerAngle =
        std::fmod(spinnerAngle + SPINNER_DEGREES_PER_SECOND * Platform::Time::UnscaledDeltaTime(), 360.0f);
    turning->SetLocalEulerAngles(Platform::Vector3(0, 0, -spinnerAngle));
}

void AdOverlay::BringToFront() {
    for (Platform::Transform* t = &transform(); t != nullptr && t->Parent() != nullptr; t = t->Parent()) {
        t->SetAsLastSibling();
    }
}

void AdOverlay::ShowLoadingScreen() {
    if (Platform::GameObject* loading = loadingScreen.Get()) {
        BringToFront();
        loading->SetActive(true);
    }
}

void AdOverlay::HideLoadingScreen() {
    if (Platform::GameObject* loading = loadingScreen.Get()) loading->SetActive(false);
}

void AdOverlay::ShowErrorScreen() {
    SDKManager::Instance().SendDesignEvent("ShowedErrorScreen", 0.0f);
    HideLoadingScreen();
    if (Platform::GameObject* error = errorScreen.Get()) {
        BringToFront();
        error->SetActive(true);
    }
}

void AdOverlay::HideErrorScreen() {
    if (Platform::GameObject* error = errorScreen.Get()) error->SetActive(false);
}

bool AdOverlay::LoadingShown() const {
    const Platform::GameObject* loading = loadingScreen.Get();
    return loading != nullptr && loading->ActiveInHierarchy();
}

bool AdOverlay::ErrorShown() const {
    const Platform::GameObject* error = errorScreen.Get();
    return error != nullptr && error->ActiveInHierarchy();
}
