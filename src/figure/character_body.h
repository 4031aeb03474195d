#pragma once
// Which of the two character figures: the player picks one at creation, scenes build either.
#include <cstdint>

namespace Velmora {

enum class CharacterBody : uint8_t { Male, Female };

}  // namespace Velmora
