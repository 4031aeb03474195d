#pragma once
// The tap area in the room: each tap on its collider pays a little money (half while a need is low),
// costs every need a little, and throws a few coins. Its collider is off while a minigame runs.
#include <cstdint>

#include "core/game_state.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_events.h"

namespace Platform {
class Collider;
class ParticleBurst;
}  // namespace Platform

namespace Velmora {

// The tap area's parts, built by content/idle_earnings_view.h.
struct TapToEarnView {
    // The coins each tap throws.
    Platform::Ref<Platform::ParticleBurst> particles;

    // Every part Bind checks, by the name its error gives.
    template <class Check>
    void DescribeParts(Check& c) const {
        c.Part("particles", particles);
    }
};

class TapToEarn : public Platform::Component, public Platform::IPointerDownHandler {
public:
    // False, with an error per missing part, unless every part is present.
    bool Bind(const TapToEarnView& parts);
    const TapToEarnView& View() const { return view; }

    int32_t increaseMinMoneyPerTapPerLevel = 5;
    // The tappable area on this object, found at start.
    Platform::Ref<Platform::Collider> collider;
    // Whether the last tap found a low need.
    bool lowNeed = false;
    // What each tap takes from every need, and how many coins it throws.
    float needReductionPerTap = 0.02f;
    int32_t particlesPerTap = 5;

    // 2 at level 1, increaseMinMoneyPerTapPerLevel more per level above it; halved (toward zero) when
    // a need is low.
    int32_t TapAmount(int32_t level, bool anyLowNeed) const;

    void OnPointerDown(Platform::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleGameStateChanged(GameState state);

    TapToEarnView view;
    bool bound = false;
    Platform::Subscription gameStateChanged;
};

}  // namespace Velmora
