#pragma once
// The floating "+$" labels over the work area: the label's template and the pool's container, kept
// over the desk as the camera sees it.
namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Velmora {
class EarningMoneyUI;
}

namespace Velmora::Content {

// Path below the idle canvas.
constexpr const char* EARNING_MONEY = "EarningMoney";

void RegisterMoneyEarnElementTemplate();

// The pool's container on the canvas, over the work area; the labels are made when it starts.
EarningMoneyUI& BuildEarningMoneyUI(Platform::Transform& canvas, Platform::GameObject& workArea);

}  // namespace Velmora::Content
