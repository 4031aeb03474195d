#include "minigames/home/alarm/collision_impulse.h"

#include "minigames/home/alarm/alarm_phone.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace Velmora::AlarmMinigame {

Platform::StaticEvent<> CollisionImpulse::EndMinigame;

void CollisionImpulse::OnEnable() {
    // Once the phone is down the hand stops pushing things about; the subscription outlives the
    // disabled component so a later enable does not subscribe twice.
    if (!subscribed) ended = EndMinigame.Subscribe([this] { SetEnabled(false); });
    subscribed = true;
}

void CollisionImpulse::OnDestroy() {
    ended.Reset();
}

void CollisionImpulse::OnCollisionEnter(const Platform::Collision& collision) {
    if (!Enabled() || collision.gameObject == nullptr) return;
    Platform::GameObject& other = *collision.gameObject;
    if (auto* body = other.GetComponent<Platform::Rigidbody>()) {
        body->constraints = Platform::RigidbodyConstraints::None;
        // The normal points from the other collider towards the hand, so the push goes the other way:
        // away from the hand.
        if (collision.contactCount > 0) {
            body->AddForce(-collision.contacts[0].normal, Platform::ForceMode::VelocityChange);
        }
        body->AddForce(UPWARD_KICK, Platform::ForceMode::VelocityChange);
    }
    if (other.GetComponent<AlarmScreen>() != nullptr) EndMinigame();
}

}  // namespace Velmora::AlarmMinigame
