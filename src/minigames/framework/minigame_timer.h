#pragma once
// The one on-screen time gauge that timed minigames show while they run. It throbs faster and faster
// as the time runs out.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"

namespace Platform {
class GameObject;
class Image;
}  // namespace Platform

namespace Velmora {

// The gauge's parts, built by content/minigame_timer_view.h.
struct MinigameTimerView {
    // The gauge, shown while a timed minigame runs; it is what throbs.
    Platform::Ref<Platform::GameObject> container;
    // The radial fill of the time left.
    Platform::Ref<Platform::Image> fill;

    // Every part Bind checks, by the name its error gives.
    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("container", container);
        c.Part("fill", fill);
    }
};

class MinigameTimer : public Platform::Component, public Platform::SingleInstance<MinigameTimer> {
public:

    // False, with an error per missing part, unless every part is present.
    bool Bind(const MinigameTimerView& parts);

    void ShowTimer();
    // The fraction of time left, 0 to 1.
    void UpdateTimerPercent(float percent);
    void HideTimer();

protected:
    void Awake() override;
    void Update() override;

private:
    MinigameTimerView view;
    bool bound = false;
};

}  // namespace Velmora
