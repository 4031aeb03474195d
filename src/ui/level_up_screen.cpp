#include "ui/level_up_screen.h"

namespace Velmora {

Platform::Event<> LevelupScreen::OnLevelupScreenDismissed;

}  // namespace Velmora
