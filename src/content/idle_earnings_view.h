#pragma once
// The idle screen's money sources that need a look: the offline-earnings popup over the whole
// screen, and the tap area on a room object.
namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace Velmora {
class IdleEarnings;
class TapToEarn;
}  // namespace Velmora

namespace Velmora::Content {

// Under the canvas: "IdleEarnings/Container/Panel/ContinueButton" and so on.
constexpr const char* IDLE_EARNINGS = "IdleEarnings";
constexpr const char* IDLE_EARNINGS_CONTAINER = "Container";
constexpr const char* IDLE_EARNINGS_CONTINUE = "Container/Panel/ContinueButton";
constexpr const char* IDLE_EARNINGS_MONEY = "Container/Panel/MoneyText";
constexpr const char* IDLE_EARNINGS_MAX = "Container/Panel/MaxEarningsText";
// The coin burst under a tap target.
constexpr const char* TAP_PARTICLES = "TapParticles";

// The popup, hidden until an offline amount arrives.
IdleEarnings& BuildIdleEarnings(Platform::Transform& canvas);

// Makes the room object a tap area: a box collider (unless it has a collider already), a coin burst
// and the tap behaviour tuned from data/idle_screen.json.
TapToEarn& AddTapToEarn(Platform::GameObject& target);

}  // namespace Velmora::Content
