#pragma once
// Dresses a character of the game scene as the player made it on the creation screen: the saved
// hairstyle and skin, and the hair in the published material and the saved colour. Works once, when
// first active; in a group without character creation it removes itself and leaves the model as built.
#include "platform/scene/component.h"

namespace Velmora {

class CharacterCustomizationLoader : public Platform::Component {
protected:
    void Start() override;
};

}  // namespace Velmora
