#include "services/ad_overlay.h"

// Placeholder bodies so the game links while the overlay is being written.
AdOverlay* AdOverlay::instance = nullptr;

void AdOverlay::ShowLoadingScreen() {}
void AdOverlay::HideLoadingScreen() {}
void AdOverlay::ShowErrorScreen() {}
bool AdOverlay::LoadingShown() const {
    return false;
}
bool AdOverlay::ErrorShown() const {
    return false;
}
