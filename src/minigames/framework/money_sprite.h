#pragma once
// A coin that spreads out from where it was spawned, flies to the money counter and bursts there. Its
// arrival action (the result screen pays the coin's share there) runs exactly once: on arrival, or when
// the coin goes away before it arrives, so money riding on a coin is never lost and never paid twice.
#include <functional>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class GameObject;
class RectTransform;
}  // namespace Platform

namespace Velmora {

class MoneySprite : public Platform::Component {
public:
    // The name under which the coin's template is registered with the resources.
    static constexpr const char* TEMPLATE_NAME = "MoneySprite";
    static constexpr float BURST_SECONDS = 0.2f;

    // The coin's picture, hidden on arrival, and the burst shown in its place.
    Platform::Ref<Platform::GameObject> images;
    Platform::Ref<Platform::GameObject> burstAnim;
    // What flies: the root's rectangle, or one under it (templates root on a plain transform).
    Platform::Ref<Platform::RectTransform> rect;
    std::function<void()> callback;

    // Spreads to startPosition (an anchored position), then flies to targetPosition (a world position).
    void Init(Platform::Vector2 startPosition, Platform::Vector2 targetPosition,
              std::function<void()> callback);
    bool Arrived() const { return arrived; }

    // A random direction on the unit circle, from a random point in the unit disc; zero when that point
    // is too close to the centre to have one.
    static Platform::Vector2 RandomDirection();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    Platform::Routine Fly(Platform::Vector2 start, Platform::Vector2 target);
    Platform::Routine Burst();
    void RunCallback();

    bool arrived = false;
};

}  // namespace Velmora
