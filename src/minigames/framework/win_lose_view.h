#pragma once
// The result screen's object tree, built under a canvas: a backdrop, the rounded result card with its
// title banner, star slots, need changes, productivity bar and money line, the two buttons below the
// card, and the layer of stars that fly to the level bar. Also the coin template the money flies on.
#include <memory>

namespace Platform {
class ObjectTemplate;
class RectTransform;
class Transform;
}  // namespace Platform

namespace Velmora {

class WinLoseUI;

// Paths below the canvas.
constexpr const char* WIN_LOSE_UI = "WinLoseUI";
constexpr const char* WIN_LOSE_BACKDROP = "WinLoseUI/Backdrop";
constexpr const char* WIN_LOSE_PANEL = "WinLoseUI/Panel";
constexpr const char* WIN_LOSE_TITLE = "WinLoseUI/Panel/Title/Caption";
constexpr const char* WIN_LOSE_TITLE_BANNER = "WinLoseUI/Panel/Title/Banner";
constexpr const char* WIN_LOSE_STARS = "WinLoseUI/Panel/Stars";
constexpr const char* WIN_LOSE_NEED_CHANGES = "WinLoseUI/Panel/NeedChanges";
constexpr const char* WIN_LOSE_PRODUCTIVITY = "WinLoseUI/Panel/Productivity";
constexpr const char* WIN_LOSE_MONEY = "WinLoseUI/Panel/Money";
constexpr const char* WIN_LOSE_MONEY_AMOUNT = "WinLoseUI/Panel/Money/Amount";
constexpr const char* WIN_LOSE_CONTINUE = "WinLoseUI/Panel/ContinueButton";
constexpr const char* WIN_LOSE_CONTINUE_LABEL = "WinLoseUI/Panel/ContinueButton/Label";
constexpr const char* WIN_LOSE_DOUBLE = "WinLoseUI/Panel/DoubleRewardsButton";
constexpr const char* WIN_LOSE_DOUBLE_LABEL = "WinLoseUI/Panel/DoubleRewardsButton/Label";
constexpr const char* WIN_LOSE_LEVEL_STARS = "WinLoseUI/LevelStars";

// The result card's height with everything on it; the screen cuts it for chores and moneyless results.
constexpr float WIN_LOSE_PANEL_HEIGHT = 740.0f;

// Builds the screen (hidden until a minigame completes) whose coins fly to moneyTarget.
WinLoseUI& BuildWinLoseUI(Platform::Transform& canvas, Platform::RectTransform& moneyTarget);

// Registers the flying coin's template under MoneySprite::TEMPLATE_NAME and returns it.
std::shared_ptr<const Platform::ObjectTemplate> RegisterMoneySpriteTemplate();

}  // namespace Velmora
