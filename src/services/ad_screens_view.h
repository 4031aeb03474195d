#pragma once
// The ad screens, built on the main canvas over everything else: the loading and failed-ad overlay
// every rewarded-ad flow uses (AdOverlay), and the placeholder ad the local ad backend shows
// (PlaceholderAdScreen). Both start hidden.
//
//   AdScreens/AdOverlay/LoadingScreen                  dimmed screen, spinner and "Loading ad..."
//   AdScreens/AdOverlay/ErrorScreen/Panel/CloseButton  "Ad failed to load" card and its button
//   AdScreens/PlaceholderAd/Screen                     the full-screen "Advertisement"
//   AdScreens/PlaceholderAd/Screen/CloseButton         closes it (after the countdown: pays)
namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Velmora {

// Paths below the canvas.
constexpr const char* AD_SCREENS = "AdScreens";
constexpr const char* AD_LOADING_SCREEN = "AdScreens/AdOverlay/LoadingScreen";
constexpr const char* AD_ERROR_SCREEN = "AdScreens/AdOverlay/ErrorScreen";
constexpr const char* AD_ERROR_CLOSE_BUTTON = "AdScreens/AdOverlay/ErrorScreen/Panel/CloseButton";
constexpr const char* PLACEHOLDER_AD = "AdScreens/PlaceholderAd";
constexpr const char* PLACEHOLDER_AD_SCREEN = "AdScreens/PlaceholderAd/Screen";
constexpr const char* PLACEHOLDER_AD_CLOSE_BUTTON = "AdScreens/PlaceholderAd/Screen/CloseButton";
constexpr const char* PLACEHOLDER_AD_COUNTDOWN = "AdScreens/PlaceholderAd/Screen/Countdown";

// Builds both screens under `canvas` (a canvas's transform) and returns their "AdScreens" root.
Platform::GameObject& BuildAdScreens(Platform::Transform& canvas);

}  // namespace Velmora
