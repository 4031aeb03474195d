#pragma once
// Sits on the sleeper's reaching hand: whatever loose thing the hand bumps is thrown off the table,
// and bumping the phone ends the alarm.
#include "platform/events/static_event.h"
#include "platform/physics/collision_types.h"
#include "platform/scene/component.h"

namespace Velmora::AlarmMinigame {

class CollisionImpulse : public Platform::Component {
public:
    // The phone has been hit; every part of the minigame listens.
    static Platform::StaticEvent<> EndMinigame;

    // The upward kick every knocked item gets on top of the push along the contact.
    static constexpr Platform::Vector3 UPWARD_KICK{0.0f, 1.2f, 0.0f};

    // Also what the physics layer calls; public so the rules can be driven without a world.
    void OnCollisionEnter(const Platform::Collision& collision) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    Platform::Subscription ended;
    bool subscribed = false;
};

}  // namespace Velmora::AlarmMinigame
