#include "minigames/framework/win_lose_ui.h"

namespace Velmora {

WinScreenEvent WinLoseUI::OnWinScreenDismissed;

}  // namespace Velmora
