#pragma once
// Seats the player's character at the office desk: typing while work earns (the game in its idle
// state), sitting back otherwise (a minigame running, the chores mode), hands on the keyboard, and at
// the height of whichever chair the room shows. On the figure's root, below an object that stands
// where the chair does.
#include <string>
#include <vector>

#include "platform/events/event.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class Animator;
class Transform;
}  // namespace Platform

namespace Velmora {

class AvatarDeskPose : public Platform::Component {
public:
    static constexpr const char* TYPING_STATE = "Sitting Typing";
    static constexpr const char* IDLE_STATE = "Sitting Idle";
    static constexpr float CROSS_FADE_SECONDS = 0.35f;

    // A chair the room may show in the spot, and the height of its seat's top (world units).
    struct ChairSeat {
        std::string uuid;
        float seatTop = 0;
    };
    std::vector<ChairSeat> chairs;
    // The plain chair's seat, when no bought one is shown.
    float defaultSeatTop = 0.66f;
    // How far above its root the seated figure's thighs rest (in the figure's own units): the root
    // goes this much below the seat.
    float thighsAboveRoot = 0;

    // World points the hands rest on (the keyboard's keys), and how far a key press dips them.
    Platform::Ref<Platform::Transform> leftHandTarget;
    Platform::Ref<Platform::Transform> rightHandTarget;
    float keyPressDepth = 0.012f;

    bool Typing() const { return typing; }
    float SeatTop() const { return seatTop; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool ShouldType() const;
    void Reseat();
    void PlaceHands();

    Platform::Ref<Platform::Animator> animator;
    bool typing = false;
    bool reseat = true;
    float seatTop = 0;
    Platform::Subscription ik;
    Platform::Subscription furnitureEquipped;
};

}  // namespace Velmora
