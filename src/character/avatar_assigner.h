#pragma once
// Chooses the player's character in the game scene and hands it to the game manager. Two setups use
// it: the default character carries an assigner without models (it is the model), and the pair of
// created characters sits under an assigner that names both. Whatever the group, exactly one of the
// two setups stays: without character creation the default character, with it the saved choice.
// Works once, when enabled, and then removes itself.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Platform {
class GameObject;
}

namespace Velmora {

class AvatarAssigner : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> maleModel;
    Platform::Ref<Platform::GameObject> femaleModel;

protected:
    void OnEnable() override;
};

}  // namespace Velmora
