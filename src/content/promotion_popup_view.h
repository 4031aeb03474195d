#pragma once
// The promotion overlays on the overlay canvas: the pop-up that offers a promotion and the
// full-screen level-up celebration over it.

namespace Platform {
class Transform;
}  // namespace Platform

namespace Velmora {
class LevelupScreen;
class PromotionAvailableCanvas;
}  // namespace Velmora

namespace Velmora::Content {

// Paths below the overlay canvas.
constexpr const char* PROMOTION_POPUP = "PromotionPopup";
constexpr const char* PROMOTION_POPUP_CONTAINER = "PromotionPopup/Container";
constexpr const char* PROMOTION_POPUP_ACCEPT = "PromotionPopup/Container/Panel/AcceptButton";
constexpr const char* PROMOTION_POPUP_LATER = "PromotionPopup/Container/Panel/LaterButton";

PromotionAvailableCanvas& BuildPromotionPopup(Platform::Transform& canvas);

// The pop-up, then the level-up screen drawn over it.
void BuildPromotionOverlays(Platform::Transform& canvas);

}  // namespace Velmora::Content
