#pragma once
// The one on-screen time gauge that timed minigames show while they run. It throbs faster and faster
// as the time runs out.
#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

namespace Platform {
class GameObject;
class Image;
}  // namespace Platform

namespace Velmora {

class MinigameTimer : public Platform::Component, public Platform::SingleInstance<MinigameTimer> {
public:
    Platform::GameObject* container = nullptr;
    Platform::Image* fill = nullptr;

    void ShowTimer();
    // The fraction of time left, 0 to 1.
    void UpdateTimerPercent(float percent);
    void HideTimer();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Velmora
