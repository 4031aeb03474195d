#pragma once
// The coffee corner the minigame is played on: a counter with an espresso machine (three round push
// buttons on its front, a spout with its stream), a glass cup under the spout showing the poured
// layers, a thought bubble with the wanted drink above, and screen labels that name the buttons.
// Built around the copy's root; the definition's viewpoint frames it on a portrait screen.
#include <memory>

#include "data/minigame_definition.h"

namespace Velmora::CoffeeMinigame {

// Names a test or a scenario finds the props by, under the copy's root.
constexpr const char* COFFEE_BUTTON = "CoffeeMachine/CoffeeButton";
constexpr const char* CREAMER_BUTTON = "CoffeeMachine/CreamerButton";
constexpr const char* SWEETENER_BUTTON = "CoffeeMachine/SweetenerButton";
constexpr const char* CUP = "CoffeeMachine/Cup";
constexpr const char* THOUGHT_BUBBLE = "ThoughtBubble";
constexpr const char* HINT_LABEL = "CoffeeCanvas/HintLabel";

// The template of the coffee minigame for this definition; the tuning in data/minigames/coffee.json
// is read once, here, and applied to every copy.
std::shared_ptr<const MinigameTemplate> MakeCoffeeTemplate(const MinigameDefinition& definition);

}  // namespace Velmora::CoffeeMinigame
