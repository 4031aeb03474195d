#pragma once
// The base of every minigame. A launcher spawns a copy of the template, calls Init, subscribes to the
// copy's OnMinigameComplete and calls BeginMinigame; the minigame raises OnMinigameComplete once when
// play is over; the result screen pays it; the launcher calls Cleanup and destroys the copy.
#include <cstdint>
#include <vector>

#include "data/minigame_definition.h"
#include "platform/events/static_event.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace Platform {
class Transform;
}

namespace Velmora {

using MinigameEvent = Platform::StaticEvent<bool>;  // (overrideUI)

class Minigame : public Platform::Component, public MinigameDefinition {
public:
    // Raised by the concrete minigame exactly once, when play is over.
    MinigameEvent OnMinigameComplete;
    static MinigameEvent OnMinigameBegin;

    // When not -1, replaces the star count the minigame reports (the skip sets it to 3).
    int32_t overrideSuccessAmount = -1;
    // The camera's viewpoint for this play: a child of the copy, made by SetDefinition.
    Platform::Ref<Platform::Transform> cameraTransform;

    // Copies the template's definition and places the camera viewpoint under the copy's root.
    void SetDefinition(const MinigameDefinition& definition);

    virtual void Init();
    virtual void BeginMinigame();
    virtual void Cleanup() {}
    // 0 to 3 stars, 3 best.
    virtual int32_t SuccessAmount() { return 0; }
    // Multiplier of the negative need effects.
    virtual float SetDetrimentalAmount() { return 1.0f; }

    // overrideSuccessAmount when set, else SuccessAmount().
    int32_t StarCount();
    // The grade's share of earnMoney, truncated: a quarter at 0 stars up to all of it at 3.
    int32_t GetMoneyEarned();
    // Applies the play's need changes; the result screen calls it once per play.
    void HandleMinigameRewards();
    // The needs the result screen shows as changed, as a new list on every call.
    std::vector<NeedResourceModifier> CombinedResourceModifiers() const;

protected:
    void HandleMinigameComplete(bool overrideUI);

private:
    Platform::Subscription ownCompletion;
};

}  // namespace Velmora
