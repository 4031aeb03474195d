#include "ui/need_ui_element.h"

namespace Velmora {

// Placeholder body so the game links while the needs panel is being written.
void NeedUIElement::Init(NeedResource*, std::function<void()>) {}

}  // namespace Velmora
