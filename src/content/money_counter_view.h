#pragma once
// The money counter at the top of the screen: a rounded pill with the money icon and the amount.

namespace Platform {
class RectTransform;
class Transform;
}  // namespace Platform

namespace Velmora::Content {

// Paths below the canvas.
constexpr const char* MONEY_COUNTER = "MoneyCounter";
constexpr const char* MONEY_COUNTER_AMOUNT = "MoneyCounter/Amount";

// Builds the counter at the top centre of the canvas; its rectangle is where coins fly to.
Platform::RectTransform& BuildMoneyCounter(Platform::Transform& canvas);

}  // namespace Velmora::Content
