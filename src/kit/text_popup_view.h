#pragma once
// The praise bubble's look, for any screen or minigame: a rounded bubble with a bold line of text.
#include <string>
#include <vector>

#include "platform/math/vector.h"

namespace Platform {
class Transform;
}

namespace Velmora {
class TextPopup;
}

namespace Velmora::Kit {

// Under parent, centred at position (from the parent's centre); hidden until a success pops it.
TextPopup& BuildTextPopup(Platform::Transform& parent, std::vector<std::string> messages,
                          Platform::Vector2 position = {});

}  // namespace Velmora::Kit
